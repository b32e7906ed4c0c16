#include <gtest/gtest.h>

#include <vector>

#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_extra_map.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/window_events/event_window_contents.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"

namespace {

constexpr const char* Level =
    "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";

/// "Truck" starts with the tests' clock and resets on a loss; "Slow" comes later and keeps a lost level.
const std::string Config = Format(R"xml(<root><events>
  <event name="Truck" region="(NewYork,0)" start="2027-01-04 10-00" duration="48" reset="true" immortality="30">
    <reward real="5"><booster name="Freeze" value="1"/></reward></event>
  <event name="Slow" region="(NewYork,0)" start="2027-01-10 10-00" duration="48"><reward real="3"/></event>
</events><cities><city name="NewYork"><region>{0}{0}{0}{0}</region></city></cities></root>)xml",
                                  Level);

class FoodTruckTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraMapConfig.xml", Config);
    StartCooking();
    Begin();
  }
  /// A minute on, with the packs fetched and the lobby's map open, which lets the schedule run.
  static void Begin() {
    const Ref<ConfigsLoader>& loader = Context_Cooking::Instance().ConfigsLoader;
    const Promise<> refresh = loader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Truck().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  static Controller_Extra_Map& Truck() { return *Controller_Extra_Map::Instance(); }
  static const ExtraMap::State& Saved() { return Truck().SavedState(); }
  /// As the kitchen reports a played level of the run.
  static void Play(bool win) {
    Truck().ApplyFinishLevel({Truck().CurLevelId(), 0}, {}, win, false);
    Truck().ResetLevelState();
  }
  /// Ends the first run unwon and waits for the second.
  static void MoveOnToSlow() {
    Truck().EndEvent();
    Truck().ApplyEventEnd();
    Skip(TimeSpan::FromDays(6));
    RunFrames(2);
    ASSERT_EQ(Truck().CurEventName(), "Slow");
  }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
};

// The testers' restart of a truck level applies the run's own restart rule before the level starts again.
TEST_F(FoodTruckTest, RestartingATruckLevelAppliesTheRunsRestartRule) {
  AddFile("cooking/kitchen_scenes/newyork_0/Kitchen_NewYork_0.scene.xml",
          "<Scene><Object name='Kitchen'><Handler_Audio/><Starter_Kitchen/></Object></Scene>");
  Truck().OpenMap("NewYork");
  RunSeconds(1);
  Truck().GoToLevel(Truck().CurLevelId(), {});
  for (int i = 0; i < 600 && !Starter_Kitchen::Instance(); ++i) RunFrames(1);
  ASSERT_TRUE(Starter_Kitchen::Instance());
  TakeErrors();  // the bare test content lacks the truck's pictures
  int told = 0;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_EventActiveChange>(
      this, [&told](const ExtraMap_EventActiveChange& e) { told += e.LevelType == LevelType::ExtraMap; });
  Starter_Kitchen::Instance()->RestartLevel();
  EventManager::Unsubscribe<ExtraMap_EventActiveChange>(token);
  EXPECT_EQ(told, 1);
  RunSeconds(2);
  TakeErrors();
}

// The reports carry the run under "foodtruck", and a truck level is placed at the run rather than the city.
TEST_F(FoodTruckTest, TheReportsCarryTheRunAndPlaceItsLevelsAtIt) {
  ASSERT_TRUE(Truck().IsEventActive());
  Controller_Map::Instance()->SetCurCityName("NewYork");
  const auto report = [] {
    return *Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Location | StatisticsGroups::FoodTruck);
  };
  EXPECT_EQ(report()["location"]["location"], "NewYork") << "off the truck's map";
  const JsonValue truck = report()["foodtruck"];
  EXPECT_EQ(truck["global_event"], Truck().GetGlobalEventName());
  EXPECT_EQ(truck["user_event"], "Truck");
  EXPECT_EQ(truck["start_date"], "2027-01-04");
  EXPECT_EQ(truck["end_date"], "2027-01-06");
  EXPECT_EQ(truck.size(), 4u);
  Controller_Level::Instance()->SetDebugCurSubLevelId({Truck().CurLevelId(), 0});
  EXPECT_EQ(report()["location"]["location"], "Truck") << "a truck level is played";

  Truck().EndEvent();
  Truck().ApplyEventEnd();
  Controller_Level::Instance()->SetDebugCurSubLevelId({});
  EXPECT_FALSE(report().contains("foodtruck")) << "no run, no table";
}

