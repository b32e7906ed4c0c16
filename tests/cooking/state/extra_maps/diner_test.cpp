#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <algorithm>

#include <ostream>
#include <string>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/kitchen/ui/lose_window.h"
#include "cooking/map/cheats.h"
#include "cooking/map/content_extra_level.h"
#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/event_maps/event_map_widgets.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/map/extra_content_map_views.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/play_window/play_window_content.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/social/rating_list.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/window_events/event_window_contents.h"
#include "cooking/ui/window_events/window_event_start.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/vector_clip.h"
#include "engine/content/content_files.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "ids/notice_message_types.h"
#include "ids/reward_type.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"

namespace {

std::string Levels(int count) {
  std::string levels;
  for (int i = 0; i < count; ++i)
    levels += "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";
  return levels;
}

/// Eight levels, with steps at 3 and 6.
const std::string Config = Format(R"xml(<root><events>
  <event cfg_ver="3" name="Diner_1" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"><steps>
    <step level_count="3"><reward real="2"/></step>
    <step level_count="6"><reward real="5"/></step>
  </steps></event>
  <event cfg_ver="3" name="Diner_2" region="(NewYork,0)" start="2027-01-08 10-00" duration="48"><steps>
    <step level_count="3"><reward real="2"/></step>
  </steps></event>
</events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                                  Levels(8));

class DinerTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/DinerConfig.xml", Config);
    StartCooking();
    ReadConfigAndOpenMap();
  }
  /// Reads the configs as a started game would, then lets a minute pass and opens the map.
  void ReadConfigAndOpenMap() {
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Diner().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  static Controller_Diner& Diner() { return *Controller_Diner::Instance(); }
  static void Play(bool win) {
    Diner().ApplyFinishLevel({Diner().CurLevelId(), 0}, {}, win, false);
    Diner().ResetLevelState();
  }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  /// What the map's progress views hear of steps and ends: the name, and a "!" for the last step.
  void HearCompletions() {
    _listener = EventManager::Subscribe<ExtraMap_EventComplete>(this, [this](const ExtraMap_EventComplete& e) {
      _completions += (_completions.empty() ? "" : " ") + ("[" + e.Name + "]") + (e.IsFinal ? "!" : "");
    });
  }
  void TearDown() override { EventManager::Unsubscribe<ExtraMap_EventComplete>(_listener); }

  ListenerToken _listener;
  std::string _completions;
};

/// Two runs in two diners of their own, each with its entry view in its own start-window bundle.
class DinerEntryTest : public DinerTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/DinerConfig.xml", Format(R"xml(<root><events>
  <event cfg_ver="3" name="Diner_1" custom_name="Blue" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"><steps>
    <step level_count="3"><reward real="2"/></step></steps></event>
  <event cfg_ver="3" name="Diner_2" custom_name="Red" region="(NewYork,0)" start="2027-01-08 10-00" duration="48"><steps>
    <step level_count="3"><reward real="2"/></step></steps></event>
</events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                                                     Levels(8)));
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    for (const char* diner : {"blue", "red"}) {
      const std::string bundle = Format("windows_start_diner_{0}", diner);
      defs.insert(defs.find("<bundles>") + 9, Format("<bundle name='{0}' tag='startup'/>", bundle));
      AddFile(Format("test/{0}/bundle.xml", bundle), Format("<Bundle name='{0}'/>", bundle));
    }
    SetDefs(defs);
    for (const char* diner : {"Blue", "Red"}) {
      AddFile(Format("test/windows_start_diner_{0}/CityMapUIContent_Diner_{1}.xml", Strings::ToLower(diner), diner),
              Format(R"(<Object name='{0}Entry'><Content_Extra_Content_Map View='@View' Position='5 6 0'/>
                 <Object name='View'><View_Extra_Map Animation='@Go:Activate_Animated'/>
                   <Object name='Go' active='false'><Activate_Animated/></Object></Object></Object>)",
                     diner));
    }
    StartCooking();
    ReadConfigAndOpenMap();
  }
  /// The names of the entry's shown children.
  static std::string Shown(const Ref<SceneObject>& entry) {
    std::string names;
    for (const Ref<Transform>& child : entry->GetTransform().Children()) {
      if (child->GetObject().IsActiveSelf()) names += (names.empty() ? "" : " ") + child->GetObject().Name();
    }
    return names;
  }
};

// The entry wears the running diner's own view; when the run moves to another diner, that diner's view replaces it.
TEST_F(DinerEntryTest, TheEntryWearsTheRunningDinersViewAndChangesWithTheDiner) {
  const Ref<SceneObject> entry = Spawn(R"(<Object name="Entry">
    <Container_Extra_Content_Map LevelType="Diner" Default="@Plain:View_Extra_Map"/>
    <Object name="Plain"><View_Extra_Map Animation="@Go:Activate_Animated"/>
      <Object name="Go" active="false"><Activate_Animated/></Object></Object></Object>)");
  const auto settle = [&](const char* wanted) {
    for (int frame = 0; frame < 300 && Shown(entry).find(wanted) == std::string::npos; ++frame) RunFrames(1);
  };
  ASSERT_EQ(Diner().DinerName(), "Diner_Blue");
  settle("BlueEntry");
  EXPECT_EQ(Shown(entry), "BlueEntry") << "the diner's own view, and not the plain one";
  EXPECT_EQ(entry->GetTransform().Find("BlueEntry/View")->AnchoredPosition(), Vector2(5, 6))
      << "where the content says";
  // The blue run ends and is closed; the red one begins in its own window.
  Skip(TimeSpan::FromHours(97));
  RunFrames(2);
  Diner().ApplyEventEnd();
  RunFrames(2);
  ASSERT_TRUE(Diner().IsEventActive());
  ASSERT_EQ(Diner().DinerName(), "Diner_Red");
  settle("RedEntry");
  EXPECT_EQ(Shown(entry), "RedEntry") << "the blue diner's view went with its run";
  TakeErrors();
}

TEST_F(DinerTest, TheReportsNameTheRunThatCoversNowAndTheRestaurantByItsOwnIndex) {
  ASSERT_TRUE(Diner().IsEventActive());
  const std::optional<JsonValue> data = Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Diner);
  ASSERT_TRUE(data && data->contains("diner"));
  const JsonValue& diner = (*data)["diner"];
  EXPECT_EQ(diner["global_event"], "Diner_1") << "the later run has not begun";
  EXPECT_EQ(diner["user_event"], Diner().CurEventName());
  EXPECT_EQ(diner["city"], "NewYork");
  EXPECT_EQ(diner["restaurant"], 0) << "a number, not plus one";
  EXPECT_EQ(diner["total_levels"], Diner().CurEventInfo()->Steps.back().LevelCount);
}

