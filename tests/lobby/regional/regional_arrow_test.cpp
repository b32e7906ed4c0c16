/*
 * Checks how a town's marker shows whether the town is open, next in line or further off, first on
 * arrows spawned from markup and then on the markers under Towns in the lobby scene. Each test
 * opens the scene from a profile and runs frames before it reads which look, collider or key count
 * is active. Taps call the marker's InteractionObj and are judged by the view or notice that
 * follows. The last test also changes the campaign behind the markers' backs, then fires the
 * events that make them count again.
 */
#include <gtest/gtest.h>

#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "engine/input/collider.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "events/level_events.h"
#include "events/progress_events.h"
#include "framework/events/event_manager.h"
#include "lobby/map/interaction_objects.h"
#include "lobby/utils/bubbleup_notice_view.h"
#include "support/lobby_test.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class RegionalArrowTest : public LobbyTest {
 protected:
  // The city is spliced into the markup twice, as the object's name and as the arrow's City. The @
  // paths point at the children declared below it, so a renamed child must be renamed in its path
  // too; Completed is bound to the child called Open.
  Ref<SceneObject> Arrow(const std::string& city) {
    return Spawn("<Object name='" + city + R"('>
      <RegionalArrow City=')" +
                 city + R"(' Lock='@Lock' Completed='@Open' Keys='@Progress/Keys' Total='@Progress/Total'
                     Progress='@Progress'/>
      <Object name='Lock'/><Object name='Open'/>
      <Object name='Progress'><Object name='Keys' text=''/><Object name='Total' text=''/></Object>
    </Object>)");
  }
  // Reads the part's own flag and not its parents', which is enough here because the parts asked
  // about are direct children of the arrow. The part must exist, as the result of Find is used at
  // once.
  static bool Shows(const Ref<SceneObject>& arrow, std::string_view part) {
    return arrow->GetTransform().Find(part)->IsActiveSelf();
  }
};

TEST_F(RegionalArrowTest, OnlyTheNextCityCountsItsKeys) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  // With a fresh profile these stand for the three cases: a city already open, the one right after
  // it, and one further on.
  const auto first = Arrow("NewYork"), next = Arrow("Prague"), later = Arrow("Dummy");
  RunFrames(2);
  EXPECT_TRUE(Shows(first, "Open"));
  EXPECT_FALSE(Shows(first, "Progress"));

  EXPECT_TRUE(Shows(next, "Lock"));
  EXPECT_TRUE(Shows(next, "Progress"));
  EXPECT_EQ(next->GetTransform().Find("Progress/Keys")->GetComponent<Text>()->PlainText(), "0");
  // The total's text carries its own slash, so the two texts read together as 0/88.
  EXPECT_EQ(next->GetTransform().Find("Progress/Total")->GetComponent<Text>()->PlainText(), "/88");

  EXPECT_TRUE(Shows(later, "Lock"));
  EXPECT_FALSE(Shows(later, "Progress")) << "two cities ahead, there is nothing to count yet";
}

// The pier's markers: each look is touched where it stands, and only while it shows.
TEST_F(RegionalArrowTest, AMarkerIsTouchedOnlyWhereItsShownLookStands) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  RunFrames(2);
  for (const auto& [city, open] : {std::pair{"NewYork", true}, std::pair{"Prague", false}}) {
    const Ref<Transform> marker = Get<Transform>(std::string("Towns/") + city);
    // Both colliders sit on the marker itself and are told apart by their order alone: index 0
    // belongs to the open look, index 1 to the locked one.
    const auto colliders = marker->GetComponents<CircleCollider2D>();
    ASSERT_EQ(colliders.size(), 2u);
    EXPECT_EQ(colliders[0]->IsEnabled(), open) << city;
    EXPECT_EQ(colliders[1]->IsEnabled(), !open) << city;
    // The collider is on the marker and the look is its child, so the look's local position and
    // the collider's offset are measured in the same space.
    const Vector3 look = marker->Find(open ? "Open" : "Lock")->LocalPosition();
    EXPECT_EQ(colliders[open ? 0 : 1]->Offset, Vector2(look.x, look.y)) << city;
  }
}