TEST_F(FoodTruckTest, ARunStartsInItsWindowAndEndsLostWithTheLevelItReached) {
  int completions = 0;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_EventComplete>(this, [&completions] { ++completions; });
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_EQ(Truck().CurEventName(), "Truck");
  EXPECT_EQ(Saved().CurEventStart, DateTime(2027, 1, 4, 10, 0, 0).ToUnixSeconds());
  EXPECT_EQ(Truck().CurLevelId(), LevelId(RegionId("NewYork", 0), 0, LevelType::ExtraMap));
  EXPECT_EQ(Truck().TotalLevels(), 4);
  EXPECT_FALSE(Truck().NeedToEndLastEvent());

  Play(true);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive());
  EXPECT_EQ(Saved().LoseEvents.GetOr("Truck"), DateTime(2027, 1, 4, 10, 0, 0).ToUnixSeconds());
  EXPECT_EQ(Saved().SavedProgress.GetOr("Truck"), 1);
  // The end waits to be shown, and holds back the next run until it is.
  EXPECT_TRUE(Truck().NeedToEndLastEvent());
  EXPECT_FALSE(Truck().IsLastEventCompleted());
  EXPECT_EQ(completions, 0) << "a run that ends with levels left is not complete";
  // Its end window shows the prize of the run that has just ended.
  EXPECT_EQ(Truck().CurEventName(), "");
  EXPECT_EQ(MapHandler::GetNextReward(LevelType::ExtraMap).Price.Real, 5);
  EXPECT_EQ(MapHandler::GetNextImmortality(LevelType::ExtraMap), 30);
  const int spoons = Spoons();
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons);  // lost: nothing granted
  EXPECT_FALSE(Truck().NeedToEndLastEvent());
  EventManager::Unsubscribe<ExtraMap_EventComplete>(token);
}

// With a town's map and the truck's open at once, the town's is the open map; without the town, the truck's is.
TEST_F(FoodTruckTest, ATownsMapComesBeforeAnOpenTruckMap) {
  Controller_Map::Instance()->SetCurCityName("NewYork");
  Truck().OpenMap("NewYork");
  ASSERT_TRUE(Truck().IsMapActive());
  EXPECT_EQ(MapHandler::LevelType(), LevelType::Normal);
  Controller_Map::Instance()->ClearMapScene();
  EXPECT_EQ(MapHandler::LevelType(), LevelType::ExtraMap);
}

// The truck is offered for its start window while it is unannounced; once its notice is shown, or its map is open,
// it is not, and no event's notice is shown over an open event map.
TEST_F(FoodTruckTest, TheTruckIsOfferedForItsStartWindowOnlyUnannounced) {
  ASSERT_TRUE(Truck().CanShowNotice());
  EXPECT_EQ(MapHandler::GetExtraMapHandler(), Handler_Map_Level::GetCustomMapHandler(LevelType::ExtraMap));
  Truck().OpenMap("NewYork");
  EXPECT_EQ(MapHandler::GetExtraMapHandler(), nullptr) << "its map is open";
  EXPECT_FALSE(MapHandler::CanShowAnyCustomNotice());
  Truck().ResetMapState(true);
  Handler_Map_Level::GetCustomMapHandler(LevelType::ExtraMap)->SetIsNoticeShown(true);
  EXPECT_EQ(MapHandler::GetExtraMapHandler(), nullptr) << "its notice was shown";
}

// The truck's map opens from the world map as from a town's, and from neither when no map is up.
TEST_F(FoodTruckTest, TheTrucksMapOpensFromTheWorldMap) {
  ASSERT_FALSE(MapHandler::Active());
  EXPECT_FALSE(MapHandler::TryGoToCustomMap(LevelType::ExtraMap));
  AddFile("ExtraMap_Basic.scene.xml", "<Scene/>");
  Controller_World_Map& world = *Controller_World_Map::Instance();
  world.StartWorldMap(LoadingTypes::NewYork);
  RunFrames(2);
  ASSERT_TRUE(world.IsWorldMapActive());
  EXPECT_TRUE(MapHandler::TryGoToCustomMap(LevelType::ExtraMap));
  EXPECT_FALSE(world.IsWorldMapActive());
  EXPECT_TRUE(Truck().IsMapActive());
  TakeErrors();
}