/// Two runs that both cover the start, the second begun half an hour after the first: the loader says so, and keeps
/// both.
class OverlappingDinerTest : public DinerTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/DinerConfig.xml", Format(R"xml(<root><events>
  <event cfg_ver="3" name="Diner_Early" region="(NewYork,0)" start="2027-01-04 09-00" duration="48"><steps>
    <step level_count="3"><reward real="2"/></step></steps></event>
  <event cfg_ver="3" name="Diner_Late" region="(NewYork,0)" start="2027-01-04 09-30" duration="48"><steps>
    <step level_count="3"><reward real="2"/></step></steps></event>
</events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                                                     Levels(8)));
    StartCooking();
    ReadConfigAndOpenMap();
  }
};

TEST_F(OverlappingDinerTest, OfTwoRunsThatCoverNowTheReportsNameTheLaterOne) {
  ASSERT_TRUE(Diner().IsEventActive());
  const std::optional<JsonValue> data = Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Diner);
  ASSERT_TRUE(data && data->contains("diner"));
  EXPECT_EQ((*data)["diner"]["global_event"], "Diner_Late");
  TakeErrors();
}

TEST_F(DinerTest, AReachedStepIsGrantedAtTheNextOpenAndStaysUntilCollected) {
  ASSERT_TRUE(Diner().IsEventActive());
  EXPECT_EQ(Diner().TotalLevels(), 8);
  Play(true);
  Play(false);  // costs nothing
  EXPECT_EQ(Diner().CurProgressLevel(), 1);
  Play(true);
  Play(true);
  const int spoons = Spoons();
  EXPECT_EQ(Spoons(), spoons);  // not before the map opens
  // The chests hear of the step's reward before it is added.
  std::vector<int> toldWith;
  const ListenerToken told = EventManager::Subscribe<ExtraMap_ApplyReward>(
      this, [&](const ExtraMap_ApplyReward& e) { toldWith = {e.Reward.Price.Real, Spoons()}; });
  EventManager::Fire(Map_Open{});
  EventManager::Unsubscribe<ExtraMap_ApplyReward>(told);
  EXPECT_EQ(toldWith, (std::vector{2, spoons}));
  EXPECT_EQ(Spoons(), spoons + 2);
  EXPECT_EQ(Diner().UncollectedReward().Price.Real, 2);
  const auto prizeReports = [] {
    return std::ranges::count_if(Controller_Statistics::Instance()->RecentEvents(), [](const auto& e) {
      return e.Details2 == "premium_currency_collect" && e.Details3 == "Diner_1";
    });
  };
  EXPECT_EQ(prizeReports(), 1) << "the spoons won are reported under the run's name";
  EventManager::Fire(Map_Open{});  // shown again, not granted again
  EXPECT_EQ(Spoons(), spoons + 2);
  EXPECT_EQ(Diner().GetLastRewardLevel(), 0);
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EXPECT_TRUE(Diner().UncollectedReward().IsEmpty());
  EXPECT_TRUE(Diner().IsEventActive());
}

TEST_F(DinerTest, AnEarlierLevelWonLeavesTheRoadWhereItIs) {
  for (int i = 0; i < 4; ++i) Play(true);
  Diner().ApplyFinishLevel({LevelId(RegionId("NewYork", 0), 1, LevelType::Diner), 0}, {}, true, false);
  EXPECT_EQ(Diner().CurProgressLevel(), 4);
  // The map's levels: the won ones done, the next one open, the rest locked.
  const auto state = [](int index) {
    return Diner().GetLevelProgressState(LevelId(RegionId("NewYork", 0), index, LevelType::Diner));
  };
  EXPECT_EQ((std::vector{state(3), state(4), state(5)}),
            (std::vector{LevelProgressState::Completed, LevelProgressState::UnLocked, LevelProgressState::Locked}));
}

// The win window shows the level's card ingredient everywhere but in the diner.
TEST_F(DinerTest, TheDinersWinWindowShowsNoCardIngredient) {
  Controller_Level& level = *Controller_Level::Instance();
  level.SetDebugCurSubLevelId({LevelId(RegionId("NewYork", 0), 1, LevelType::Diner), 0});
  ASSERT_TRUE(level.IsLevelActive());
  EXPECT_FALSE(Controller_Chef_Card::Instance()->IsCollectLevelRewardAllowed());
  level.SetDebugCurSubLevelId({LevelId("NewYork", 0, 1), 0});
  EXPECT_TRUE(Controller_Chef_Card::Instance()->IsCollectLevelRewardAllowed());
  TakeErrors();
}

TEST_F(DinerTest, AStepReachedBeforeTheTimerEndsIsGrantedByTheEndWindow) {
  HearCompletions();
  for (int i = 0; i < 4; ++i) Play(true);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Diner().IsEventActive());
  // A level was played, so it counts as won, and its road stays for a later run.
  EXPECT_TRUE(Diner().IsWinnedEvent("Diner_1"));
  EXPECT_TRUE(Diner().NeedToEndLastEvent());
  EXPECT_TRUE(Diner().HasUnrewardedSteps());
  // The next map or the lobby closes it, or no later run could start.
  const int spoons = Spoons();
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Spoons(), spoons + 2);
  EXPECT_FALSE(Diner().NeedToEndLastEvent());
  // The end comes first; the step owed after it belongs to no running event any more.
  EXPECT_EQ(_completions, "[Diner_1] []");
  Skip(TimeSpan::FromHours(48));
  RunFrames(2);
  EXPECT_TRUE(Diner().IsEventActive());
  EXPECT_EQ(Diner().CurEventName(), "Diner_2");
}

// A testers' jump along the road counts the steps it passes as granted. A run that ended waits to be closed before a
// later one starts.
TEST_F(DinerTest, ATestersJumpCountsTheStepsPassedAndAnEndedRunHoldsBackTheNext) {
  Diner().DebugSetLevel(3);
  EXPECT_EQ(Diner().GetLastRewardLevel(), -1) << "the step at 3 is reached, not passed";
  Diner().DebugSetLevel(4);
  EXPECT_EQ(Diner().GetLastRewardLevel(), 0);
  EXPECT_EQ(Diner().CurProgressLevel(), 4);
  EXPECT_FALSE(Diner().IsCarsMoved()) << "the car of the level reached drives in again";
  // The level cheat moves the diner there the same way, its map open or not.
  Configs::Current().EnableDebugGUI = true;
  Cheats::TryCompleteLevel(LevelId(RegionId("NewYork", 0), 6, LevelType::Diner));
  Configs::Current().EnableDebugGUI = false;
  EXPECT_EQ(Diner().CurProgressLevel(), 6);
  Diner().DebugSetLevel(4);

  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_TRUE(Diner().NeedToEndLastEvent());
  Skip(TimeSpan::FromHours(48));
  RunFrames(2);
  EXPECT_FALSE(Diner().IsEventActive()) << "the next run's window is open, but the last run is not closed";
  Diner().ApplyEventEnd();
  RunFrames(2);
  EXPECT_TRUE(Diner().IsEventActive());
  EXPECT_EQ(Diner().CurEventName(), "Diner_2");
}

