#include <gtest/gtest.h>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/event_city_info.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/controller_task.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/content/content_files.h"
#include "events/balance_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

/// The map's lessons that ship with no record of their own get one here, a single step each.
class MapTutorialWatchTest : public CookingTest {
 protected:
  /// `taskButton` false gives the daily tasks the map's side panel instead of the bar's icon.
  explicit MapTutorialWatchTest(std::vector<std::string> names = {"FirstTask"}, bool taskButton = true) {
    constexpr const char* Path = "Configs/Configs/DefsConfig.xml";
    std::string lessons;
    for (const std::string& name : names) {
      lessons += Format(R"x(<tutorial name="{0}" region="(NewYork,0)"><step event="skip"/></tutorial>)x", name);
    }
    lessons += R"x(<tutorial name="PassTrack" region="(NewYork,0)"><step event="battle_pass_show_last_reward"/>
      <step event="skip"/></tutorial>)x";
    std::string defs = Strings::Replace(ContentFiles::Read(Path), "</tutorials>", lessons + "</tutorials>");
    if (!taskButton) defs = Strings::Replace(defs, R"(daily_task_button="true")", R"(daily_task_button="false")");
    AddFile(Path, defs);
    StartCooking();
  }
  static Controller_Tutorial& Tutorial() { return *Controller_Tutorial::Instance(); }
  static Controller_Progress& Campaign() { return *Controller_Progress::Instance(); }
  static void OpenMap(const std::string& city) {
    Controller_Map::Instance()->SetCurCityName(city);
    EventManager::Fire(Map_Open{});
  }
  static void WinUpTo(const LevelId& last) {
    for (int index = 0; index <= last.GlobalIndex(); ++index)
      Campaign().ApplyFinishLevel(LevelId::FromGlobalIndex(index), {}, true, false, 0, 0, false);
  }
  /// Past the diner's second level with the burn guard opened, and the first town done.
  static void ReachTheShopsLesson() {
    WinUpTo({"NewYork", 1, 2});
    Controller_Boosters& boosters = *Controller_Boosters::Instance();
    if (!boosters.IsBoosterOpened(BoosterName::NotOvercook))
      ASSERT_TRUE(boosters.TryOpenBooster(BoosterName::NotOvercook));
    Campaign().SetFirstCityCompleted(true);
  }
  /// The lesson that began, finished so that the next check may begin its own.
  static std::string Taken() {
    const std::string name = Tutorial().CurTutorialName();
    if (!name.empty()) Tutorial().FinishTutorial(name);
    return name;
  }
};

TEST_F(MapTutorialWatchTest, TheMapsOpeningTeachesInTheChecksOrderAndOnlyOnATownsMap) {
  ReachTheShopsLesson();

  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Taken(), "") << "the lobby's own opening, with no town's map open";

  // Each opening begins the first lesson whose moment has come; the later ones wait for the next.
  const std::vector<std::string> expected = {"WorldMapButton", "Shop_NotOvercook"};
  for (const std::string& lesson : expected) {
    OpenMap("NewYork");
    EXPECT_EQ(Taken(), lesson);
  }
  OpenMap("Paris");
  EXPECT_EQ(Taken(), "") << "the town's lessons belong to its own map";
}

TEST_F(MapTutorialWatchTest, ACharacterReadyToBeTappedIsTaughtOnTheMapOnly) {
  EventManager::Fire(Map_BoosterNPC_Clickable{BoosterName::Freeze});
  EXPECT_EQ(Taken(), "");
  Controller_Map::Instance()->SetCurCityName("NewYork");
  EventManager::Fire(Map_BoosterNPC_Clickable{BoosterName::Freeze});
  EXPECT_EQ(Taken(), "ClickNPC_Freeze");
}

TEST_F(MapTutorialWatchTest, ARestaurantsRewardRunsTheMapCheckButNotTheWorldMapButton) {
  ReachTheShopsLesson();
  Controller_Map::Instance()->SetCurCityName("NewYork");
  EventManager::Fire(Reward_Collected{RewardType::Purchase});
  EXPECT_EQ(Taken(), "");
  EventManager::Fire(Reward_Collected{RewardType::Restaurant});
  EXPECT_EQ(Taken(), "Shop_NotOvercook");
}