// The testers' cheat wins the truck's road up to the level asked for, and nothing while its map is not up.
TEST_F(FoodTruckTest, TheTestersCheatWinsTheRoadUpToALevelOnItsMap) {
  Configs::Current().EnableDebugGUI = true;
  const LevelId third(RegionId("NewYork", 0), 2, LevelType::ExtraMap);
  ASSERT_FALSE(Truck().IsMapActive());
  Cheats::TryCompleteLevel(third);
  EXPECT_EQ(Truck().CurLevelId().LevelIndex(), 0);
  Truck().OpenMap("NewYork");
  ASSERT_TRUE(Truck().IsMapActive());
  Cheats::TryCompleteLevel(third);
  EXPECT_EQ(Truck().CurLevelId().LevelIndex(), 3) << "the third and the two before it";
  Configs::Current().EnableDebugGUI = false;
}

/// A player whose last run was lost and whose end is still to be shown, back before the newest configs have come.
class FoodTruckEndPendingTest : public FoodTruckTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraMapConfig.xml", Config);
    StartCooking(R"({"CookSaveData": "<root client=\"10000\" version=\"7\"><extra_map last_end=\"false\">)"
                 R"(<lose name=\"Truck\" value=\"1\"/></extra_map></root>"})");
  }
};

// The built-in copy may name runs that are gone: the map ends no run from it, and ends this one once the newest
// configs have come.
TEST_F(FoodTruckEndPendingTest, AnEndWaitsForTheNewestConfigs) {
  ASSERT_TRUE(Saved().LoseEvents.Contains("Truck"));
  ASSERT_TRUE(Truck().IsConfigOutdated());
  EXPECT_FALSE(Truck().NeedToEndLastEvent());
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  EXPECT_FALSE(Saved().LastEventEnd);
  Begin();
  EXPECT_TRUE(Saved().LastEventEnd);
}

TEST_F(FoodTruckTest, AWinAdvancesAndALossOfAResettingRunSendsItBackToTheFirstLevel) {
  std::vector<LevelId> lost;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_LevelLose>(
      this, [&](const ExtraMap_LevelLose& e) { lost.push_back(e.LevelId); });
  Play(true);
  EXPECT_EQ(Truck().CurLevelId().LevelIndex(), 1);
  Play(true);
  EXPECT_EQ(Truck().GetLevelProgressState(Truck().CurLevelId()), LevelProgressState::UnLocked);
  EXPECT_EQ(Truck().GetLevelProgressState(Truck().CurLevelId() - 1), LevelProgressState::Completed);
  EXPECT_EQ(Truck().GetLevelProgressState(Truck().CurLevelId() + 1), LevelProgressState::Locked);
  Play(false);
  EXPECT_EQ(Truck().CurLevelId().LevelIndex(), 0);
  EXPECT_TRUE(Truck().IsLevelWasCompletedOnce(Truck().CurLevelId() + 1));  // it was won before the loss
  EXPECT_TRUE(lost.empty());                                               // told once the map is up again
  // A map scene's starter reports itself as a map; its second post-start tells of the level lost, once.
  Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
  EXPECT_TRUE(lost.empty());
  Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart2);
  EXPECT_EQ(lost, std::vector{LevelId(RegionId("NewYork", 0), 2, LevelType::ExtraMap)});
  Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart2);
  EXPECT_EQ(lost.size(), 1u);
  EventManager::Unsubscribe<ExtraMap_LevelLose>(token);
}

TEST_F(FoodTruckTest, ALossOfARunWithoutResetKeepsTheLevel) {
  ASSERT_NO_FATAL_FAILURE(MoveOnToSlow());
  Play(true);
  Play(false);
  EXPECT_EQ(Truck().CurLevelId().LevelIndex(), 1);
}