TEST_F(DinerTest, CollectingTheLastStepEndsTheRun) {
  HearCompletions();
  // The chests and the chef card hear of each step as it is paid: the chests by the step's kind, the card by its index.
  std::string told;
  const ListenerToken chests =
      EventManager::Subscribe<ChestsTicketEventCompleteReward>(this, [&told](const ChestsTicketEventCompleteReward& e) {
        told += Format("{0} {1} {2}; ", EnumName(e.Type), e.RewardLevel, e.Reward.Price.Real);
      });
  const ListenerToken card =
      EventManager::Subscribe<ChefCardEventStepCompleteReward>(this, [&told](const ChefCardEventStepCompleteReward& e) {
        told += Format("card {0} {1} {2}; ", e.EventName, e.RewardLevel, EnumName(e.Type));
      });
  for (int i = 0; i < 8; ++i) Play(true);
  EventManager::Fire(Map_Open{});
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Diner().GetLastRewardLevel(), 1);
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EXPECT_FALSE(Diner().IsEventActive());
  EXPECT_TRUE(Diner().IsWinnedEvent("Diner_1"));
  EXPECT_FALSE(Diner().NeedToEndLastEvent());
  EXPECT_EQ(_completions, "[Diner_1] [Diner_1]!") << "only the last step is final";
  EventManager::Unsubscribe<ChestsTicketEventCompleteReward>(chests);
  EventManager::Unsubscribe<ChefCardEventStepCompleteReward>(card);
  EXPECT_EQ(told, "card Diner_1 0 Diner; DinerIntermediate -1 2; card Diner_1 1 Diner; DinerFinish -1 5; ");
}

// A level's boosters are used up whatever its result, and a loss leaves the road where it is.
TEST_F(DinerTest, ALevelsBoostersAreUsedUpWonOrLost) {
  Controller_Boosters& boosters = *Controller_Boosters::Instance();
  boosters.AddBooster(BoosterName::Freeze, 3);
  const int stock = boosters.GetBoosterCount(BoosterName::Freeze);
  const std::vector<BoosterName> used{BoosterName::Freeze};
  Diner().ApplyFinishLevel({Diner().CurLevelId(), 0}, used, false, false);
  EXPECT_EQ(Diner().CurProgressLevel(), 0);
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Freeze), stock - 1);
  Diner().ApplyFinishLevel({Diner().CurLevelId(), 0}, used, true, false);
  EXPECT_EQ(Diner().CurProgressLevel(), 1);
  EXPECT_EQ(boosters.GetBoosterCount(BoosterName::Freeze), stock - 2);
}

/// Levels won and lost before the timer runs out; whether the run then counts as won; the progress it keeps for a
/// later run of its name (-1 for none).
struct DinerTimeout {
  int Wins;
  int Losses;
  bool Won;
  int Kept;
};

void PrintTo(const DinerTimeout& row, std::ostream* out) { *out << row.Wins << " won, " << row.Losses << " lost"; }

class DinerTimeoutTest : public DinerTest, public testing::WithParamInterface<DinerTimeout> {};

// A run that runs out counts as won once any level of it was played, lost otherwise; an unfinished road is kept.
TEST_P(DinerTimeoutTest, ARunThatRunsOutIsWonOnceALevelWasPlayedAndKeepsAnUnfinishedRoad) {
  const DinerTimeout& row = GetParam();
  for (int i = 0; i < row.Wins; ++i) Play(true);
  for (int i = 0; i < row.Losses; ++i) Play(false);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Diner().IsEventActive());
  EXPECT_EQ(Diner().IsWinnedEvent("Diner_1"), row.Won);
  EXPECT_EQ(Diner().IsLosedEvent("Diner_1"), !row.Won);
  const SteppedMap::Node_Saved_Progress* kept = Diner().SavedState().SavedProgress.Find("Diner_1");
  EXPECT_EQ(kept ? kept->Progress : -1, row.Kept);
}

INSTANTIATE_TEST_SUITE_P(Roads, DinerTimeoutTest,
                         testing::Values(DinerTimeout{0, 0, false, 0}, DinerTimeout{0, 1, true, 0},
                                         DinerTimeout{4, 0, true, 4}, DinerTimeout{8, 0, true, -1}));

// A level that the app stopped in is forgotten: it costs nothing, and the timer no longer waits for it.
TEST_F(DinerTest, ALevelTheAppStoppedInCostsNothingAndTheRunStillEndsOnTime) {
  Play(true);
  Play(true);
  Diner().StartMap("NewYork");
  Diner().GoToLevel(Diner().CurLevelId(), {});
  RunFrames(2);
  ASSERT_TRUE(Diner().SavedState().LevelStarted);
  RestartCooking(TimeSpan::FromHours(49));
  Diner().TryRefreshConfig();
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  EXPECT_FALSE(Diner().SavedState().LevelStarted);
  EXPECT_FALSE(Diner().IsEventActive());
  EXPECT_TRUE(Diner().IsWinnedEvent("Diner_1"));
  ASSERT_TRUE(Diner().SavedState().SavedProgress.Find("Diner_1"));
  EXPECT_EQ(Diner().SavedState().SavedProgress.Find("Diner_1")->Progress, 2);
  TakeErrors();
}

// Whether the step shown was the last is not kept: after a restart its collection leaves the run open, and the next
// reward collected closes it.
TEST_F(DinerTest, AfterARestartTheNextRewardCollectedClosesAFinishedRun) {
  for (int i = 0; i < 8; ++i) Play(true);
  EventManager::Fire(Map_Open{});
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EventManager::Fire(Map_Open{});
  ASSERT_EQ(Diner().GetLastRewardLevel(), 1);
  RunFrames(2);
  RestartCooking();
  Diner().TryRefreshConfig();
  ASSERT_FALSE(Diner().UncollectedReward().IsEmpty());
  const int spoons = Spoons();
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  EXPECT_EQ(Spoons(), spoons) << "shown again, not granted again";
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EXPECT_TRUE(Diner().UncollectedReward().IsEmpty());
  EXPECT_TRUE(Diner().IsEventActive());
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EXPECT_FALSE(Diner().IsEventActive());
  EXPECT_TRUE(Diner().IsWinnedEvent("Diner_1"));
  EXPECT_FALSE(Diner().NeedToEndLastEvent());
  TakeErrors();
}

