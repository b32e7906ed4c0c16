/*
 * Decides which lessons count as already met when play jumps to a given level, and drives two
 * map-side helpers through their events. A SkipBehaviorInfo names a place in the campaign,
 * Skiper::IsCompleteBefore compares that place with a target level, GetTutorialsForSkip collects
 * the lessons that pass, and the level cheat marks them finished. StartCampaign() comes first in
 * each test, because Defs() and the tutorial controller are reached through running instances. The
 * kitchen fixture adds its city before that start, so the definitions already hold it when they
 * are read.
 */
#include "cooking/tutorials/tutorial_skipper.h"
#include "cooking/ui/windows/manager_window.h"

#include <gtest/gtest.h>

#include "cooking/map/cheats.h"
#include "cooking/state/config/defs_config.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/tutorials/processor_map_tutorial.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"

namespace {

class TutorialSkipperTest : public CampaignTest {
 protected:
  // Builds a lesson with nothing set but a name and its skip rule, so the outcome of a comparison
  // can come from the rule alone. Taking the rule by value lets the tests pass it as a braced
  // initializer.
  static TutorialInfo Lesson(SkipBehaviorInfo skip) {
    TutorialInfo lesson;
    lesson.Name = "Lesson";
    lesson.SkipBehavior = std::move(skip);
    return lesson;
  }
  // Reads the definitions of the running controller, so call it after StartCampaign().
  static const DefsConfig& Defs() { return Controller_Defs::Instance()->Defs(); }
};

TEST_F(TutorialSkipperTest, ALessonIsMetBeforeALevelOnlyWhenOneOfItsPlacesComesStrictlyEarlier) {
  StartCampaign();
  struct Case {
    const char* Name;
    SkipBehaviorInfo Skip;
    LevelId Target;
    bool Selected;
  };
  // The rows come in pairs around a boundary. A lesson placed at Paris(0, 2) is not met for target
  // Paris(0, 2) but is for Paris(0, 3). A region is compared as a whole: region 1 is not earlier
  // than Paris(1, 1), although that level is not the region's first. A town likewise counts once
  // the target lies in a later town.
  const std::vector<Case> cases = {
      {"just skip, even before the first level", {.JustSkip = true}, Paris(0, 0), true},
      {"nothing given", {}, Paris(1, 0), false},
      {"its own level", {.LevelId = Paris(0, 2)}, Paris(0, 2), false},
      {"an earlier level", {.LevelId = Paris(0, 2)}, Paris(0, 3), true},
      {"an earlier region", {.RegionId = {"Paris", 0}}, Paris(1, 0), true},
      {"the same region", {.RegionId = {"Paris", 1}}, Paris(1, 1), false},
      {"an earlier town", {.City = "Paris"}, {{"Rome", 0}, 0}, true},
      {"its own town", {.City = "Paris"}, Paris(1, 0), false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Skiper::IsCompleteBefore(Defs(), Lesson(c.Skip), c.Target), c.Selected) << c.Name;
  }
  // Written as try and catch rather than EXPECT_THROW because the message matters too: it has to
  // name the dish that was not found. ADD_FAILURE() covers the path on which nothing is thrown.
  try {
    Skiper::IsCompleteBefore(Defs(), Lesson({.Order = "NoSuchDish"}), Paris(1, 0));
    ADD_FAILURE() << "a dish nobody cooks cannot be placed";
  } catch (const KeyNotFoundException& error) {
    EXPECT_NE(std::string(error.what()).find("Food or Alias 'NoSuchDish' not found"), std::string::npos)
        << error.what();
  }
  EXPECT_THROW(Skiper::IsCompleteBefore(Defs(), Lesson({.Booster = "NoSuchBooster"}), Paris(1, 0)), std::exception)
      << "a booster without its record stops the choice too";
  EXPECT_THROW(Skiper::IsCompleteBefore(Defs(), Lesson({.City = "Atlantis"}), Paris(1, 0)), KeyNotFoundException);
  // JustSkip is decided before the town is looked up: the same unknown town throws in the check
  // above and goes unnoticed here.
  EXPECT_TRUE(Skiper::IsCompleteBefore(Defs(), Lesson({.JustSkip = true, .City = "Atlantis"}), Paris(1, 0)))
      << "a settled lesson does not look its town up";
}

/// Paris's second region cooks a mix of three foods whose kits open at its levels 2, 5 and 3, in an oven.
class TutorialSkipperKitchenTest : public TutorialSkipperTest {
 protected:
  // The city is added in the constructor, ahead of the StartCampaign() call in the test body. The
  // second region's levels run from index 0 to 5, so the Grill, with min_level 5, opens at its
  // last level, and Mix, which needs Pan, Grill and Pot, is placed at the largest of 2, 5 and 3.
  TutorialSkipperKitchenTest() {
    AddCity("Paris", Region(4, "") + Region(6, R"(
      <kits><kit name='Pan' min_level='2'/><kit name='Grill' min_level='5'/><kit name='Pot' min_level='3'/></kits>
      <machines><machine name='Oven'><level time='1000'/></machine></machines>
      <foods><food name='Egg' kit='Pan'/><food name='Steak' kit='Grill'/><food name='Stew' kit='Pot'/></foods>
      <aliases><alias name='Mix'><food name='Egg'/><food name='Steak'/><food name='Stew'/></alias></aliases>)"));
  }
};

// Each kind of place is met at the first level that has it: the alias once its last food's kit opens; a limit or a
// goal at the level of the first tier that holds it, whichever tier that is.
TEST_F(TutorialSkipperKitchenTest, EachKindOfPlaceIsMetAtTheFirstLevelThatHasIt) {
  StartCampaign();
  struct Case {
    const char* Name;
    SkipBehaviorInfo Skip;
    LevelId MetAt;
  };
  // Only the type is set on the limit and on the goal below, so the search has to match them by
  // type.
  LevelLimit burn;
  burn.Type = LevelLimit::Types::NotOvercook;
  LevelTarget combo;
  combo.Type = LevelTarget::Types::Combo;
  const std::vector<Case> cases = {
      {"an alias", {.Order = "Mix"}, Paris(1, 5)},
      {"a food", {.Order = "Stew"}, Paris(1, 3)},
      {"a machine", {.Machine = "Oven"}, Paris(1, 0)},
      {"a booster", {.Booster = "EcoFood"}, Paris(0, 0)},
      {"a limit of the third tier", {.LevelLimit = burn}, Paris(0, 0)},
      {"a goal of the third tier", {.LevelTarget = combo}, Paris(0, 0)},
  };
  // Two checks pin the exact level: the lesson must not be met at MetAt and must be met one level
  // later. Stew, for example, gives false at Paris(1, 3) and true at Paris(1, 4), so a place found
  // one level too early or too late fails one of them.
  for (const Case& c : cases) {
    EXPECT_FALSE(Skiper::IsCompleteBefore(Defs(), Lesson(c.Skip), c.MetAt)) << c.Name << ": not before its own level";
    // Paris(1, 5) has no later level in Paris, so the level after it is Rome's first; otherwise
    // the index just goes up by one, as from Paris(0, 0) to Paris(0, 1).
    const LevelId next = c.MetAt.RegionId().RegionIndex() == 1 && c.MetAt.LevelIndex() == 5
                             ? LevelId{{"Rome", 0}, 0}
                             : LevelId{c.MetAt.RegionId(), c.MetAt.LevelIndex() + 1};
    EXPECT_TRUE(Skiper::IsCompleteBefore(Defs(), Lesson(c.Skip), next)) << c.Name << ": met before the next";
  }
  // A machine that no town has yields false instead of an exception, unlike the unknown dish and
  // booster.
  EXPECT_FALSE(Skiper::IsCompleteBefore(Defs(), Lesson({.Machine = "Spit"}), Paris(1, 5))) << "no town cooks on it";
}

TEST_F(TutorialSkipperTest, TheLevelCheatMarksTheLessonsDoneOnlyWithItsSwitch) {
  Configs::Current().EnableDebugGUI = true;
  StartCampaign(R"xml(<tutorials><tutorial name="Early"><step event="skip"/><skip level="((Paris,0),2)"/></tutorial>
    <tutorial name="Late"><step event="skip"/><skip level="((Paris,1),1)"/></tutorial></tutorials>)xml");
  Controller_Tutorial& tutorials = *Controller_Tutorial::Instance();
  // Early is placed at region 0, level 2, which lies before Paris(1, 0). Late is placed at region
  // 1, level 1, just after it, so a single lesson is selected.
  const auto selected = Skiper::GetTutorialsForSkip(Defs(), Paris(1, 0));
  ASSERT_EQ(selected.size(), 1u);
  const std::string name = selected.front()->Name;
  EXPECT_EQ(name, "Early");
  // With the switch off, the target Paris(0, 3) still lies past Early's place at level 2, so it is
  // the switch that keeps the lesson unfinished.
  Cheats::SkipTutorialsOnLevelCheat() = false;
  Cheats::TryCompleteLevel(Paris(0, 3));
  EXPECT_FALSE(tutorials.IsTutorialFinished(name));
  Cheats::SkipTutorialsOnLevelCheat() = true;
  // The same target as in the selection above: the cheat finishes Early and leaves Late, whose
  // place is still ahead.
  Cheats::TryCompleteLevel(Paris(1, 0));
  EXPECT_TRUE(tutorials.IsTutorialFinished(name));
  EXPECT_FALSE(tutorials.IsTutorialFinished("Late"));
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(TutorialSkipperTest, TheClansLessonOpensItsWindowOnlyAtItsSecondStepAndTheCheckWaitsForAQuietMap) {
  StartCampaign(R"(<tutorials><tutorial name='Other' region='(Paris,0)'><step event='skip'/></tutorial></tutorials>)");
  Processor_Map_Tutorial processor;
  processor.Init();
  // These events miss the condition in different ways: the clans lesson at step indexes 0 and 2,
  // then another lesson at index 1. The 90 frames leave time for a window that opens with a delay
  // to show up.
  EventManager::Fire(Tutorial_Change{"ClansFirstShow2", 0});
  EventManager::Fire(Tutorial_Change{"ClansFirstShow2", 2});
  EventManager::Fire(Tutorial_Change{"Other", 1});
  RunFrames(90);
  EXPECT_FALSE(Manager_Window::Instance().CurrentWindow()) << "only the clans lesson's second step opens its window";
  EXPECT_TRUE(TakeErrors().empty());

  const Ref<SceneObject> object = SceneObject::Create("Check");
  // TryInvokeAction() runs the action when the named lesson is finished or when a different lesson
  // is running; InvokeAction() runs it without asking. The counter goes 0, 1, 2, 2, 3 as the test
  // passes through these states.
  const Ref<Action_Check_Tutorial_Finished> check = object->AddComponent<Action_Check_Tutorial_Finished>();
  check->TutorialName = "NeverBegun";
  int runs = 0;
  check->Action.Add(check.Get(), [&] { ++runs; });
  check->TryInvokeAction();
  EXPECT_EQ(runs, 0) << "unfinished, and no lesson runs";
  check->InvokeAction();
  EXPECT_EQ(runs, 1);
  Controller_Tutorial& lessons = *Controller_Tutorial::Instance();
  ASSERT_TRUE(lessons.TryBeginTutorial("Other", 0));
  check->TryInvokeAction();
  EXPECT_EQ(runs, 2) << "another lesson holds the screen, so the named one stands in nobody's way";
  lessons.FinishTutorial("Other");
  check->TryInvokeAction();
  EXPECT_EQ(runs, 2) << "still unfinished, and no lesson runs any more";
  // Marks the lesson finished although it never began, which opens the other way to the action: no
  // lesson is running now, so the finished mark alone lets it through.
  lessons.DebugForceCompleteTutorial("NeverBegun");
  check->TryInvokeAction();
  EXPECT_EQ(runs, 3);
}

}  // namespace