// An unwon run keeps the furthest level it reached for its return; the testers' reset of the history brings it back.
TEST_F(FoodTruckTest, AnUnwonRunThatComesBackGoesOnFromTheLevelItReached) {
  Play(true);
  Play(true);
  Truck().EndEvent();
  Truck().ApplyEventEnd();
  EXPECT_EQ(Saved().SavedProgress.GetOr("Truck"), 2);
  Truck().ResetEventHistory();
  RunFrames(2);
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_EQ(Truck().CurLevelId(), LevelId(RegionId("NewYork", 0), 2, LevelType::ExtraMap));
  Play(false);  // the run resets: back to the first level, but the saved level stays the higher one
  Truck().EndEvent();
  EXPECT_EQ(Saved().SavedProgress.GetOr("Truck"), 2);
}

// Listeners re-read the run on each announcement: a start tells of the first level, of the level it comes back to,
// and once more when its countdown is set; a level written again, even the same one, is told again.
TEST_F(FoodTruckTest, AStartAnnouncesEachLevelItWritesAndLastlyItsCountdown) {
  Play(true);
  Play(true);
  Truck().EndEvent();
  Truck().ApplyEventEnd();
  std::vector<std::pair<int, bool>> told;  // the level, and whether the countdown runs
  const ListenerToken token =
      EventManager::Subscribe<ExtraMap_EventActiveChange>(this, [&told](const ExtraMap_EventActiveChange& e) {
        if (e.LevelType == LevelType::ExtraMap && Truck().IsEventActive())
          told.emplace_back(Truck().CurLevelId().LevelIndex(), Truck().EventTimer() > TimeDelta());
      });
  Truck().ResetEventHistory();
  RunFrames(2);
  ASSERT_GE(told.size(), 3u);
  EXPECT_EQ(told[0].first, 0);
  EXPECT_EQ(told[1].first, 2);
  EXPECT_EQ(told[2], std::pair(2, true));
  told.clear();
  Truck().ApplyRestartLevel(Truck().CurLevelId());
  EXPECT_EQ(told, (std::vector<std::pair<int, bool>>{{2, true}}));
  EventManager::Unsubscribe<ExtraMap_EventActiveChange>(token);
}

// No tick comes from a run that is not live, not even on the frame on which its time runs out.
TEST_F(FoodTruckTest, TheCountdownTicksOnlyWhileTheRunIsLive) {
  int ticks = 0, idle = 0;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_TimerChange>(this, [&](const ExtraMap_TimerChange& e) {
    if (e.LevelType != LevelType::ExtraMap) return;
    ++ticks;
    if (!Truck().IsEventActive() || e.Timer < TimeDelta()) ++idle;
  });
  RunFrames(3);
  EXPECT_GE(ticks, 3);
  Skip(TimeSpan::FromHours(49));
  RunFrames(3);
  EventManager::Unsubscribe<ExtraMap_TimerChange>(token);
  ASSERT_FALSE(Truck().IsEventActive());
  EXPECT_EQ(idle, 0);
}

// A run whose start the config moves past now is dropped at once, with no end to show and no history, so that it
// can start in its new window.
TEST_F(FoodTruckTest, ARunWhoseStartMovesLaterIsDroppedAndStartsAgainInItsNewWindow) {
  Play(true);
  std::string moved = Config;
  moved.replace(moved.find("2027-01-04 10-00"), 16, "2027-01-04 12-00");
  AddFile("Configs/Events/ExtraMapConfig.xml", moved);
  Context_Cooking::Instance().ConfigsLoader->Unload<ExtraMapConfig>();
  Truck().TryRefreshConfig();
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive());
  EXPECT_FALSE(Truck().NeedToEndLastEvent());
  EXPECT_FALSE(Saved().WinEvents.Contains("Truck") || Saved().LoseEvents.Contains("Truck"));
  Skip(TimeSpan::FromHours(2));
  RunFrames(2);
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_EQ(Saved().CurEventStart, DateTime(2027, 1, 4, 12, 0).ToUnixSeconds());
}

class FoodTruckCardTest : public DropTables::WithChefCard<FoodTruckTest> {
 protected:
  FoodTruckCardTest() : WithChefCard("FoodTruck") {}
};