// An ended run whose name the config no longer lists is dropped, so that it cannot hold back the next one.
TEST_F(DinerTest, AnEndedRunThatLeftTheConfigNoLongerHoldsBackTheNext) {
  Play(true);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_TRUE(Diner().NeedToEndLastEvent());
  AddFile("Configs/Events/DinerConfig.xml", Strings::Replace(Config, "Diner_1", "Diner_0"));
  Context_Cooking::Instance().ConfigsLoader->Unload<DinerConfig>();
  Diner().TryRefreshConfig();
  ASSERT_FALSE(Diner().GetEventInfo("Diner_1"));
  RunFrames(2);
  EXPECT_FALSE(Diner().NeedToEndLastEvent());
  EXPECT_TRUE(Diner().SavedState().LastEventEnd);
  EXPECT_TRUE(Diner().LastEventName().empty());
}

TEST_F(DinerTest, StepsAreFoundByTheirCountAndLeavingOffTheMapOnlySaysSo) {
  ASSERT_NE(Diner().Step(6), nullptr);
  EXPECT_EQ(Diner().Step(6)->Reward.Price.Real, 5);
  EXPECT_EQ(Diner().Step(4), nullptr);
  ASSERT_FALSE(Diner().IsMapActive());
  EXPECT_NO_THROW(Diner().GoToStartUp());
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Diner: Controller_Diner. GoToStartUp. Map isn't started!"});
}

TEST_F(DinerTest, ADinersLevelNumberEndsWithItsCountOfLevels) {
  EXPECT_EQ(LevelId("Paris", 0, 2, LevelType::Diner).MaxLevelEnding(), "/8") << "the diner has eight levels";
  EXPECT_EQ(LevelId("Paris", 0, 2, LevelType::ExtraContent).MaxLevelEnding(), "");
  EXPECT_EQ(LevelId("Paris", 0, 2).MaxLevelEnding(), "");
}

// The run's prize page opens on its map's first start only. On the map a second start only says so, and the notice
// of a lost event level leads back to the town.
TEST_F(DinerTest, OnItsMapASecondStartOnlySaysSoAndALossNoticeLeadsBackToTheTown) {
  const auto prizeShown = [] {
    const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Event_Prize);
    return window && window->IsVisible();
  };
  Diner().StartMap("NewYork");
  RunSeconds(2);
  EXPECT_TRUE(prizeShown());
  EXPECT_TRUE(Diner().IsEventAppeared());
  EXPECT_NO_THROW(Diner().StartMap("NewYork"));
  EXPECT_THAT(TakeErrors(), testing::Contains("Navigation: Controller_Diner.StartMap: Map is already started!"));
  EventManager::Fire(Window_Notice_Action{NoticeMessageTypes::large_ft_lose, true});
  EXPECT_TRUE(Diner().IsMapActive()) << "another map's notice";
  EventManager::Fire(Window_Notice_Action{NoticeMessageTypes::extra_content_lose, true});
  EXPECT_FALSE(Diner().IsMapActive());
  RunSeconds(3);
  ASSERT_TRUE(MapHandler::Active());
  EXPECT_EQ(MapHandler::Active()->LevelType(), LevelType::Normal);
  Diner().StartMap("NewYork");
  RunSeconds(2);
  EXPECT_FALSE(prizeShown()) << "once a run";
  TakeErrors();
}

// A run whose start the config moves past now is dropped at once, with no end to show and no history, so that it
// starts again in its new window.
TEST_F(DinerTest, ARunWhoseStartMovesLaterIsDroppedAndStartsAgainInItsNewWindow) {
  Play(true);
  AddFile("Configs/Events/DinerConfig.xml", Strings::Replace(Config, "2027-01-04 10-00", "2027-01-04 12-00"));
  Context_Cooking::Instance().ConfigsLoader->Unload<DinerConfig>();
  Diner().TryRefreshConfig();
  RunFrames(2);
  EXPECT_FALSE(Diner().IsEventActive());
  EXPECT_FALSE(Diner().NeedToEndLastEvent());
  EXPECT_FALSE(Diner().IsEndedEvent("Diner_1"));
  Skip(TimeSpan::FromHours(2));
  RunFrames(2);
  ASSERT_TRUE(Diner().IsEventActive());
  EXPECT_EQ(Diner().CurEventName(), "Diner_1");
}

// A road point shows the gift of the step placed at its count, in that step's box, and nothing where no step is.
TEST_F(DinerTest, TheRoadsRewardHintShowsOnlyAtAStep) {
  const Ref<SceneObject> hint = Spawn(R"(<Object name="Hint" sprite="event_maps/gift" size="90 90">
    <Hint_Diner_Reward><LevelBoxes><Item level="6" BoxSprite="renovation/gift_box_teal"/></LevelBoxes></Hint_Diner_Reward>
    <Button/><Object name="Preview" use="cooking/rewards/hint"/></Object>)");
  const Ref<Hint_Diner_Reward> reward = hint->GetComponent<Hint_Diner_Reward>();
  EXPECT_FALSE(hint->IsActiveSelf());
  reward->Setup(6);
  EXPECT_TRUE(hint->IsActiveSelf());
  EXPECT_EQ(reward->GetRewardStepIndex(6), 1);
  EXPECT_EQ(hint->GetComponent<Image>()->GetSprite(), Sprite::Find("renovation/gift_box_teal"));
  reward->Setup(4);
  EXPECT_FALSE(hint->IsActiveSelf());
  EXPECT_TRUE(TakeErrors().empty());
}

// A hint short of its parts says which one it lacks: without its preview it hides, without its image it stays as it
// was; the button and the boxes are only missed.
TEST_F(DinerTest, ARewardHintShortOfItsPartsSaysWhichAndDegrades) {
  const auto logged = [this](const char* text) {
    const std::vector<std::string> errors = TakeErrors();
    return std::ranges::any_of(errors, [&](const std::string& e) { return e.find(text) != std::string::npos; });
  };
  const Ref<SceneObject> bare = Spawn(R"(<Object name="Bare"><Hint_Diner_Reward/></Object>)");
  bare->SetActive(true);
  bare->GetComponent<Hint_Diner_Reward>()->Setup(6);
  EXPECT_FALSE(bare->IsActiveSelf());
  EXPECT_TRUE(logged("Hint_Diner_Reward: Cannot find Preview_Reward_Items."));

  const Ref<SceneObject> plain =
      Spawn(R"(<Object name="Plain"><Hint_Diner_Reward/><Object name="Preview" use="cooking/rewards/hint"/></Object>)");
  plain->GetComponent<Hint_Diner_Reward>()->Setup(6);
  EXPECT_FALSE(plain->IsActiveSelf()) << "without its image it stays hidden";
  const std::vector<std::string> errors = TakeErrors();
  for (const char* text :
       {"Hint_Diner_Reward: Cannot find attached Button.", "Hint_Diner_Reward: Level box list is null or empty.",
        "Hint_Diner_Reward: Cannot find attached Image."}) {
    EXPECT_TRUE(std::ranges::any_of(errors, [&](const std::string& e) { return e.find(text) != std::string::npos; }))
        << text;
  }
}

