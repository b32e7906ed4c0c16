/*
 * Checks how the views of an event's levels look after they are set up, animated or redrawn. The
 * row tests build a Content_Event_Level with four marks, call its setup or animation methods and
 * turn the marks' alphas into a short string such as "DDN.", which is compared whole. The
 * remaining tests spawn small object trees and list which children are active after
 * View_Progress_Level::Draw or Container_Region::SelectForRegion. One view often serves several
 * cases in turn, so each call must also undo the look before it.
 */
#include "cooking/ui/common/event_level_views.h"

#include "cooking/kitchen/ui/window_pause.h"

#include <string>

#include "base/format.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "support/cooking_test.h"
#include "utils/lobby/app_common_utils.h"

namespace {

/// A row of four marks, each with its overlays behind canvas groups and a number, under a caption.
class EventLevelViewsTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    std::string marks;
    for (int i = 0; i < 4; ++i)
      marks += Format("<Object name='M{0}' use='cooking/windows/common/event_level_mark'/>", i);
    _row = Spawn(Format("<Object><Content_Event_Level Text='@Caption' LevelSetups='@Marks/*'/>"
                        "<Object name='Caption' style='heading'/><Object name='Marks'>{0}</Object></Object>",
                        marks))
               ->GetComponent<Content_Event_Level>();
  }
  // An overlay is shown or hidden by the alpha of its canvas group, so asking whether its object
  // is active would say nothing about the look.
  static float Alpha(const Ref<Image>& image) { return image->GetComponent<CanvasGroup>()->Alpha(); }
  /// Each mark as D (won), N (to play, with the marker), or . (ahead), then its number if it has one.
  std::string Looks() const {
    std::string looks;
    for (const Ref<Setup_Event_Level>& mark : _row->LevelSetups) {
      // The order matters: a completed mark reads D whatever its other overlays show. The
      // comparisons are exact, so an overlay caught halfway, such as Unlock at 0.5, reads "?" and
      // fails the test rather than passing for a finished look.
      if (Alpha(mark->Complete) == 1)
        looks += "D";
      else if (Alpha(mark->Unlock) == 1 && Alpha(mark->PlayerMark) == 1)
        looks += "N";
      else
        looks += Alpha(mark->Lock) == 0 && Alpha(mark->Unlock) == 0 ? "." : "?";
      looks += mark->LevelText->GetText();
    }
    return looks;
  }

  Ref<Content_Event_Level> _row;
};

TEST_F(EventLevelViewsTest, MarksShowWonCurrentAndAheadLevelsNumberedFromTheCheckpoint) {
  // The arguments are the current level's index, the mark's own index and a number counted from 0.
  // With 2 as current, marks 0 and 1 are won, 2 is to play and 3 is ahead; 5 to 8 are shown as 6
  // to 9.
  for (int i = 0; i < 4; ++i) _row->LevelSetups[i]->Setup(2, i, 5 + i);
  EXPECT_EQ(Looks(), "D6D7N8.9");
}

TEST_F(EventLevelViewsTest, AnEventLevelLaysOutTheRowAndSaysWhenItsLastLevelIsReached) {
  struct Case {
    int index;
    const char* looks;
    const char* caption;
  };
  for (const Case& c :
       {Case{0, "N...", "Limited_text_4"}, Case{2, "DDN.", "Limited_text_4"}, Case{3, "DDDN", "Limited_text_5"}}) {
    // The same row is set up three times, so marks keep nothing from the previous case. Index 3 is
    // the last of four marks, and only there does the caption change to "Limited_text_5". No
    // numbers are written, hence looks without digits.
    _row->SetupExtraLevel(LevelId(RegionId("NewYork", 0), c.index, LevelType::ExtraMap), false);
    EXPECT_EQ(Looks(), c.looks) << c.index;
    EXPECT_EQ(_row->Text->GetText(), AppCommonUtils::TermLoc(c.caption)) << c.index;
  }
}

// Without a row of the wanted length the default row shows as it was authored, its marks not set up.
TEST_F(EventLevelViewsTest, WithoutARowOfTheWantedLengthTheDefaultRowShowsAsAuthored) {
  const std::string mark = "<Object use='cooking/windows/common/event_level_mark'/>";
  const Ref<Content_Event_Level> row =
      Spawn(Format("<Object><Content_Event_Level LevelSetups='@Default/*' DefaultLine='@Default'>"
                   "<LevelSetupLines><Item Line='@Two' LevelSetups='@Two/*'/></LevelSetupLines></Content_Event_Level>"
                   "<Object name='Default' active='false'>{0}{0}{0}{0}</Object>"
                   "<Object name='Two' active='false'>{0}{0}</Object></Object>",
                   mark))
          ->GetComponent<Content_Event_Level>();
  // The only listed line has two marks, and the default row has four. Both rows start inactive, so
  // the default being active afterwards is the work of this call.
  row->SetupExtraLevel(LevelId(RegionId("NewYork", 0), 1, LevelType::ExtraMap), false);
  EXPECT_TRUE(row->DefaultLine->IsActiveSelf());
  EXPECT_FALSE(row->HasActiveLine());
  for (const Ref<Setup_Event_Level>& each : row->LevelSetups) {
    EXPECT_EQ(Alpha(each->Complete) + Alpha(each->Unlock) + Alpha(each->PlayerMark), 0) << "no look is set";
  }
}

TEST_F(EventLevelViewsTest, ACityLevelLeavesTheMarksAsTheyStand) {
  _row->SetupExtraLevel(LevelId(RegionId("NewYork", 0), 1, LevelType::ExtraMap), false);
  const std::string before = Looks();
  // Index 3 would read "DDDN" if it were applied. The row must keep "DN.." from the call before,
  // because the level's type is Normal.
  _row->SetupExtraLevel(LevelId(RegionId("NewYork", 0), 3, LevelType::Normal), false);
  EXPECT_EQ(Looks(), before);
}