// The truck's one prize shows the card's ingredients of the tables' step 1, and a run won grants them.
TEST_F(FoodTruckCardTest, ItsPrizeShowsAndAWinGrantsTheIngredientsOfTheFirstStep) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  EXPECT_EQ(Truck().GetReward("Truck").Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 1}}));
  for (int i = 0; i < 4; ++i) Play(true);
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 1);
}

TEST_F(FoodTruckTest, WinningEveryLevelEndsTheRunAndItsEndGrantsTheRewardOnce) {
  std::vector<std::string> completed;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_EventComplete>(
      this,
      [&completed](const ExtraMap_EventComplete& e) { completed.push_back(e.Name + (e.IsFinal ? " final" : "")); });
  for (int i = 0; i < 4; ++i) Play(true);
  EXPECT_EQ(completed, std::vector<std::string>{"Truck final"});
  EventManager::Unsubscribe<ExtraMap_EventComplete>(token);
  EXPECT_FALSE(Truck().IsEventActive());
  EXPECT_TRUE(Saved().WinEvents.Contains("Truck"));
  EXPECT_FALSE(Saved().SavedProgress.Contains("Truck"));
  ASSERT_TRUE(Truck().IsLastEventCompleted());
  const int spoons = Spoons();
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons + 5);
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons + 5);
  // A won run never comes back.
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive());
}

// A run without reset keeps its level over an interrupted play, but not the mark of a level being played.
TEST_F(FoodTruckTest, ALevelPlayedWhenTheAppStopsDoesNotKeepTheRunForEver) {
  ASSERT_NO_FATAL_FAILURE(MoveOnToSlow());
  Play(true);
  Truck().OpenMap("NewYork");
  Truck().GoToLevel(Truck().CurLevelId(), {});
  ASSERT_TRUE(Saved().LevelStarted);
  RunFrames(2);
  // While it is played, the timer waits for its result, and reads nothing left rather than a time gone by.
  std::vector<TimeDelta> told;
  const ListenerToken timers = EventManager::Subscribe<ExtraMap_TimerChange>(
      this, [&told](const ExtraMap_TimerChange& e) { told.push_back(e.Timer); });
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EventManager::Unsubscribe<ExtraMap_TimerChange>(timers);
  EXPECT_TRUE(Truck().IsEventActive());
  ASSERT_FALSE(told.empty());
  EXPECT_EQ(told.back(), TimeDelta());

  RestartCooking();
  Begin();
  EXPECT_FALSE(Saved().LevelStarted);
  EXPECT_FALSE(Truck().IsEventActive());
  EXPECT_TRUE(Saved().LoseEvents.Contains("Slow"));
  EXPECT_EQ(Saved().SavedProgress.GetOr("Slow"), 1);
}

TEST_F(FoodTruckTest, TheRunsChefAndDishComeFromTheContentServerAndItsNoticeWaitsForThem) {
  EXPECT_TRUE(Truck().CanShowNotice());
  for (int frame = 0; frame < 120 && Truck().IsImagesDownloading(); ++frame) RunFrames(1);
  const Sprite chef = Truck().GetDownloadedImage(FoodTruckImage::Chef);
  ASSERT_TRUE(chef);
  ASSERT_TRUE(Truck().GetDownloadedImage(FoodTruckImage::Dish));
  EXPECT_NE(chef, Truck().GetDownloadedImage(FoodTruckImage::Dish));
  EXPECT_TRUE(Truck().CanShowNotice());
}

TEST_F(FoodTruckTest, TheRecordReadsBackAsItWasSaved) {
  Play(true);
  Truck().ApplyEventAppear();
  const XmlDocument document;
  const XmlNode node = document.CreateRoot();
  Truck().Save(node);
  ExtraMap::State read;
  read.Load(node);
  EXPECT_TRUE(read.Active && read.Appeared && read.EverAppeared);
  EXPECT_EQ(read.CurLevelId, Truck().CurLevelId());
  EXPECT_EQ(read.CurEventName, "Truck");
  EXPECT_EQ(read.MaxCompletedLevel, 0);
  EXPECT_EQ(read.Timer.DeltaTime.Hours(), 48.f);
}

/// A pass open to everyone, whose truck runs bring 30 points.
constexpr const char* PassConfig = R"xml(<root><common/>
  <drop_types><event_drop name="FoodTruck" points="30"/></drop_types>
  <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="4320">
    <reward_point value="10"><reward_type><reward real="2"/></reward_type></reward_point>
  </event>