TEST_F(MapTutorialWatchTest, TheFirstTownDoneIsTaughtOnItsOwnMapOnceItsLastRewardIsCollected) {
  Controller_City& cities = *Controller_City::Instance();
  // A town is done once every level has given its key, which takes wins past the first.
  for (int round = 0; round < 3 && !Campaign().IsCityCompleted("NewYork"); ++round)
    WinUpTo(cities.GetLastLevelInCity("NewYork")->Id);
  ASSERT_TRUE(Campaign().IsCityCompleted("NewYork"));
  OpenMap("NewYork");
  EXPECT_EQ(Taken(), "") << "the last restaurant's reward still waits";
  for (const RegionInfo& region : cities.GetCityRegions("NewYork")) Campaign().CompleteRewardForRegion(region.Id, 0);
  OpenMap("Paris");
  EXPECT_NE(Taken(), "FirstCityComplete") << "its sign stands at the end of the first town's road";
  OpenMap("NewYork");
  EXPECT_EQ(Taken(), "FirstCityComplete");
}

TEST_F(MapTutorialWatchTest, TheSignInIsOfferedOnceFromTheDinersTenthLevelAndNotOverALesson) {
  int offers = 0;
  const auto token = EventManager::Subscribe<PlayWindow_LoginAttention>(this, [&offers] { ++offers; });
  const auto open = [](const LevelId& level) { EventManager::Fire(PlayWindow_Open{.LevelId = level}); };
  open({"NewYork", 0, 8});
  EXPECT_EQ(offers, 0) << "too early";
  Tutorial().TryBeginTutorial("FirstTask", 0);
  open({"NewYork", 0, 9});
  EXPECT_EQ(offers, 0) << "a lesson runs";
  Taken();
  open({"NewYork", 0, 9});
  EXPECT_EQ(offers, 1);
  EXPECT_TRUE(Campaign().IsLoginAppear());
  open({"NewYork", 1, 0});
  EXPECT_EQ(offers, 1) << "offered once";
  EventManager::Unsubscribe<PlayWindow_LoginAttention>(token);
}

TEST_F(MapTutorialWatchTest, AWindowOfThePassTracksTypeWithoutTheTrackTellsTheLessonsNothing) {
  ASSERT_TRUE(Tutorial().TryBeginTutorial("PassTrack"));
  Spawn(R"(<Object name="Impostor"><Controller_Window Type="BattlePassProgressWindow"/></Object>)");
  EventManager::Fire(Window_Show{Get<Controller_Window>("Impostor")});
  EXPECT_EQ(Tutorial().CurStepIndex(), 0);
}

// Begun on a map without the road's first node or the camera's centring, the lesson stays and says what it missed.
TEST_F(MapTutorialWatchTest, ASideRoadsLessonWithoutItsNodeStaysBegunAndSaysWhatIsMissing) {
  RoadBranchInfo info;
  info.Name = "Side";
  ExtraContentEvent::State_Road_Branch state;
  EventManager::Fire(Map_EnoughToBuyRoadBranch{.Branch = std::make_shared<RoadBranch>(info, state)});
  EXPECT_EQ(Tutorial().CurTutorialName(), "OpenRoadBranch");
  EXPECT_EQ(TakeErrors(),
            (std::vector<std::string>{
                "Tutorial: Watcher_Tutorial.EnoughToBuyRoadBranch no level or centeringMap. Level='False', "
                "centeringMap='False', BranchName ='Side'"}));
  Taken();
  EventManager::Fire(Map_EnoughToBuyRoadBranch{.Branch = std::make_shared<RoadBranch>(info, state)});
  EXPECT_TRUE(TakeErrors().empty()) << "taught: nothing begins, nothing to say";
}

/// The level-start window's booster lessons, with a record each.
class BoosterLessonWatchTest : public MapTutorialWatchTest {
 protected:
  BoosterLessonWatchTest() : MapTutorialWatchTest({"Booster_EcoFood", "Booster_Waiter", "Booster_SuperCombo"}) {
    Controller_Boosters& boosters = *Controller_Boosters::Instance();
    for (const BoosterName booster : Controller_Boosters::GetAvailableBoostersBeforeLevel())
      boosters.AddBooster(booster, -boosters.GetBoosterCount(booster));
    boosters.AddBooster(BoosterName::Waiter, 1);
    boosters.AddBooster(BoosterName::SuperCombo, 1);
  }
  static std::string OpenPlayWindow(const LevelId& level) {
    EventManager::Fire(PlayWindow_Open{.LevelId = level});
    return Taken();
  }
};