// The sign counts the levels served so far, and the door's arrow turns as its clip asks.
TEST_F(DinerTest, TheSignCountsTheLevelsServedAndTheArrowTurnsEachWay) {
  for (int i = 0; i < 2; ++i) Play(true);
  const auto counter = Spawn(R"(<Object><Image/><Counter_Image NumberSprites="event_maps/count_0 event_maps/count_1
    event_maps/count_2 event_maps/count_3"/><Counter_Diner_Image/></Object>)")
                           ->GetComponent<Counter_Image>();
  RunFrames(1);
  EXPECT_EQ(counter->Counter()->GetSprite(), counter->NumberSprites[Diner().CurProgressLevel()]);
  EXPECT_NE(Diner().CurProgressLevel(), 0);
  const Ref<SceneObject> arrow = Spawn(R"(<Object name="Arrow"><ArrowHint/></Object>)");
  for (const auto& [turn, angle] : {std::pair{"Up", 180.f}, {"Right", 90.f}, {"Left", -90.f}, {"Down", 0.f}}) {
    arrow->Call(turn);
    EXPECT_FLOAT_EQ(arrow->GetTransform().LocalAngle(), angle) << turn;
  }
}

// One box per step: the diner's last step reached picks its box, and a step past the boxes picks none.
TEST_F(DinerTest, TheGiftSelectorShowsTheBoxOfTheStepReached) {
  const Ref<SceneObject> holder = Spawn(R"(<Object name="Gifts">
    <Selector_Extra_Content_Gift Type="Diner" Gifts="@First:VectorClip"/>
    <Object name="First"><VectorClip Clips="cooking/map/renovation/gift"/><Object name="Box"/><Object name="Lid"/></Object>
  </Object>)");
  const Ref<Selector_Extra_Content_Gift> selector = holder->GetComponent<Selector_Extra_Content_Gift>();
  const Ref<SceneObject> first = Get<SceneObject>("Gifts/First");
  EXPECT_FALSE(first->IsActiveSelf());
  EXPECT_FALSE(selector->SetupBox());  // no step reached yet
  for (int i = 0; i < 3; ++i) Play(true);
  EventManager::Fire(Map_Open{});
  ASSERT_EQ(Diner().GetLastRewardLevel(), 0);
  EXPECT_EQ(selector->SetupBox(), selector->Gifts[0]);
  EXPECT_TRUE(first->IsActiveSelf());
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  for (int i = 0; i < 3; ++i) Play(true);
  EventManager::Fire(Map_Open{});
  ASSERT_EQ(Diner().GetLastRewardLevel(), 1);
  EXPECT_FALSE(selector->SetupBox());
}

/// A queue of four slots (the last the car park's entrance), three parking places, and three car models.
const char* CarPark =
    R"(<Object name="Park"><Autopark_Diner MovePoints="@Slot_0:Image @Slot_1:Image @Slot_2:Image @Slot_3:Image"
    ParkedCars="@Place_0:Image @Place_1:Image @Place_2:Image"><Automobiles>
      <Item MovingSprite="event_maps/car_red" ParkedSprite="event_maps/parked_red"/>
      <Item MovingSprite="event_maps/car_blue" ParkedSprite="event_maps/parked_blue"/>
      <Item MovingSprite="event_maps/car_taxi" ParkedSprite="event_maps/parked_taxi"/></Automobiles></Autopark_Diner>
    <Object name="Slot_0" at="0 0"><Image/></Object><Object name="Slot_1" at="100 0"><Image/></Object>
    <Object name="Slot_2" at="200 0"><Image/></Object><Object name="Slot_3" at="300 0"><Image/></Object>
    <Object name="Place_0"><Image/></Object><Object name="Place_1"><Image/></Object><Object name="Place_2"><Image/></Object>
  </Object>)";

// Each slot holds the car of a level to come, the one before the entrance that of the level just won; each advances
// a slot, that one into the park. A level past the last car model has no car.
TEST_F(DinerTest, TheCarParkQueuesACarForEachLevelToComeAndParksTheWonOnes) {
  const auto park = Spawn(CarPark)->GetComponent<Autopark_Diner>();
  const auto shown = [&](const std::string& name) { return Get<SceneObject>(name)->IsActiveSelf(); };
  const auto x = [&](const std::string& name) { return Get<Transform>(name)->LocalPosition().x; };
  park->Setup(0);
  EXPECT_FALSE(shown("Place_0"));
  EXPECT_TRUE(shown("Slot_0"));   // level 2
  EXPECT_TRUE(shown("Slot_1"));   // level 1
  EXPECT_FALSE(shown("Slot_2"));  // no level was won yet
  EXPECT_FALSE(shown("Slot_3"));  // the entrance
  RunSeconds(2);
  EXPECT_EQ(x("Slot_0"), 100) << "every car moves up a slot";
  EXPECT_EQ(x("Slot_1"), 200);
  Spawn(CarPark)->GetComponent<Autopark_Diner>()->Setup(0);  // a second visit at the same level
  EXPECT_EQ(x("Slot_0"), 100) << "at once";

  Diner().CarsMoved(false);
  const auto later = Spawn(CarPark)->GetComponent<Autopark_Diner>();
  later->Setup(2);
  const auto& moving = [&](int slot) { return later->MovePoints[slot]; };
  EXPECT_FALSE(moving(0)->GetObject().IsActiveSelf()) << "level 4: past the last model";
  EXPECT_TRUE(moving(1)->GetObject().IsActiveSelf());
  EXPECT_EQ(moving(2)->GetSprite(), later->Automobiles[2].MovingSprite) << "level 2's car";
  EXPECT_TRUE(later->ParkedCars[1]->GetObject().IsActiveSelf());
  EXPECT_FALSE(later->ParkedCars[2]->GetObject().IsActiveSelf());
  RunSeconds(2);
  EXPECT_FALSE(moving(2)->GetObject().IsActiveSelf()) << "into the park";
}