</root>)xml";

class FoodTruckPassTest : public FoodTruckTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/BattlePassConfig.xml", PassConfig);
    FoodTruckTest::SetUp();
  }
};

// The prize window counts the pass's points that the run brings among its prize.
TEST_F(FoodTruckPassTest, ThePrizeWindowShowsThePassPointsTheRunBrings) {
  ASSERT_TRUE(Controller_Battle_Pass::Instance()->IsEventActive());
  Truck().OpenMap("NewYork");
  EventMapWindows::ShowPrize(LevelType::ExtraMap);
  RunFrames(90);
  const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(shown && shown->IsVisible());
  const Ref<Window_Event_Prize> window = shown->GetComponent<Window_Event_Prize>();
  ASSERT_TRUE(window);
  std::vector<std::string> icons;
  for (const Ref<RewardItem>& item : window->Rewards->GetComponentsInChildren<RewardItem>())
    if (item->GetObject().IsActiveInHierarchy()) {
      std::string line = std::string(item->Icon->GetSprite().ShortName());
      for (const Ref<Text>& text : item->GetObject().GetComponentsInChildren<Text>())
        if (text->GetObject().IsActiveInHierarchy()) line += " " + text->GetText();
      icons.push_back(line);
    }
  EXPECT_EQ(icons, (std::vector<std::string>{"crown 30", "Immortality 30m", "Freeze 1", "gem 5"}));
}

// The truck's prize window shows its road: the levels won, and the one to play now.
TEST_F(FoodTruckTest, ThePrizeWindowShowsWhereTheRunStands) {
  Play(true);
  Truck().OpenMap("NewYork");
  EventMapWindows::ShowPrize(LevelType::ExtraMap);
  RunFrames(90);
  const Ref<Content_Event_Prize_Food_Truck> road = FindComponent<Content_Event_Prize_Food_Truck>();
  ASSERT_TRUE(road && road->GetObject().IsActiveInHierarchy());
  const auto alpha = [](const Ref<Image>& image) { return image->GetComponent<CanvasGroup>()->Alpha(); };
  const std::vector<Ref<Setup_Event_Level>>& marks = road->Progress->LevelSetups;
  ASSERT_GE(marks.size(), 2u);
  EXPECT_EQ(alpha(marks[0]->Complete), 1) << "won";
  EXPECT_EQ(alpha(marks[1]->Complete), 0);
  EXPECT_EQ(alpha(marks[1]->Unlock), 1) << "to play now";
}

// A run that ends while its prize window stands takes the window with it.
TEST_F(FoodTruckTest, ThePrizeWindowClosesWithItsRun) {
  Truck().OpenMap("NewYork");
  EventMapWindows::ShowPrize(LevelType::ExtraMap);
  RunFrames(90);
  const Ref<Controller_Window> shown = Manager_Window::Instance().CurrentWindow();
  ASSERT_TRUE(shown && shown->IsVisible() && shown->GetComponent<Window_Event_Prize>());
  Truck().EndEvent();
  RunFrames(60);
  TakeErrors();
  EXPECT_FALSE(shown && shown->IsVisible());
}

/// "Special" has no start of its own and takes the place of whichever run falls due, unless that one is forced.
const std::string OverrideConfig = Format(R"xml(<root><events>
  <event name="Special" region="(NewYork,0)" duration="48" override="true"><reward real="1"/></event>
  <event name="First" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"><reward real="1"/></event>
  <event name="Forced" region="(NewYork,0)" start="2027-01-10 10-00" duration="48" force="true"><reward real="1"/></event>
  <event name="Third" region="(NewYork,0)" start="2027-01-16 10-00" duration="48"><reward real="1"/></event>
</events><cities><city name="NewYork"><region>{0}{0}</region></city></cities></root>)xml",
                                          Level);

class FoodTruckOverrideTest : public FoodTruckTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraMapConfig.xml", OverrideConfig);
    StartCooking();
    Begin();
  }
  /// Closes the running run unplayed and moves on to the next window.
  static void EndAndSkipDays(int days) {
    Truck().EndEvent();
    Truck().ApplyEventEnd();
    Skip(TimeSpan::FromDays(days));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
};