// The waiter helps only where the first goal is dishes or likes; the super combo only past its own level; and of two
// lessons due, the first in the list begins and the second finds it running.
TEST_F(BoosterLessonWatchTest, EachOwnedBoosterIsTaughtWhereItHelpsAndOnlyTheFirstDueBegins) {
  const int comboFrom = Controller_Boosters::FindBoosterInfo(BoosterName::SuperCombo)->MinLevel + 1;
  // The campaign's goals there: combo, money, then dishes.
  const LevelId combo = LevelId::FromGlobalIndex(comboFrom - 1), money = LevelId::FromGlobalIndex(comboFrom),
                dishes = LevelId::FromGlobalIndex(comboFrom + 1);
  EXPECT_EQ(OpenPlayWindow(combo), "") << "neither the waiter's goal nor the super combo's level";
  EXPECT_EQ(OpenPlayWindow(dishes), "Booster_Waiter") << "both due; the waiter comes first in the list";
  EXPECT_EQ(OpenPlayWindow(money), "Booster_SuperCombo");
  EXPECT_EQ(OpenPlayWindow(dishes), "") << "both taught";
}

/// The lesson on the day's tasks, for tasks shown in the map's side panel.
class TaskLessonWatchTest : public MapTutorialWatchTest {
 protected:
  TaskLessonWatchTest() : MapTutorialWatchTest({"FirstTask"}, false) {}
  static void HideWindow(const Ref<Controller_Window>& window) { EventManager::Fire(Window_Hide{window}); }
};

// The tasks' lesson comes with a town's map once tasks are open, and again as any window closes over the map; but
// not as a content preview closes, which leaves the player in the middle of something else.
TEST_F(TaskLessonWatchTest, TheTasksLessonFollowsAClosedWindowButNotAContentPreview) {
  WinUpTo({"NewYork", 0, 9});
  ASSERT_TRUE(Controller_Task::Instance()->TryOpen());
  // The map's earlier lessons come first, one an opening.
  std::string taken;
  for (int i = 0; i < 10 && taken != "FirstTask"; ++i) {
    OpenMap("NewYork");
    taken = Taken();
  }
  ASSERT_EQ(taken, "FirstTask");
  Tutorial().ResetTutorial("FirstTask");
  Spawn(R"(<Object name="Preview"><Controller_Window Type="CustomWindow_Content_Preview"/></Object>)");
  Spawn(R"(<Object name="Shop"><Controller_Window Type="ShopWindow"/></Object>)");
  HideWindow(Get<Controller_Window>("Preview"));
  EXPECT_EQ(Taken(), "");
  HideWindow(Get<Controller_Window>("Shop"));
  EXPECT_EQ(Taken(), "FirstTask");
}

/// The first win's lesson, with a record.
class FirstWinLessonWatchTest : public MapTutorialWatchTest {
 protected:
  FirstWinLessonWatchTest() : MapTutorialWatchTest({"CityMapFirstWin"}) {}
};

// The first win's lesson comes as the map's next levels are unboxed, only while the third level is the furthest.
TEST_F(FirstWinLessonWatchTest, TheFirstWinIsTaughtWhileTheThirdLevelIsTheFurthest) {
  const auto unboxed = [] {
    EventManager::Fire(UnboxingEffect_Finish{});
    const std::string name = Taken();
    if (!name.empty()) Tutorial().ResetTutorial(name);
    return name;
  };
  Controller_Map::Instance()->SetCurCityName("NewYork");
  WinUpTo(LevelId::FromGlobalIndex(0));
  EXPECT_EQ(unboxed(), "") << "the second level the furthest";
  WinUpTo(LevelId::FromGlobalIndex(1));
  Controller_Map::Instance()->SetCurCityName("");
  EXPECT_EQ(unboxed(), "") << "no town's map open";
  Controller_Map::Instance()->SetCurCityName("NewYork");
  EXPECT_EQ(unboxed(), "CityMapFirstWin");
  WinUpTo(LevelId::FromGlobalIndex(2));
  EXPECT_EQ(unboxed(), "") << "the fourth level the furthest";
}

}  // namespace