// The reward's hint rides on the car of the level that reaches a step.
TEST_F(DinerTest, TheRewardHintRidesOnTheCarOfAStepsLevel) {
  std::string withHint = CarPark;
  withHint.replace(withHint.find("ParkedCars="), 0, "RewardHint=\"@Hint\" ");
  withHint.replace(withHint.rfind("</Object>"), 0, R"(<Object name="Hint" sprite="event_maps/gift" size="90 90">
      <Hint_Diner_Reward><LevelBoxes><Item level="6" BoxSprite="renovation/gift_box_teal"/></LevelBoxes>
      </Hint_Diner_Reward><Button/><Object name="Preview" use="cooking/rewards/hint"/></Object>)");
  Spawn(withHint)->GetComponent<Autopark_Diner>()->Setup(4);
  const Ref<Transform> hint = Get<Transform>("Hint");
  EXPECT_EQ(hint->Parent(), Get<Transform>("Slot_0")) << "slot 0 holds level 6's car";
  EXPECT_TRUE(hint->GetObject().IsActiveSelf());
  TakeErrors();
}

TEST_F(DinerTest, TheSignsCounterAndLightFollowTheirRules) {
  const auto counter =
      Spawn(R"(<Object><Image/><Counter_Image NumberSprites="event_maps/count_0 event_maps/count_1"/></Object>)")
          ->GetComponent<Counter_Image>();
  counter->Setup(5);
  EXPECT_EQ(counter->Counter()->GetSprite(), counter->NumberSprites[1]) << "past the last digit, the last";
  const auto light = Spawn(R"(<Object><Image/><Animation_Light TurnOn="true" Loop="true" Duration="0.5"/></Object>)")
                         ->GetComponent<Animation_Light>();
  RunSeconds(0.6);
  EXPECT_FALSE(light->TurnOn) << "on for its fade only";
  RunSeconds(0.5);
  EXPECT_TRUE(light->TurnOn) << "and off as long";

  // Each phase lasts its fade and its own delay: on for 1 s, off for 1.5 s.
  const auto slow = Spawn(R"(<Object><Image/><Animation_Light TurnOn="true" Loop="true" Duration="0.5" OnDelay="0.5"
      OffDelay="1"/></Object>)")
                        ->GetComponent<Animation_Light>();
  RunSeconds(0.9);
  EXPECT_TRUE(slow->TurnOn);
  RunSeconds(0.2);
  EXPECT_FALSE(slow->TurnOn);
  RunSeconds(1.3);
  EXPECT_FALSE(slow->TurnOn) << "off the longer";
  RunSeconds(0.3);
  EXPECT_TRUE(slow->TurnOn);
}

class DinerOffTest : public DinerTest {
 protected:
  void SetUp() override {
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    defs.replace(defs.find("diner=\"true\""), 12, "diner=\"false\"");
    SetDefs(defs);
    DinerTest::SetUp();
  }
};

TEST_F(DinerOffTest, NothingRunsWithTheSwitchOff) {
  EXPECT_FALSE(Diner().IsEventActive());
  EXPECT_EQ(Diner().GetEventInfo("Diner_1"), nullptr);
}

/// The switch off over a run saved while it was on.
class DinerOffWithARunTest : public DinerTest {
 protected:
  void SetUp() override {
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    defs.replace(defs.find("diner=\"true\""), 12, "diner=\"false\"");
    SetDefs(defs);
    AddFile("Configs/Events/DinerConfig.xml", Config);
    StartCooking(R"({"CookSaveData": "<root client=\"10000\" version=\"7\"><diner active=\"true\" cur_city=\"NewYork\")"
                 R"( cur_region=\"0\" cur_level=\"2\" cur_type=\"d\" cur_name=\"Diner_1\" appeared=\"true\")"
                 R"( last_end=\"false\" any_level_started=\"true\"/></root>"})");
    ReadConfigAndOpenMap();
  }
};

// A run saved while the switch was on waits in the record untouched, and nothing asks after it.
TEST_F(DinerOffWithARunTest, ASavedRunWaitsUntouchedAndEveryQueryAnswersOff) {
  Skip(TimeSpan::FromHours(100));
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  EXPECT_FALSE(Diner().IsEventActive());
  EXPECT_FALSE(Diner().IsEventAvailable());
  EXPECT_FALSE(Diner().IsEventAppeared());
  EXPECT_EQ(Diner().CurRegionId(), RegionId());
  EXPECT_EQ(Diner().TotalLevels(), 0);
  EXPECT_EQ(Diner().CurProgress(), 0.f);
  const SteppedMap::State& saved = Diner().SavedState();
  EXPECT_TRUE(saved.Active);
  EXPECT_EQ(saved.CurEventName, "Diner_1");
  EXPECT_EQ(saved.CurLevelId.LevelIndex(), 2);
  EXPECT_TRUE(saved.WinEvents.empty() && saved.LoseEvents.empty());
}

/// A player who has met a diner before, and has not yet reached the level that opens it.
class DinerLockedTest : public DinerTest {
 protected:
  void SetUp() override {
    std::string config = Config;
    config.replace(config.find("<events>"), 8, "<common unlock_level=\"(NewYork,1,5)\"/><events>");
    AddFile("Configs/Events/DinerConfig.xml", config);
    StartCooking(R"({"CookSaveData": "<root client=\"10000\" version=\"7\"><diner ever_appeared=\"true\"/></root>"})");
    ReadConfigAndOpenMap();
  }
};

// Unlike the other event maps, an earlier run does not open the diner: the campaign must reach its level.
TEST_F(DinerLockedTest, AnEarlierRunDoesNotUnlockTheDiner) {
  ASSERT_TRUE(Diner().SavedState().EverAppeared);
  EXPECT_FALSE(Diner().IsEventsUnlocked());
  EXPECT_FALSE(Diner().IsEventActive());
}

class DinerDropsTest : public DinerTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::ChestsPath, DropTables::Chests(R"(
      <event_drop name="DinerIntermediate"><reward><chest_ticket name="Bronze" value="1"/></reward></event_drop>
      <event_drop name="DinerFinish"><reward><chest_ticket name="Silver" value="2"/></reward></event_drop>)"));
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="DinerIntermediate" points="5"/>
      <event_drop name="DinerFinish" points="9"/>)"));
    DinerTest::SetUp();
  }
};