TEST_F(FoodTruckOverrideTest, AnOverrideRunTakesTheDueRunsPlaceButNeverAForcedOne) {
  const int64_t firstStart = DateTime(2027, 1, 4, 10, 0, 0).ToUnixSeconds();
  ASSERT_EQ(Truck().CurEventName(), "Special");
  EXPECT_EQ(Saved().CurEventStart, firstStart);  // with the replaced run's window
  EXPECT_EQ(Saved().WinEvents.GetOr("First"), firstStart);
  RunFrames(2);
  EXPECT_EQ(Saved().CurEventStart, firstStart);  // and keeps it

  // Ended untouched, it is lost, and may stand in again; a forced run is not replaced.
  EndAndSkipDays(6);
  EXPECT_TRUE(Saved().LoseEvents.Contains("Special"));
  EXPECT_EQ(Truck().CurEventName(), "Forced");
  EndAndSkipDays(6);
  EXPECT_EQ(Truck().CurEventName(), "Special");
  EXPECT_TRUE(Saved().WinEvents.Contains("Third"));

  // Once a level of it was played, its end counts it won, and it stands in no more.
  Play(true);
  EndAndSkipDays(0);
  EXPECT_TRUE(Saved().WinEvents.Contains("Special"));
}

/// "Short" runs two hours from 10:00.
const std::string ShortConfig = Format(R"xml(<root><events>
  <event name="Short" region="(NewYork,0)" start="2027-01-04 10-00" duration="2"><reward real="1"/></event>
</events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                                       Level);

class FoodTruckWindowTest : public FoodTruckTest {
 protected:
  void SetUp() override {
    Clock::Set(DateTime(2027, 1, 4, 9, 58));
    AddFile("Configs/Events/ExtraMapConfig.xml", ShortConfig);
    StartCooking();
    Begin();
  }
  static void SkipTo(DateTime time) { Skip(time - EventMaps::ServerTime()); }
};

// The window is open strictly after its start and strictly before its end.
TEST_F(FoodTruckWindowTest, ARunIsNotFoundAtTheVeryStartOfItsWindowNorAtItsEnd) {
  ASSERT_FALSE(Truck().IsEventActive());
  SkipTo(DateTime(2027, 1, 4, 10, 0));
  EXPECT_EQ(Truck().GetCurrentOrAvailableEventName(), "");
  RunFrames(2);
  ASSERT_TRUE(Truck().IsEventActive()) << "the first update past 10:00";
  EXPECT_EQ(Saved().CurEventStart, DateTime(2027, 1, 4, 10, 0).ToUnixSeconds());

  Truck().ResetEvents();
  ASSERT_FALSE(Truck().IsEventActive());
  SkipTo(DateTime(2027, 1, 4, 12, 0));
  EXPECT_EQ(Truck().GetCurrentOrAvailableEventName(), "");
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive());
}

/// "Local" runs two hours from 10:00 on the player's clock.
const std::string LocalConfig = Format(R"xml(<root><events>
  <event name="Local" region="(NewYork,0)" start="2027-01-04 10-00" duration="2" local_time="true"><reward real="1"/></event>
</events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                                       Level);

class FoodTruckLocalTest : public FoodTruckWindowTest {
 protected:
  void SetUp() override {
    Clock::Set(DateTime(2027, 1, 4, 9, 58));
    Clock::SetUtcOffset(TimeSpan::FromHours(-3));
    AddFile("Configs/Events/ExtraMapConfig.xml", LocalConfig);
    StartCooking();
    Begin();
  }
};

// A local run is found on the server's clock but must also hold the player's: while the player's zone is further
// behind the server than the run is long, it never starts.
TEST_F(FoodTruckLocalTest, ALocalRunNeedsItsWindowOnBothClocks) {
  SkipTo(DateTime(2027, 1, 4, 10, 30));
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive());
  Clock::SetUtcOffset(TimeSpan::FromHours(1));
  RunFrames(2);
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_TRUE(Saved().CurEventLocal && Saved().Timer.UseTimeZone);
  SkipTo(DateTime(2027, 1, 4, 11, 1));
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive()) << "its timer runs on the player's clock, which is at 12:01";
}

}  // namespace