// An open town opens the popup, the next town shows the keys still owed, and a later one names the town to finish.
TEST_F(RegionalArrowTest, ATapOnAMarkerLeadsWhereItsTownStands) {
  OpenGameScene(R"({"IsFirstPlay":1})");
  RunFrames(2);
  // Calls the click handler directly, so no collider takes part; the second that follows gives a
  // popup or notice time to appear.
  const auto tap = [](const char* city) {
    Get<Transform>(std::string("Towns/") + city)->GetComponent<InteractionObj>()->OnClicked();
    RunSeconds(1);
  };
  tap("NewYork");
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::Regional));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::RegionalLock));
  // The popup has to be gone before the later taps, or the check after Prague's tap that no region
  // popup is open would find this one.
  UIViewController::HideView(ViewDB::Regional);
  RunSeconds(1);

  tap("Athens");
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::RegionalLock)) << "two towns ahead, there are no keys to count";
  std::string toasted;
  // The notice may spread its words over several texts, so they are joined before the search.
  for (const Ref<Text>& text : BubbleupNoticeView::Instance()->GetComponentsInChildren<Text>()) {
    toasted += text->PlainText();
  }
  EXPECT_NE(toasted.find("Finish Maple Harbour first."), std::string::npos) << toasted;

  tap("Prague");
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::RegionalLock));
  EXPECT_FALSE(UIViewController::CheckView(ViewDB::Regional));
  const Ref<Text> amount = Get<Text>("RegionalLock/Panel/Body/Keys/Count");
  // GetText keeps the colour tag that PlainText would drop, so this also checks that a count still
  // short is red.
  EXPECT_EQ(amount->GetText(), "<color=red>0</color>/88");
}

// The keys are the town before's, not the marker's own town's, and the marker counts them again after each level and
// each cheat of the testers.
TEST_F(RegionalArrowTest, TheNextTownCountsTheKeysOfTheTownBeforeAndCountsAgainAfterALevelOrACheat) {
  // Ten levels won in the first region and two in the second give 10 + 2 = 12 keys. The profile's
  // next level is region 1, level 2, which is the one won further down.
  OpenGameScene(CookSaveProfile(
      Format(R"(<tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial>)"
             R"(<progress city=\"NewYork\" region=\"1\" level=\"2\" finish_city=\"NewYork\" finish_region=\"1\")"
             R"( finish_level=\"1\" finish_sublevel=\"2\"><city name=\"NewYork\">)"
             R"(<region index=\"0\" progress=\"{0}\"/><region index=\"1\" progress=\"{1}\"/>)"
             R"(</city></progress>)",
             WonLevels(10), WonLevels(2))));
  RunFrames(2);
  const Ref<Transform> next = Get<Transform>("Towns/Prague"), later = Get<Transform>("Towns/Athens");
  const auto keys = [&next] { return next->Find("Lock/Progress/Keys")->GetComponent<Text>()->PlainText(); };
  EXPECT_EQ(keys(), "12");
  EXPECT_EQ(next->Find("Lock/Progress/Total")->GetComponent<Text>()->PlainText(), "/88");
  EXPECT_TRUE(Tween::IsPlayingOn(next->Find("Lock"))) << "the locked look of the next town beckons";
  EXPECT_FALSE(Tween::IsPlayingOn(later->Find("Lock")));

  next->GetComponent<InteractionObj>()->OnClicked();
  RunSeconds(1);
  ASSERT_TRUE(UIViewController::CheckView(ViewDB::RegionalLock));
  EXPECT_EQ(Get<Text>("RegionalLock/Panel/Body/Keys/Count")->GetText(), "<color=red>12</color>/88");
  UIViewController::HideView(ViewDB::RegionalLock);
  RunSeconds(1);

  Controller_Progress& campaign = *Controller_Progress::Instance();
  const LevelId won("NewYork", 1, 2);
  // One pass for each of two tiers. The key belongs to the level and not to the win, so two wins
  // raise the count by one, from 12 to 13.
  for (int tier = 0; tier < 2; ++tier) campaign.ApplyFinishLevel(won, {}, true, false, 0, 0, false);
  ASSERT_EQ(campaign.GetRecommendationCountForCity("NewYork"), 13);
  EXPECT_EQ(keys(), "12") << "nothing has told the marker yet";
  // No frame runs between the event and the check, so the marker must count again while the event
  // is being handled.
  EventManager::Fire(Level_End{won, true, nullptr});
  EXPECT_EQ(keys(), "13");

  // This goes over the levels already won as well; winning them again adds no second key, and the
  // count ends at exactly 88.
  for (const LevelId& level : Controller_City::Instance()->GetCityLevelIds("NewYork")) {
    for (int tier = 0; tier < 2; ++tier) campaign.ApplyFinishLevel(level, {}, true, false, 0, 0, false);
  }
  ASSERT_EQ(campaign.GetRecommendationCountForCity("NewYork"), 88);
  EventManager::Fire(Cheats_ProgressCheat{});
  EXPECT_TRUE(next->Find("Open")->IsActiveSelf()) << "every key of the town before opens it";
  EXPECT_FALSE(next->Find("Lock")->IsActiveSelf());
}

}  // namespace