// The diner's steps are not numbered sources: the steps before the last drop one kind, the last another.
TEST_F(DinerDropsTest, StepsCarryTheirTicketsAndPointsAndPayThem) {
  const struct {
    int Index;
    ChestName Chest;
    float Tickets;
    int Points;
  } steps[] = {{0, ChestName::Bronze, 1, 5}, {1, ChestName::Silver, 2, 9}};
  for (const auto& step : steps) {
    const auto shown = Diner().GetRewardStep("Diner_1", step.Index);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Reward.ChestsTickets.GetOr(step.Chest, 0.f), step.Tickets) << step.Index;
  }
  const RewardInfo all = Diner().GetSummaryRewards("Diner_1");
  EXPECT_EQ(all.ChestsTickets, (OrderedMap<ChestName, float>{{ChestName::Bronze, 1.f}, {ChestName::Silver, 2.f}}));
  EXPECT_EQ(all.Price.BattlePassPoints, 14);

  for (int i = 0; i < 3; ++i) Play(true);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), 1);
  EXPECT_EQ(Controller_Battle_Pass::Instance()->GetCurrentProgress(), 5);
  // The shards of a step are reported as the city's side events', whatever the step.
  const auto& sent = Controller_Statistics::Instance()->RecentEvents();
  EXPECT_EQ(std::ranges::count_if(sent,
                                  [](const auto& e) {
                                    return e.Details2 == "shard_collect" && e.Name == "Bronze" &&
                                           e.Details3 == "event_city_side";
                                  }),
            1);
}

class DinerCardTest : public DropTables::WithChefCard<DinerTest> {
 protected:
  DinerCardTest() : WithChefCard("Diner") {}
};

// A step shows the card's ingredients of its own step, counted from one in the tables, and grants them as it pays.
TEST_F(DinerCardTest, EachStepShowsAndGrantsTheIngredientsOfItsOwnStep) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  EXPECT_EQ(Diner().GetRewardStep("Diner_1", 0)->Reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 1}}));
  EXPECT_EQ(Diner().GetRewardStep("Diner_1", 1)->Reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 5}}));
  for (int i = 0; i < 3; ++i) Play(true);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 1);
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  for (int i = 0; i < 3; ++i) Play(true);
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 6);
}

// Under the diner's title, the card's ingredient the diner gives while the card still wants it; the preview asks
// again at each tick of the card's time, so an ingredient held in full goes from it with no other news.
TEST_F(DinerCardTest, TheMapsPreviewShowsTheCardsIngredientUntilItIsHeldInFull) {
  const Ref<SceneObject> preview = Spawn(R"(<Object use="cooking/map/chef_card_preview"/>)");
  RunFrames(2);
  SceneObject& tag = preview->GetTransform().Find("Tag")->GetObject();
  ASSERT_TRUE(tag.IsActiveSelf());
  EXPECT_EQ(preview->GetTransform().Find("Tag/Holder")->ChildCount(), 2) << "the picture's copy beside its pattern";
  Controller_Chef_Card::Instance()->SetIngredientCount("Leek", 99);
  RunFrames(2);
  EXPECT_FALSE(tag.IsActiveSelf());
  TakeErrors();  // the tests' card has no pictures
}

// The road's hint shows a step as it pays: the last step with the points of the diner's finish, the others with
// those of a step on the way.
TEST_F(DinerDropsTest, TheRoadsHintShowsTheLastStepWithTheFinishsPoints) {
  const Ref<SceneObject> hint = Spawn(R"(<Object name="Hint" sprite="event_maps/gift" size="90 90">
    <Hint_Diner_Reward><LevelBoxes><Item level="6" BoxSprite="renovation/gift_box_teal"/></LevelBoxes></Hint_Diner_Reward>
    <Button/><Object name="Preview" use="cooking/rewards/hint"/></Object>)");
  const auto texts = [&] {
    std::string all;
    for (const Ref<Text>& text : hint->GetComponentsInChildren<Text>(Inactive::Include)) all += text->GetText() + "|";
    return all;
  };
  hint->GetComponent<Hint_Diner_Reward>()->Setup(3);
  EXPECT_NE(texts().find("|5|"), std::string::npos) << texts();
  hint->GetComponent<Hint_Diner_Reward>()->Setup(6);
  EXPECT_NE(texts().find("|9|"), std::string::npos) << texts();
  TakeErrors();
}

}  // namespace

// The diner's prize window wears the diner's own picture from its bundle, which shows all the run pays in place of
// the window's own prize.
TEST_F(DinerTest, ThePrizeWindowWearsTheDinersOwnPictureAndPrize) {
  Diner().StartMap("NewYork");
  RunSeconds(1);
  EventMapWindows::ShowPrize(LevelType::Diner);
  RunSeconds(2);
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Event_Prize);
  ASSERT_TRUE(window && window->IsVisible());
  const Ref<Window_Event_Prize> prize = window->GetComponent<Window_Event_Prize>();
  const Ref<Content_Event_Prize_Window_Extra> own =
      prize->ExtraContentRoot->GetObject().GetComponentInChildren<Content_Event_Prize_Window_Extra>();
  ASSERT_TRUE(own);
  EXPECT_FALSE(prize->Rewards->GetObject().IsActiveSelf());
  EXPECT_FALSE(prize->Content->GetObject().IsActiveSelf()) << "the built-in picture gives way";
  EXPECT_GT(own->Rewards->GetComponentsInChildren<RewardItem>().size(), 0u);
}

// Nothing else opens an event map's start page, so the first tap of a run on the diner's entry opens it, once.
TEST_F(DinerTest, TheFirstTapOnTheEntryOfARunOpensItsStartPage) {
  ASSERT_FALSE(Diner().IsNoticeShown());
  EXPECT_TRUE(EventStartWindows::TryShowFor(LevelType::Diner));
  RunSeconds(1);
  const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Event_Start);
  ASSERT_TRUE(window && window->IsVisible());
  EXPECT_EQ(window->GetComponent<Window_Event_Start>()->ShownLevelType(), LevelType::Diner);
  EXPECT_TRUE(Diner().IsNoticeShown());
  EXPECT_FALSE(EventStartWindows::TryShowFor(LevelType::Diner)) << "the next tap goes to the map";
  EXPECT_FALSE(EventStartWindows::TryShowFor(LevelType::LargeFT)) << "no large truck runs";
}