TEST_F(EventLevelViewsTest, AWinMovesTheMarkerOnAndALossSendsItBackToTheFirstMark) {
  _row->SetupExtraLevel(LevelId(RegionId("NewYork", 0), 1, LevelType::ExtraMap), false);
  // Mark 1 completes and the marker moves to mark 2, turning "DN.." into "DDN.".
  _row->PlayNextLevelAnimation(LevelId(RegionId("NewYork", 0), 1, LevelType::ExtraMap));
  // Looks needs alphas of exactly 0 or 1, so the animation has to be over before it is read.
  RunFrames(90);
  EXPECT_EQ(Looks(), "DDN.");
  // Index 9 lies beyond the four marks and is taken as the last one. There is no mark after it to
  // move the marker to, so mark 3 completes and mark 2 keeps its N.
  _row->PlayNextLevelAnimation(LevelId(RegionId("NewYork", 0), 9, LevelType::ExtraMap));
  RunFrames(90);
  EXPECT_EQ(Looks(), "DDND") << "the last mark only completes";
  _row->PlayResetAnimation();
  RunFrames(90);
  EXPECT_EQ(Looks(), "N...");
}

TEST_F(EventLevelViewsTest, TheCheckpointViewShowsOneLookForTheLevel) {
  const Ref<SceneObject> root = Spawn(
      "<Object><View_Progress_Level Decor='@Decor' TypicalLevel='@Typical' SmallReward='@Small' BigReward='@Big'"
      " ExtraShift='@Extra' TypicalBranchLevel='@Branch' BranchReward='@BranchEnd'/>"
      "<Object name='Decor'/><Object name='Typical'/><Object name='Small'/><Object name='Big'/><Object name='Extra'/>"
      "<Object name='Branch'/><Object name='BranchEnd'/></Object>");
  const Ref<View_Progress_Level> view = root->GetComponent<View_Progress_Level>();
  // Lists the active children in tree order, each name followed by a space, which is why the
  // expected strings end in one.
  const auto shown = [&root] {
    std::string names;
    for (const auto& child : root->GetTransform().Children()) {
      if (child->GetObject().IsActiveSelf()) names += child->GetObject().Name() + " ";
    }
    return names;
  };
  const LevelId road(RegionId("LarkHollow", 0), 3, LevelType::ExtraContent);
  const LevelId branch(RegionId("LarkHollow", 0), 3, LevelType::ExtraContent, "Lane", 1);
  struct Case {
    LevelId level;
    bool onCheckpoint, onLast, extraShift, rewardBranch;
    const char* shown;
  };
  // On the road, onLast outranks onCheckpoint, and extraShift replaces everything, Decor included.
  // On a branch extraShift has no effect: the last case sets it and still shows Decor with
  // BranchEnd, chosen by rewardBranch.
  for (const Case& c :
       {Case{road, false, false, false, false, "Decor Typical "}, Case{road, true, false, false, false, "Decor Small "},
        Case{road, true, true, false, false, "Decor Big "}, Case{road, true, true, true, false, "Extra "},
        Case{branch, false, false, false, false, "Decor Branch "},
        Case{branch, false, false, true, true, "Decor BranchEnd "}}) {
    view->Draw(c.level, c.onCheckpoint, c.onLast, c.extraShift, c.rewardBranch);
    EXPECT_EQ(shown(), c.shown) << c.level.IsBranchLevel() << c.onCheckpoint << c.onLast << c.extraShift;
  }
  // One object for both looks of a side road's level shows either way.
  view->TypicalBranchLevel = view->BranchReward;
  // With both fields on one object, hiding the unused look must not hide the wanted one, whichever
  // of the two is asked for.
  for (const bool last : {false, true}) {
    view->Draw(branch, false, false, false, last);
    EXPECT_EQ(shown(), "Decor BranchEnd ") << last;
  }
}

}  // namespace

namespace {

TEST_F(EventLevelViewsTest, ARegionsContainerShowsThatRegionsObjectAlone) {
  const Ref<SceneObject> root = Spawn(R"(<Object>
      <Container_Region><Items><Cities><Item CityName="Alpha" Items="@A/*"/><Item CityName="Beta" Items="@B/*"/>
      </Cities></Items></Container_Region>
      <Object name="A"><Object/><Object/><Object/></Object><Object name="B"><Object/></Object></Object>)");
  const Ref<Container_Region> regions = root->GetComponent<Container_Region>();
  // Writes a sign for each region, + for active and - for inactive, one group per town: "--+ - "
  // is the third of A's three and none of B's.
  const auto shown = [&] {
    std::string marks;
    for (const char* city : {"A", "B"}) {
      for (const Ref<Transform>& region : root->GetTransform().Find(city)->Children())
        marks += region->GetObject().IsActiveSelf() ? "+" : "-";
      marks += " ";
    }
    return marks;
  };
  regions->SelectForRegion({"Alpha", 2});
  EXPECT_EQ(shown(), "--+ - ") << "the other town's go too";
  regions->SelectForRegion({"Beta", 0});
  EXPECT_EQ(shown(), "--- + ");
  // Alpha's third object is inactive since Beta was selected, yet it is found: the lookup goes by
  // town and index, not by what is shown.
  EXPECT_EQ(regions->GetForRegion({"Alpha", 2}), &root->GetTransform().Find("A")->GetChild(2)->GetObject());
  // Alpha has indices 0 to 2, so 3 finds nothing, and neither does a town that is not listed.
  EXPECT_FALSE(regions->GetForRegion({"Alpha", 3}));
  EXPECT_FALSE(regions->GetForRegion({"Gamma", 0}));
}

}  // namespace