namespace {

// A diner has no road of event levels to show in its lose window: content that brings one is reported, and the road's
// confirm button still leads to the map, as the menu button does.
TEST_F(DinerTest, ARoadInTheDinersLoseWindowIsReportedAndItsConfirmButtonLeadsToTheMap) {
  Controller_Level::Instance()->SetDebugCurSubLevelId({Diner().CurLevelId(), 0});
  ASSERT_TRUE(Controller_Level::Instance()->IsLevelActive());
  Manager_Window::Instance().ShowWindow<LoseWindow>([](LoseWindow& window) { window.Show(LoseType::Targets, {}, 0); });
  RunFrames(180);
  const Ref<LoseWindow> window = FindComponent<LoseWindow>();
  ASSERT_TRUE(window);
  TakeErrors();  // a kitchen of its own is not there to count the targets

  // A second showing of the same kind takes the content it holds without a load: here, one with a road and its
  // confirm button.
  window->Content->content = Spawn(R"(<Object name='DinerLose'>
      <LoseWindowContent.Content_Extra_Content View_Progress_Level='@Road'/>
      <Object name='Road'><View_Progress_Level Lines='@Lines'/>
        <Object name='Lines'><Content_Event_Level BtnConfirm='@Ok'/><Object name='Ok'><Button/></Object></Object>
      </Object></Object>)");
  const Ref<Button> confirm = Get<Button>("DinerLose/Road/Lines/Ok");
  int stale = 0;
  confirm->OnClick.Add(window.Get(), [&stale] { ++stale; });
  window->Show(LoseType::Targets, {}, 0);
  RunFrames(60);
  ASSERT_TRUE(Manager_Window::Instance().HasActiveWindowType(WindowType::LoseWindow));
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("Diner has no '!CustomLevels'")));
  int toMap = 0;
  const ListenerToken map = EventManager::Subscribe<GoToMap>(this, [&toMap] { ++toMap; });
  confirm->OnClick();  // the spawned road stands outside the window's page, where no pointer reaches it
  RunFrames(60);
  EventManager::Unsubscribe<GoToMap>(map);
  EXPECT_EQ(stale, 0) << "its own listeners are replaced";
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::LoseWindow));
  EXPECT_GE(toMap, 1);
}

/// The diner's first level is a hard one; `mark` is the switch of the hard-level mark.
class DinerDressTest : public DinerTest {
 protected:
  void SetUp() override {}
  void Start(bool mark) {
    if (!mark) {
      std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
      defs.replace(defs.find("mark_difficult_level=\"true\""), 27, "mark_difficult_level=\"false\"");
      SetDefs(defs);
    }
    std::string config = Strings::Replace(Config, "<sublevel>", "<sublevel is_difficult='true'>");
    AddFile("Configs/Events/DinerConfig.xml", config);
    StartCooking();
    ReadConfigAndOpenMap();
    Diner().StartMap("NewYork");
    RunSeconds(1);
  }
  /// Past the run's prize page, which the map opens first.
  static Ref<PlayWindow> OpenPlayWindow(const LevelId& level) {
    Manager_Window& windows = Manager_Window::Instance();
    while (windows.CurrentWindow()) {
      windows.CurrentWindow()->Hide();
      RunSeconds(1);
    }
    MapStarter::Instance()->OpenPlayWindow(level);
    RunSeconds(2);
    const Ref<Controller_Window> window = windows.FindActiveWindow(WindowType::PlayWindow);
    return window && window->IsVisible() ? window->GetComponent<PlayWindow>() : nullptr;
  }
  static Ref<SceneObject> Banner(const PlayWindow& window) {
    const Ref<Transform>& slot = window.Content->ContentRoot_ExtraContent;
    return slot->ChildCount() == 1 ? Ref<SceneObject>(&slot->GetChild(0)->GetObject()) : nullptr;
  }
};

// On the diner's map the level-start window wears the diner's banner in the event's slot, with its goal, boosters,
// Play and close moved to the event's places and the town's scores and prize hidden; taken off, every part goes
// back where a town's window has it.
TEST_F(DinerDressTest, TheLevelStartWindowWearsTheDinersDressAndTakesItOff) {
  Start(true);
  const Ref<PlayWindow> window = OpenPlayWindow(Diner().CurLevelId());
  ASSERT_TRUE(window);
  PlayWindowContent::Initializer_Content& dress = *window->Content;
  EXPECT_EQ(window->CommonContentRoot->Parent(), dress.BackRoot);
  EXPECT_EQ(window->Play->GetTransform().Parent(), dress.PlayRoot);
  EXPECT_EQ(window->Close->GetTransform().Parent(), dress.CloseRoot);
  EXPECT_FALSE(window->RaitingList->GetObject().IsActiveSelf());
  EXPECT_FALSE(window->NormalContentRoot->IsActiveSelf());
  // An event's level writes the captions in the template's own colour for events.
  ASSERT_FALSE(window->ColoredTextComponents.empty());
  for (const Ref<Text>& caption : window->ColoredTextComponents)
    EXPECT_EQ(caption->GetColor(), Color::TryParseHex("#4a2612")) << caption->GetObject().Name();
  const Ref<SceneObject> banner = Banner(*window);
  ASSERT_TRUE(banner);
  EXPECT_TRUE(banner->IsActiveSelf());
  // Drawn for its level each time the window shows.
  SceneObject& typical = banner->GetTransform().Find("Progress/Typical")->GetObject();
  typical.SetActive(false);
  dress.DrawContent();
  EXPECT_TRUE(typical.IsActiveSelf());
  EXPECT_TRUE(banner->GetTransform().Find("Hard")->GetObject().IsActiveSelf()) << "the level is a hard one";

  dress.ResetWindowToDefaultView();
  RunFrames(1);
  EXPECT_FALSE(Banner(*window));
  EXPECT_TRUE(window->RaitingList->GetObject().IsActiveSelf());
  const auto place = [](const Transform& part) {
    return Format("{0}#{1}", part.Parent()->GetObject().Name(), part.SiblingIndex());
  };
  const std::vector<std::string> putBack{place(*window->CommonContentRoot), place(window->Play->GetTransform()),
                                         place(window->Close->GetTransform())};
  MapHandler::Active()->GoBack();
  RunSeconds(3);
  ASSERT_EQ(MapHandler::Active()->LevelType(), LevelType::Normal);
  const Ref<PlayWindow> town = OpenPlayWindow(LevelId("NewYork", 0, 0));
  ASSERT_TRUE(town);
  EXPECT_EQ(putBack, (std::vector{place(*town->CommonContentRoot), place(town->Play->GetTransform()),
                                  place(town->Close->GetTransform())}));
  EXPECT_FALSE(Banner(*town));
}

// With the mark's switch off, a hard level's banner looks as any other's.
TEST_F(DinerDressTest, WithItsSwitchOffTheHardMarkNeverShows) {
  Start(false);
  const Ref<PlayWindow> window = OpenPlayWindow(Diner().CurLevelId());
  ASSERT_TRUE(window && Banner(*window));
  EXPECT_FALSE(Banner(*window)->GetTransform().Find("Hard")->GetObject().IsActiveSelf());
}

}  // namespace
