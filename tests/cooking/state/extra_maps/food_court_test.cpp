#include <gmock/gmock.h>

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "cooking/map/cheats.h"
#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_food_court.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/map/ui_food_court.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/play_window/play_window_content.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/input/input.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "ids/reward_type.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"

namespace {

/// `first` goes into the first level's info: the upgrades and kits that the court prescribes for it.
std::string Levels(int count, std::string_view first = "") {
  std::string levels;
  for (int i = 0; i < count; ++i)
    levels +=
        Format("<level_info>{0}<level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>",
               i == 0 ? first : "");
  return levels;
}

/// Three regions of 4, 4 and 2 levels, and prizes at totals of 3, 6 and 10.
const std::string Config =
    Format(R"xml(<root><events>
  <event name="Court" start="2027-01-04 10-00" duration="48">
    <region value="(NewYork,0)"/><region value="(NewYork,1)"/><region value="(NewYork,2)"/>
    <reward_level value="3"><reward real="1"/></reward_level>
    <reward_level value="6"><reward real="2"/></reward_level>
    <reward_level value="10"><reward real="4"/></reward_level>
  </event>
  <event name="Court_2" start="2027-01-08 10-00" duration="48">
    <region value="(NewYork,0)"/><reward_level value="3"><reward real="1"/></reward_level>
  </event>
</events><cities><city name="NewYork"><region>{0}</region><region>{1}</region><region>{2}</region></city></cities></root>)xml",
           Levels(4, "<upgrades><upgrade name='Oven' value='2'/></upgrades><kits><kit name='Pie'/></kits>"), Levels(4),
           Levels(2));

/// The court's panel: a bar 100 to 500 high over a total of 10, the indicator from -200 to 200, and bubbles for the
/// first three steps only.
const char* const Panel = R"(<Object name="Panel" size="400 1000">
    <UI_Food_Court ProgressBar="@Bar:Image" IndicatorText="@Total:Text" Indicator="@Total" ProgressBarMinHeight="100"
                   ProgressBarMaxHeight="500" IndicatorMinHeight="-200" IndicatorMaxHeight="200"
                   Holder_Reward="@Bubble" PrizeSetup="@Bubble/Prize:Setup_Event_Prize" HolderMinWidth="160"
                   RewardSlotSize="110" RewardLevels="@Gift0 @Gift1 @Gift2" CollectedRewards="@Done0 @Done1 @Done2"
                   RewardLevelTexts="@Count0:Text @Count1:Text @Count2:Text" RulesHolder="@Rules"
                   HolderPoss="-100 -100 0, -100 0 0"/>
    <Object name="Bar" sprite="ui/pill" size="40 0" at="120 0"/>
    <Object name="Total" text="" size="100 50"/>
    <Object name="Gift0"/><Object name="Gift1"/><Object name="Gift2"/>
    <Object name="Done0"/><Object name="Done1"/><Object name="Done2"/>
    <Object name="Count0" text=""/><Object name="Count1" text=""/><Object name="Count2" text=""/>
    <Object name="Rules" size="300 200"/>
    <Object name="Bubble" sprite="ui/bubble" size="270 200" active="false">
      <Object name="Prize" use="cooking/rewards/prize" scale=".55"/></Object></Object>)";

class FoodCourtTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/FoodCourtConfig.xml", Config);
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Court().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    RunFrames(2);
  }
  static Controller_Food_Court& Court() { return *Controller_Food_Court::Instance(); }
  /// The court's config again, changed by `edit`, as a new config brings it.
  static void Reconfigure(const std::function<void(std::string&)>& edit) {
    std::string config = Config;
    edit(config);
    AddFile("Configs/Events/FoodCourtConfig.xml", config);
    Context_Cooking::Instance().ConfigsLoader->Unload<FoodCourtConfig>();
    Court().TryRefreshConfig();
    RunFrames(2);
  }
  static LevelId Level(int region, int index) { return {RegionId("NewYork", region), index, LevelType::FoodCourt}; }
  static void Play(int region, bool win) {
    Court().ApplyFinishLevel({Court().GetUnlockedMaxLevel(RegionId("NewYork", region)), 0}, {}, win, false);
  }
  /// The map comes up, as its scene's starter tells.
  static void OpenMap() {
    Court().StartMap("NewYork");
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
  }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  static Ref<Window_Event_Prize> Prize() {
    const Ref<Controller_Window> window = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Event_Prize);
    return window ? window->GetComponent<Window_Event_Prize>() : nullptr;
  }
};

class FoodCourtDropsTest : public FoodCourtTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="FoodCourt2" points="7"/>)"));
    FoodCourtTest::SetUp();
  }
};

// A step granted earns the pass points of that step, counted from one.
TEST_F(FoodCourtDropsTest, AStepGrantedEarnsThePassPointsOfItsStep) {
  const Controller_Battle_Pass& pass = *Controller_Battle_Pass::Instance();
  ASSERT_TRUE(pass.IsEventActive());
  for (int i = 0; i < 3; ++i) Play(0, true);
  OpenMap();
  ASSERT_EQ(Court().GetLastRewardLevel(), 0);
  EXPECT_EQ(pass.GetCurrentProgress(), 0);
  Play(0, true);
  Play(1, true);
  Play(1, true);
  Court().OnMapStarted();
  ASSERT_EQ(Court().GetLastRewardLevel(), 1);
  EXPECT_EQ(pass.GetCurrentProgress(), 7);
}

class FoodCourtCardTest : public DropTables::WithChefCard<FoodCourtTest> {
 protected:
  FoodCourtCardTest() : WithChefCard("FoodCourt") {}
};

// A step shows the card's ingredients of its own step, counted from one in the tables, and grants them as it pays.
TEST_F(FoodCourtCardTest, EachStepShowsAndGrantsTheIngredientsOfItsOwnStep) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  EXPECT_EQ(Court().GetRewardStep("Court", 0)->Reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 1}}));
  EXPECT_EQ(Court().GetRewardStep("Court", 1)->Reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 5}}));
  for (int i = 0; i < 3; ++i) Play(0, true);
  OpenMap();
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 1);
  Play(0, true);
  Play(1, true);
  Play(1, true);
  Court().OnMapStarted();
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 6);
}

// The reports number a court's levels on from region to region, five to a region, and place them at the court.
TEST_F(FoodCourtTest, TheReportsNumberACourtsLevelsFiveToARegionBefore) {
  const LevelId played = Level(2, 1);
  Controller_Level::Instance()->SetDebugCurSubLevelId({played, 0});
  const std::optional<JsonValue> data = Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::LevelSet);
  ASSERT_TRUE(data);
  EXPECT_EQ((*data)["location"]["location"], "Court");
  EXPECT_EQ((*data)["location"]["level"], std::to_string(played.LevelNumber() + 2 * 5));
  const JsonValue& court = (*data)["foodcourt"];
  EXPECT_EQ(court["event"], Court().CurEventName());
  EXPECT_EQ(court["restaurant"], "3") << "the third region";
  EXPECT_EQ(court["start_date"], Court().GetCurrentEventStartTime().ToString("yyyy-MM-dd"));
  EXPECT_EQ(court["dishes"], std::to_string(Court().Progress()));
}

// A level asked for before the court's map is up, or the map started twice, is refused and leaves the court as it was.
TEST_F(FoodCourtTest, ALevelBeforeTheMapOrASecondStartIsRefused) {
  ASSERT_TRUE(Court().IsEventActive());
  try {
    Court().GoToLevel(Level(0, 0), {});
    ADD_FAILURE() << "a level without its map";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Controller_Food_Court. GoToLevel. Map isn't started!");
  }
  EXPECT_FALSE(Court().CurLevelId().IsExists());
  Court().StartMap("NewYork");
  try {
    Court().StartMap("NewYork");
    ADD_FAILURE() << "a second start";
  } catch (const Exception& e) {
    EXPECT_EQ(std::string(e.what()), "Controller_Food_Court. StartMap. Map is already started!");
  }
  EXPECT_TRUE(Court().IsMapActive());
  TakeErrors();
}

TEST_F(FoodCourtTest, WinsAddUpByRegionAndALossChangesNothing) {
  ASSERT_TRUE(Court().IsEventActive());
  EXPECT_EQ(Court().MaxProgress(), 10);
  Play(1, true);
  Play(1, true);
  Play(1, false);
  EXPECT_EQ(Court().GetProgressByRegion(0), 0);
  EXPECT_EQ(Court().GetProgressByRegion(1), 2);
  EXPECT_EQ(Court().GetProgressByRegion(2), 0);
  EXPECT_FLOAT_EQ(Court().RelativeProgress(), 0.2f);
  EXPECT_EQ(Court().GetLevelProgressState(Level(1, 1)), LevelProgressState::Completed);
  EXPECT_EQ(Court().GetLevelProgressState(Level(1, 2)), LevelProgressState::UnLocked);
  EXPECT_EQ(Court().GetLevelProgressState(Level(1, 3)), LevelProgressState::Locked);
  // A complete region gains nothing more.
  Play(2, true);
  Play(2, true);
  Play(2, true);
  EXPECT_EQ(Court().GetProgressByRegion(2), 2);
  EXPECT_EQ(Court().GetLevelProgressState(Level(2, 0)), LevelProgressState::Completed);
}

// A court level cooks with the upgrades and kits its own config gives, whatever the player bought at home.
TEST_F(FoodCourtTest, ACourtLevelPlaysWithTheUpgradesAndKitsItPrescribes) {
  Controller_Upgrades& upgrades = *Controller_Upgrades::Instance();
  const RegionId home("NewYork", 0);
  upgrades.DebugSetUpgrade(home, "Oven", 1);
  upgrades.DebugSetUpgrade(home, "Kettle", 3);
  EXPECT_EQ(upgrades.GetUpgradeLevel(home, "Oven", LevelType::FoodCourt), 0) << "no court level is being played";
  EXPECT_TRUE(upgrades.IsKitLocked(home, "Pie", LevelType::FoodCourt));

  OpenMap();
  RunFrames(60);
  Court().GoToLevel(Level(0, 0), {});
  RunFrames(2);
  const std::pair<std::string, int> levels[] = {{"Oven", 2}, {"Kettle", 0}};
  for (const auto& [name, level] : levels) {
    EXPECT_EQ(upgrades.GetUpgradeLevel(home, name, LevelType::FoodCourt), level) << name;
    EXPECT_EQ(upgrades.GetUpgradeLevel(Level(0, 0).RegionId(), name, LevelType::FoodCourt), level) << name;
  }
  EXPECT_FALSE(upgrades.IsKitLocked(Level(0, 0), "Pie"));
  EXPECT_TRUE(upgrades.IsKitLocked(Level(0, 0), "Tea")) << "a kit the court does not list stays shut";
  EXPECT_EQ(upgrades.GetUpgradeLevel(home, "Oven"), 1) << "the player's own levels are untouched";
  EXPECT_EQ(upgrades.GetUpgradeLevel(home, "Kettle"), 3);
}

TEST_F(FoodCourtTest, AReachedPrizeIsGrantedAtTheNextMapStartOneAtATime) {
  for (int i = 0; i < 3; ++i) Play(0, true);
  const int spoons = Spoons();
  OpenMap();
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_EQ(Court().GetLastRewardLevel(), 0);
  Court().OnMapStarted();           // it comes up again
  EXPECT_EQ(Spoons(), spoons + 1);  // nothing new won
}

// A step reached is told once its reward is in: the step first, then the chef card's, the chests' and the pass's.
TEST_F(FoodCourtTest, AStepReachedIsToldAfterItsRewardInItsOrder) {
  for (int i = 0; i < 3; ++i) Play(0, true);
  std::vector<std::string> told;
  int spoonsWhenTold = -1;
  const ListenerToken complete =
      EventManager::Subscribe<ExtraMap_EventComplete>(this, [&](const ExtraMap_EventComplete& e) {
        told.push_back(Format("step {0}", e.IsFinal));
        spoonsWhenTold = Spoons();
      });
  const ListenerToken card = EventManager::Subscribe<ChefCardEventStepCompleteReward>(
      this, [&](const ChefCardEventStepCompleteReward&) { told.emplace_back("card"); });
  const ListenerToken chests = EventManager::Subscribe<ChestsTicketEventCompleteReward>(
      this, [&](const ChestsTicketEventCompleteReward&) { told.emplace_back("chests"); });
  const ListenerToken pass = EventManager::Subscribe<BattlePassEventCompleteReward>(
      this, [&](const BattlePassEventCompleteReward&) { told.emplace_back("pass"); });
  const int spoons = Spoons();
  OpenMap();
  EventManager::Unsubscribe<ExtraMap_EventComplete>(complete);
  EventManager::Unsubscribe<ChefCardEventStepCompleteReward>(card);
  EventManager::Unsubscribe<ChestsTicketEventCompleteReward>(chests);
  EventManager::Unsubscribe<BattlePassEventCompleteReward>(pass);
  EXPECT_EQ(told, (std::vector<std::string>{"step False", "card", "chests", "pass"}));
  EXPECT_EQ(spoonsWhenTold, spoons + 1) << "the reward is in before anything is told";
}

// A run whose start the config moves past now is set aside with its progress and the step it reached: back in its
// window it goes on from there and pays no step twice, however often that happens at the same total.
TEST_F(FoodCourtTest, ARunSetAsideAndResumedPaysNoStepTwice) {
  const auto moveStartTo = [](const char* start) {
    std::string config = Config;
    config.replace(config.find("2027-01-04 10-00"), 16, start);
    AddFile("Configs/Events/FoodCourtConfig.xml", config);
    Context_Cooking::Instance().ConfigsLoader->Unload<FoodCourtConfig>();
    Court().TryRefreshConfig();
    RunFrames(2);
  };
  const auto resume = [] {
    Skip(TimeSpan::FromHours(2));
    RunFrames(2);
    ASSERT_TRUE(Court().IsEventActive());
  };
  for (int i = 0; i < 3; ++i) Play(0, true);
  moveStartTo("2027-01-04 12-00");
  ASSERT_FALSE(Court().IsEventActive());
  resume();
  ASSERT_EQ(Court().GetProgressByRegion(0), 3);
  const int spoons = Spoons();
  OpenMap();
  ASSERT_EQ(Spoons(), spoons + 1);
  Court().ResetMapState(true);
  moveStartTo("2027-01-04 14-00");
  ASSERT_FALSE(Court().IsEventActive());
  resume();
  EXPECT_EQ(Court().GetLastRewardLevel(), 0);
  OpenMap();
  EXPECT_EQ(Spoons(), spoons + 1) << "the first step is not paid again";
}

// The court's end window takes two taps: the first opens its gift, and only then may a tap beside the window close
// it, which hands the step over as its buttons do.
TEST_F(FoodCourtTest, TheCourtsEndWindowOpensItsGiftFirstThenClosesBesideItAndStillHandsOver) {
  for (int i = 0; i < 3; ++i) Play(0, true);
  OpenMap();
  RunSeconds(2);
  if (const Ref<Window_Event_Prize> first = Prize()) first->GetComponent<Controller_Window>()->Hide();
  RunSeconds(1);
  const Ref<Window_Event_End> window =
      Spawn(R"(<Object use="cooking/windows/map/Window_Event_End"/>)")->GetComponent<Window_Event_End>();
  window->Show(LevelType::FoodCourt, true, false, RewardInfo::FromPrice("NewYork", 0, 5), 0);
  RunSeconds(2);
  const Ref<Controller_Window> end = window->GetComponent<Controller_Window>();
  ASSERT_TRUE(end->IsVisible());
  int handedOver = 0;
  const ListenerToken token = EventManager::Subscribe<Window_Event_End_Hide>(this, [&] { ++handedOver; });
  EXPECT_FALSE(end->BackgroundHide) << "a tap beside a shut gift would skip it";
  window->ConfirmButton->Click();
  RunSeconds(1);
  EXPECT_EQ(handedOver, 1) << "the gift's opening is told too";
  EXPECT_TRUE(end->IsVisible());
  ASSERT_TRUE(end->BackgroundHide);
  Manager_Window::Instance().TryToHideByBackgroundClick();
  RunSeconds(1);
  EventManager::Unsubscribe<Window_Event_End_Hide>(token);
  EXPECT_EQ(handedOver, 2);
  EXPECT_FALSE(end && end->IsVisible());
}

// Every level won without a map start between them: the start grants one step, and completion the rest.
TEST_F(FoodCourtTest, CompletingTheCourtGrantsEveryStepOwedAndEndsItWithoutAnEndWindow) {
  for (int region = 0; region < 3; ++region)
    for (int i = 0; i < 4; ++i) Play(region, true);
  ASSERT_EQ(Court().Progress(), 10);
  const int spoons = Spoons();
  OpenMap();
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_TRUE(Court().IsEventActive());  // until its prize is collected
  Court().ResetMapState(true);           // off the map, so completion has no city to go back to
  EventManager::Fire(Reward_Collected{RewardType::ExtraMap});
  EXPECT_EQ(Spoons(), spoons + 1 + 2 + 4);
  EXPECT_FALSE(Court().IsEventActive());
  EXPECT_TRUE(Court().SavedState().History.Contains("Court"));
  EXPECT_FALSE(Court().SavedState().SavedProgress.Contains("Court")) << "a completed run keeps nothing";
  EXPECT_FALSE(Court().NeedToEndLastEvent());
}

// A last step that holds nothing has nothing to collect: the court completes as it is granted.
TEST_F(FoodCourtTest, AnEmptyLastStepCompletesTheCourtWithoutWaitingForACollect) {
  std::string config = Config;
  const std::string last = R"(<reward_level value="10"><reward real="4"/></reward_level>)";
  config.replace(config.find(last), last.size(), R"(<reward_level value="10"><reward/></reward_level>)");
  AddFile("Configs/Events/FoodCourtConfig.xml", config);
  Context_Cooking::Instance().ConfigsLoader->Unload<FoodCourtConfig>();
  Court().TryRefreshConfig();
  RunFrames(2);
  ASSERT_TRUE(Court().IsEventActive());
  for (int region = 0; region < 2; ++region)
    for (int i = 0; i < 4; ++i) Play(region, true);
  for (int step = 0; step < 2; ++step) {
    OpenMap();
    RunSeconds(3);
    Court().ResetMapState(true);
  }
  ASSERT_EQ(Court().GetLastRewardLevel(), 1);
  Play(2, true);
  Play(2, true);
  Court().StartMap("NewYork");
  RunSeconds(3);  // its scene loads before it starts, and completion takes the player home from there
  Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
  RunSeconds(3);
  EXPECT_EQ(Court().GetLastRewardLevel(), -1) << "the run is over";
  EXPECT_FALSE(Court().IsEventActive());
  EXPECT_TRUE(Court().SavedState().History.Contains("Court"));
  EXPECT_FALSE(Court().HasUpcomingReward());
}

TEST_F(FoodCourtTest, TheNextLevelStaysInItsRegionThenGoesToTheOneFurthestBehind) {
  EXPECT_EQ(Court().GetNextLevelId(Level(0, 1)), Level(0, 2));
  Play(0, true);
  Play(0, true);
  Play(0, true);
  Play(2, true);
  Play(1, true);
  // Off the end of region 0: region 2 and region 1 have one each, and the first of them is chosen.
  EXPECT_EQ(Court().GetNextLevelId(Level(0, 3)), Level(1, 1));
  // A region with one level left still has it offered.
  Play(1, true);
  Play(1, true);
  EXPECT_EQ(Court().GetNextLevelId(Level(1, 3)), Level(2, 1));
}

// The court's queries outside its lists: a region it does not hold, a step it has not, a level of no region.
TEST_F(FoodCourtTest, ItsQueriesAnswerEmptyOutsideItsRegionsAndSteps) {
  ASSERT_TRUE(Court().IsEventActive());
  const RegionId elsewhere("NewYork", 7);
  EXPECT_EQ(Court().GetRegionProgress(elsewhere), -1);
  EXPECT_FALSE(Court().IsRegionCompleted(elsewhere));
  EXPECT_EQ(Court().GetRegionIndex(elsewhere), -1);
  EXPECT_EQ(Court().GetRegionIndex(RegionId("NewYork", 2)), 2);
  EXPECT_TRUE(Court().GetCurRegion(3).IsEmpty());
  EXPECT_EQ(Court().GetCurRegion(1), RegionId("NewYork", 1));
  EXPECT_EQ(Court().GetUnlockedMaxLevel(elsewhere), LevelId());
  EXPECT_EQ(Court().GetLevelProgressState(LevelId(elsewhere, 0, LevelType::FoodCourt)), LevelProgressState::Locked);
  EXPECT_TRUE(Court().HasLevel(Level(2, 1)));
  EXPECT_FALSE(Court().HasLevel(Level(2, 2)));
  EXPECT_EQ(Court().CurEventRewardsCount(), 3);
  EXPECT_EQ(Court().GetCurrentEventRewardStepLevel(1), 6);
  EXPECT_EQ(Court().GetCurrentEventRewardStepLevel(3), 0);
  EXPECT_FALSE(Court().GetRewardStep("Court", 3));
  EXPECT_FALSE(Court().GetRewardStep("Nowhere", 0));
  EXPECT_EQ(Court().GetRewardAtStep("Court", 2).Price.Real, 4);
  EXPECT_EQ(Court().GetCurMaxStepReward()->Value, 10);
  EXPECT_FALSE(Court().IsLastReward());
  EXPECT_TRUE(Court().GetNextReward().IsEmpty());
  EXPECT_EQ(Court().GetCurrentEventEndTime() - Court().GetCurrentEventStartTime(), TimeSpan::FromHours(48));
  EXPECT_LT(Court().GetNearestStartTimeSpan(), TimeSpan()) << "it began a minute ago";
}

// A run set aside keeps the larger of its progress and what an earlier setting-aside kept; equal totals take the
// newer, with its step.
TEST_F(FoodCourtTest, ARunSetAsideKeepsTheLargerOfItsProgressAndWhatWasKept) {
  const struct {
    int kept, keptStep, now, nowStep;
    int total, step;
  } cases[] = {{5, -1, 2, 0, 5, -1}, {3, -1, 3, 0, 3, 0}, {1, -1, 3, 0, 3, 0}};
  const auto entry = [](XmlNode parent, const char* element, const std::string& name, int value) {
    XmlNode child = parent.AddChild(element);
    child.AddAttrValue("name", name);
    child.AddAttrValue("value", value);
  };
  const XmlDocument pristine = XmlDocument::CreateFrom(Court().SavedState());
  for (const auto& c : cases) {
    SCOPED_TRACE(Format("kept {0}, now {1}", c.kept, c.now));
    Reconfigure([](std::string&) {});
    ASSERT_TRUE(Court().IsEventActive());
    const XmlDocument state = XmlDocument::Parse(pristine.Root().OuterXml());
    const XmlNode root = state.Root();
    root.RemoveAttr("reward_level");
    root.AddAttrValue("reward_level", c.nowStep);
    entry(root, "progress", RegionId("NewYork", 0).ToString(), c.now);
    XmlNode kept = root.AddChild("saved_progress");
    kept.AddAttrValue("name", "Court");
    kept.AddAttrValue("reward_level", c.keptStep);
    entry(kept, "progress", RegionId("NewYork", 1).ToString(), c.kept);
    Court().Load(root);

    Reconfigure([](std::string& config) { config.replace(config.find("2027-01-04 10-00"), 16, "2027-01-04 12-00"); });
    ASSERT_FALSE(Court().IsEventActive());
    const FoodCourt::Node_Saved_Progress& saved = *Court().SavedState().SavedProgress.Find("Court");
    EXPECT_EQ(saved.Total(), c.total);
    EXPECT_EQ(saved.RewardLevel, c.step);
  }
}

// While the court's last prize waits to be collected, a login gift that takes the collect window hands it over again.
TEST_F(FoodCourtTest, ALoginGiftCollectedFirstHandsTheWaitingPrizeOverAgain) {
  for (int region = 0; region < 3; ++region)
    for (int i = 0; i < 4; ++i) Play(region, true);
  OpenMap();
  Court().ResetMapState(true);
  ASSERT_TRUE(Court().HasUpcomingReward());
  const auto waiting = [] {
    return std::ranges::count_if(Helper_Collect::Instance().Holders(),
                                 [](const Holder_Reward& holder) { return holder.Type == RewardType::ExtraMap; });
  };
  const long before = waiting();
  EventManager::Fire(Reward_Collected{RewardType::Login});
  EXPECT_EQ(waiting(), before + 1);
  EXPECT_TRUE(Court().IsEventActive()) << "only the court's own collect completes it";
  TakeErrors();
}

// A region of the court that the cities do not hold is named when the next level would lead into it.
TEST_F(FoodCourtTest, ARegionTheCitiesDoNotHoldIsNamedWhenTheNextLevelWouldLeadThere) {
  Reconfigure([](std::string& config) {
    const std::string first = R"xml(<region value="(NewYork,0)"/><region value="(NewYork,1)"/>)xml";
    config.replace(config.find(first), first.size(),
                   R"xml(<region value="(NewYork,0)"/><region value="(NewYork,9)"/>)xml");
  });
  ASSERT_TRUE(Court().IsEventActive());
  EXPECT_EQ(Court().MaxProgress(), 6) << "the missing region counts no level";
  for (int i = 0; i < 4; ++i) Play(0, true);
  TakeErrors();
  EXPECT_EQ(Court().GetNextLevelId(Level(0, 3)), LevelId());
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"FoodCourt: Unexpected null region at 1 in 'Court'"});
}

// The next map or the lobby closes the ended run, or no later run could start.
TEST_F(FoodCourtTest, ATimerEndGrantsAPrizeThatWasReachedButNotYetGrantedAndTheNextOpenClosesTheRun) {
  for (int i = 0; i < 4; ++i) Play(0, true);
  const int spoons = Spoons();
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_FALSE(Court().IsEventActive());
  EXPECT_TRUE(Court().NeedToEndLastEvent());
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_FALSE(Court().SavedState().SavedProgress.Contains("Court")) << "a run out of time starts from nothing";
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_FALSE(Court().NeedToEndLastEvent());
  Skip(TimeSpan::FromHours(48));
  RunFrames(2);
  EXPECT_TRUE(Court().IsEventActive());
  EXPECT_EQ(Court().CurEventName(), "Court_2");
  EXPECT_TRUE(Court().IsBalanceUpdate()) << "the map's bar shows spending again in the next run";
}

// A run whose time runs out while one of its levels is played ends once that level is over.
TEST_F(FoodCourtTest, TheTimerEndsNoRunWhileOneOfItsLevelsIsPlayed) {
  OpenMap();
  RunSeconds(3);
  Court().GoToLevel(Level(0, 0), {});
  RunSeconds(3);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_TRUE(Court().IsEventActive());
  Court().ApplyFinishLevel({Level(0, 0), 0}, {}, true, false);
  RunFrames(2);
  EXPECT_FALSE(Court().IsEventActive());
  EXPECT_TRUE(Court().NeedToEndLastEvent());
  // The test's court levels carry no balance of their own.
  EXPECT_THAT(TakeErrors(), testing::Each(testing::HasSubstr("AutoBalance")));
}

TEST_F(FoodCourtTest, EachRegionsPictureComesFromTheContentServerAndTheNoticeWaitsForThem) {
  Court().SetIsNoticeShown(false);
  EXPECT_TRUE(Court().CanShowNotice());
  for (int frame = 0; frame < 120 && Court().IsImagesDownloading(); ++frame) RunFrames(1);
  ASSERT_FALSE(Court().IsImagesDownloading());
  for (int region = 0; region < 3; ++region) {
    const Sprite picture = Court().GetDownloadedImage(region);
    ASSERT_TRUE(picture) << region;
    EXPECT_EQ(picture, Court().GetDownloadedImage(RegionId("NewYork", region)));
  }
  EXPECT_NE(Court().GetDownloadedImage(0), Court().GetDownloadedImage(1));
  EXPECT_FALSE(Court().GetDownloadedImage(3));
  EXPECT_FALSE(Court().GetDownloadedImage(RegionId("Prague", 0)));
  Court().SetIsNoticeShown(true);
  EXPECT_FALSE(Court().CanShowNotice());
}

// On the court's map the level-start window's banner shows the region's own dish, as the content server gave it.
TEST_F(FoodCourtTest, TheLevelStartWindowShowsTheRegionsDish) {
  for (int frame = 0; frame < 120 && Court().IsImagesDownloading(); ++frame) RunFrames(1);
  Court().StartMap("NewYork");
  RunSeconds(3);
  ASSERT_EQ(MapHandler::Active()->LevelType(), LevelType::FoodCourt);
  Manager_Window& windows = Manager_Window::Instance();
  while (windows.CurrentWindow()) {
    windows.CurrentWindow()->Hide();
    RunSeconds(1);
  }
  const LevelId level = Court().GetUnlockedMaxLevel(RegionId("NewYork", 1));
  MapStarter::Instance()->OpenPlayWindow(level);
  RunSeconds(2);
  const Ref<Controller_Window> window = windows.FindActiveWindow(WindowType::PlayWindow);
  ASSERT_TRUE(window && window->IsVisible());
  const Ref<Transform>& slot = window->GetComponent<PlayWindow>()->Content->ContentRoot_FoodCourt;
  ASSERT_EQ(slot->ChildCount(), 1);
  const Ref<Image> dish = slot->GetChild(0)->Find("Picture")->GetObject().GetComponent<Image>();
  ASSERT_TRUE(Court().GetDownloadedImage(level.RegionId()));
  EXPECT_EQ(dish->GetSprite(), Court().GetDownloadedImage(level.RegionId()));
}

// The road's end prize shows the prize window of the map it names, and only while that map is up.
TEST_F(FoodCourtTest, TappingTheRoadsEndPrizeOpensThePrizeWindowOfItsOwnMap) {
  OpenMap();
  RunSeconds(2);
  if (const Ref<Window_Event_Prize> first = Prize()) first->GetComponent<Controller_Window>()->Hide();
  RunSeconds(2);
  ASSERT_FALSE(Prize());
  const auto tap = [this](const char* type) {
    Spawn(Format(R"(<Object name="End{0}"><Show_Event_End_Window LevelType="{0}"/><Button/></Object>)", type));
    RunFrames(2);
    Get<Button>(Format("End{0}", type))->Click();
    RunSeconds(2);
  };
  tap("LargeFT");
  EXPECT_FALSE(Prize());
  tap("FoodCourt");
  ASSERT_TRUE(Prize());
  EXPECT_EQ(Prize()->ShownLevelType(), LevelType::FoodCourt);
  EXPECT_TRUE(Prize()->GetComponent<Controller_Window>()->IsVisible());
}

}  // namespace

// As the rules window closes, the first three prizes show one after the other; a tap of the player's ends that.
TEST_F(FoodCourtTest, TheRulesWindowsCloseShowsThePrizesInTurnUntilATap) {
  const Ref<SceneObject> panel = Spawn(Panel);
  RunFrames(2);
  const Ref<UI_Food_Court> court = panel->GetComponent<UI_Food_Court>();
  const Ref<SceneObject> bubble = Get("Bubble");
  const auto prize = Spawn(R"(<Object><Controller_Window Type="Window_Event_Prize"/></Object>)");
  EventManager::Fire(Window_Hide{prize->GetComponent<Controller_Window>()});
  RunFrames(1);
  EXPECT_TRUE(court->IsShowingRewards());
  RunSeconds(0.5);
  EXPECT_TRUE(court->IsHolderShown() && bubble->IsActiveSelf()) << "the first prize";
  // One slot, then as wide as it needs for each more.
  EXPECT_FLOAT_EQ(bubble->GetTransform().SizeDelta().x, 160);
  RunSeconds(1.1);
  EXPECT_FALSE(court->IsHolderShown()) << "between two prizes";
  RunSeconds(0.6);
  EXPECT_TRUE(court->IsHolderShown()) << "the second prize";
  RunSeconds(0.5);
  court->ShowHolder(2);
  EXPECT_FALSE(court->IsShowingRewards());
  RunSeconds(5);
  EXPECT_FALSE(court->IsShowingRewards());
}

// A stall marks the levels won in its region, and plays the animation of the last threshold passed; a stall that is
// set up wrong says so.
TEST_F(FoodCourtTest, AStallShowsItsRegionsWinsAndItsLastPassedAnimation) {
  Play(1, true);
  Play(1, true);
  Spawn(R"(<Object><Progress_Event_Region RegionIndex="1" ProgressItems="@M0 @M1 @M2 @M3" LvlIndexes="0 3 5"
                                         Animations="@A0 @A1 @A2"/>
    <Object name="M0" active="false"/><Object name="M1" active="false"/><Object name="M2" active="false"/>
    <Object name="M3" active="false"/>
    <Object name="A0" active="false"/><Object name="A1" active="false"/><Object name="A2" active="false"/></Object>)");
  RunFrames(1);
  for (const auto& [name, shown] :
       {std::pair{"M0", true}, {"M1", true}, {"M2", true}, {"M3", false}, {"A0", true}, {"A1", false}, {"A2", false}})
    EXPECT_EQ(Get(name)->IsActiveSelf(), shown) << name;
  EXPECT_TRUE(TakeErrors().empty());
  Spawn(R"(<Object><Progress_Event_Region RegionIndex="0" ProgressItems="@N0" LvlIndexes="0 3"/>
    <Object name="N0"/></Object>)");
  RunFrames(1);
  EXPECT_EQ(TakeErrors().size(), 1u) << "two thresholds and no animation";
}

// The panel marks the steps granted, draws the bar and the total to scale, and shows a bubble only where the template
// gives the step a place.
TEST_F(FoodCourtTest, ThePanelDrawsTheTotalToScaleAndABubbleOnlyWhereItHasAPlace) {
  for (int i = 0; i < 3; ++i) Play(0, true);
  Play(1, true);
  Play(1, true);
  OpenMap();  // grants the first step
  RunSeconds(2);
  if (const Ref<Window_Event_Prize> first = Prize()) first->GetComponent<Controller_Window>()->Hide();
  RunSeconds(5);
  ASSERT_EQ(Court().GetLastRewardLevel(), 0);
  const Ref<UI_Food_Court> court = Spawn(Panel)->GetComponent<UI_Food_Court>();
  RunFrames(2);
  for (const auto& [name, shown] : {std::pair{"Gift0", false}, {"Done0", true}, {"Gift1", true}, {"Done1", false}})
    EXPECT_EQ(Get(std::string("Panel/") + name)->IsActiveSelf(), shown) << name;
  EXPECT_EQ(Get<Text>("Panel/Count1")->GetText(), "6");
  EXPECT_EQ(Get<Text>("Panel/Total")->GetText(), "5");
  EXPECT_FLOAT_EQ(Get("Panel/Bar")->GetTransform().SizeDelta().y, 300) << "100 + 5 / 10 of 400";
  EXPECT_FLOAT_EQ(Get("Panel/Total")->GetTransform().AnchoredPosition().y, 0);

  court->ShowHolder(1);
  RunSeconds(1);
  EXPECT_TRUE(court->IsHolderShown());
  EXPECT_FLOAT_EQ(Get("Panel/Bubble")->GetTransform().LocalPosition().y, 0);
  court->ShowHolder(1);
  RunSeconds(1);
  EXPECT_FALSE(court->IsHolderShown());
  court->ShowHolder(0);
  RunSeconds(1);
  ASSERT_FLOAT_EQ(Get("Panel/Bubble")->GetTransform().LocalPosition().y, -100);
  court->ShowHolder(1);
  RunSeconds(1);
  EXPECT_TRUE(court->IsHolderShown()) << "another step's tap closes the bubble and opens it at that step";
  EXPECT_FLOAT_EQ(Get("Panel/Bubble")->GetTransform().LocalPosition().y, 0);
  court->ShowHolder(2);
  RunSeconds(1);
  EXPECT_FALSE(court->IsHolderShown()) << "the third step has no place for its bubble";
  EXPECT_FALSE(Get("Panel/Bubble")->IsActiveSelf());
}

// The rules bubble stands against the bar, level with the tap that opened it.
TEST_F(FoodCourtTest, TheRulesStandAgainstTheBarLevelWithTheTap) {
  const Ref<UI_Food_Court> court = Spawn(Panel)->GetComponent<UI_Food_Court>();
  RunFrames(2);
  const Vector3 at = Get("Panel")->GetTransform().Position() + Vector3(-300, 250, 0);
  court->ShowRules(at);
  RunSeconds(1);
  const Vector3 rules = Get("Panel/Rules")->GetTransform().Position();
  EXPECT_FLOAT_EQ(rules.x, Get("Panel/Bar")->GetTransform().Position().x);
  EXPECT_FLOAT_EQ(rules.y, at.y);
}

// Without a running court the panel keeps its template's look, and the top bar's counter shows the total only on
// the court's own map.
TEST_F(FoodCourtTest, WithoutARunningCourtThePanelKeepsItsLookAndTheCounterWaitsForTheMap) {
  Play(0, true);
  const Ref<SceneObject> counter =
      Spawn(R"(<Object name="Counter" text=""><Balance_Food_Court CountText="@.:Text"/></Object>)");
  RunFrames(2);
  EXPECT_EQ(Get<Text>("Counter")->GetText(), "") << "not on the court's map";
  counter->Destroy();
  OpenMap();
  RunSeconds(2);
  if (const Ref<Window_Event_Prize> first = Prize()) first->GetComponent<Controller_Window>()->Hide();
  RunSeconds(2);
  Spawn(R"(<Object name="Counter" text=""><Balance_Food_Court CountText="@.:Text"/></Object>)");
  RunFrames(2);
  EXPECT_EQ(Get<Text>("Counter")->GetText(), "1");

  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Court().IsEventActive());
  Spawn(Panel);
  RunFrames(2);
  EXPECT_EQ(Get<Text>("Panel/Total")->GetText(), "");
  EXPECT_FLOAT_EQ(Get("Panel/Bar")->GetTransform().SizeDelta().y, 0);
  for (const char* name : {"Gift0", "Done0", "Gift1", "Done1"})
    EXPECT_TRUE(Get(std::string("Panel/") + name)->IsActiveSelf()) << name;
  TakeErrors();
}

// A release of the pointer anywhere closes an open bubble; a tap between two bubbles of the preview ends it.
TEST_F(FoodCourtTest, AReleaseAnywhereClosesTheBubbleAndATapBetweenThePreviewsBubblesEndsThem) {
  const Ref<UI_Food_Court> court = Spawn(Panel)->GetComponent<UI_Food_Court>();
  RunFrames(2);
  court->ShowHolder(0);
  RunSeconds(1);
  ASSERT_TRUE(court->IsHolderShown());
  Input::Post({InputEvent::Type::Down, Vector2(10, 10)});
  RunFrames(1);
  Input::Post({InputEvent::Type::Up, Vector2(10, 10)});
  RunFrames(1);
  EXPECT_FALSE(court->IsHolderShown());
  RunSeconds(1);

  const auto other = Spawn(R"(<Object><Controller_Window Type="Window_Lives"/></Object>)");
  EventManager::Fire(Window_Hide{other->GetComponent<Controller_Window>()});
  RunFrames(1);
  EXPECT_FALSE(court->IsShowingRewards()) << "only the prize window's close starts the preview";
  const auto prize = Spawn(R"(<Object><Controller_Window Type="Window_Event_Prize"/></Object>)");
  EventManager::Fire(Window_Hide{prize->GetComponent<Controller_Window>()});
  RunSeconds(1.5);
  ASSERT_TRUE(court->IsShowingRewards());
  ASSERT_FALSE(court->IsHolderShown()) << "between the first and the second";
  court->ShowHolder(1);
  EXPECT_FALSE(court->IsShowingRewards());
  RunSeconds(1);
  EXPECT_TRUE(court->IsHolderShown()) << "the tap opens its own bubble";
}

// A step reached sets the panel up again: the total and the marks move with it; the rules close on a release too.
TEST_F(FoodCourtTest, AStepReachedSetsThePanelUpAgainAndAReleaseClosesTheRules) {
  const Ref<UI_Food_Court> court = Spawn(Panel)->GetComponent<UI_Food_Court>();
  RunFrames(2);
  ASSERT_EQ(Get<Text>("Panel/Total")->GetText(), "0");
  for (int i = 0; i < 3; ++i) Play(0, true);
  EventManager::Fire(ExtraMap_EventComplete{LevelType::FoodCourt, "Court", false});
  EXPECT_EQ(Get<Text>("Panel/Total")->GetText(), "3");

  court->ShowRules(Get("Panel")->GetTransform().Position());
  RunSeconds(1);
  ASSERT_TRUE(Get("Panel/Rules")->IsActiveSelf());
  Input::Post({InputEvent::Type::Down, Vector2(10, 10)});
  RunFrames(1);
  Input::Post({InputEvent::Type::Up, Vector2(10, 10)});
  RunSeconds(1);
  EXPECT_FALSE(Get("Panel/Rules")->IsActiveSelf());
}

// Low-definition art is drawn at half the size: the bar's rim is halved with it.
TEST_F(FoodCourtTest, OnLowDefinitionArtTheBarsRimIsHalved) {
  const SpriteBorder full = Sprite::Find("ui/pill").Border();
  ASSERT_GT(full.Left, 0);
  Context_Cooking::Instance().BundleLoader().SetBundlesType(BundlesType::LD);
  Spawn(Panel);
  RunFrames(2);
  const SpriteBorder half = Get<Image>("Panel/Bar")->GetSprite().Border();
  EXPECT_FLOAT_EQ(half.Left, full.Left / 2);
  EXPECT_FLOAT_EQ(half.Top, full.Top / 2);
}

// A stall on the court's map wears its region's downloaded picture; a region without one keeps the drawn picture.
TEST_F(FoodCourtTest, AStallWearsItsRegionsDownloadedPicture) {
  for (int frame = 0; frame < 120 && Court().IsImagesDownloading(); ++frame) RunFrames(1);
  Spawn(
      R"(<Object><Object name="Taco" sprite="event_maps/e_taco" size="120"><Content_Food_Court RegionIndex="1"/></Object>
    <Object name="None" sprite="event_maps/e_taco" size="120"><Content_Food_Court RegionIndex="3"/></Object></Object>)");
  RunFrames(1);
  ASSERT_TRUE(Court().GetDownloadedImage(1));
  EXPECT_EQ(Get<Image>("Taco")->GetSprite(), Court().GetDownloadedImage(1));
  EXPECT_EQ(Get<Image>("None")->GetSprite(), Sprite::Find("event_maps/e_taco"));
}

// On the court's own map its entry stands aside, unless it is one that shows on any map.
TEST_F(FoodCourtTest, OnTheCourtsMapItsEntryHidesUnlessItShowsOnAnyMap) {
  OpenMap();
  RunSeconds(2);
  ASSERT_EQ(MapHandler::LevelType(), LevelType::FoodCourt);
  Spawn(R"(<Object>
    <Object name="Plain"><View_Extra_Map/><Container_Extra_Map LevelType="FoodCourt" Small="@Plain:View_Extra_Map"/></Object>
    <Object name="Anywhere"><View_Extra_Map/>
      <Container_Extra_Map LevelType="FoodCourt" Small="@Anywhere:View_Extra_Map" ShowOnAnyMap="true"/></Object>
    </Object>)");
  RunFrames(1);
  EXPECT_FALSE(Get("Plain")->IsActiveSelf());
  EXPECT_TRUE(Get("Anywhere")->IsActiveSelf());
  TakeErrors();
}

TEST_F(FoodCourtTest, APanelOrACounterMissingAPieceSaysSo) {
  Spawn(R"(<Object><UI_Food_Court/></Object>)");
  Spawn(R"(<Object><Balance_Food_Court/></Object>)");
  RunFrames(2);
  std::vector<std::string> errors = TakeErrors();
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("UI_Food_Court: Wrong description!"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("Balance_Food_Court: Wrong description!"), std::string::npos) << errors[1];
}

// The court's prize window lets the map settle for half a second before it comes up.
TEST_F(FoodCourtTest, ThePrizeWindowComesUpHalfASecondLate) {
  OpenMap();
  RunSeconds(2);
  if (const Ref<Window_Event_Prize> first = Prize()) first->GetComponent<Controller_Window>()->Hide();
  RunSeconds(2);
  EventMapWindows::ShowPrize(LevelType::FoodCourt);
  RunSeconds(0.3);
  const Ref<Window_Event_Prize> prize = Prize();
  ASSERT_TRUE(prize);
  const Ref<Controller_Window> window = prize->GetComponent<Controller_Window>();
  EXPECT_EQ(window->State(), WindowState::Suspended);
  RunSeconds(0.4);
  EXPECT_NE(window->State(), WindowState::Suspended);
  EXPECT_NE(window->State(), WindowState::Hidden);
}

// The court pays by its bar, so its prize window shows no empty prize under "All you can win".
TEST_F(FoodCourtTest, TheCourtsPrizeWindowShowsNoEmptyPrize) {
  OpenMap();
  RunSeconds(2);
  if (const Ref<Window_Event_Prize> first = Prize()) first->GetComponent<Controller_Window>()->Hide();
  RunSeconds(2);
  EventMapWindows::ShowPrize(LevelType::FoodCourt);
  RunSeconds(2);
  const Ref<Window_Event_Prize> prize = Prize();
  ASSERT_TRUE(prize);
  EXPECT_FALSE(prize->Rewards->GetObject().IsActiveSelf());
  EXPECT_FALSE(prize->Caption->IsActiveSelf());
  EXPECT_TRUE(prize->ConfirmButton->GetObject().IsActiveInHierarchy());
}

namespace {

/// Beside the court, which started at ten: a large food truck that started an hour earlier, and a diner a day before.
class NewestEventTest : public FoodCourtTest {
 protected:
  void SetUp() override {
    const std::string levels =
        "<cities><city name='NewYork'><region><level_info><level><sublevel><target type='dishes' count='3'/>"
        "</sublevel></level></level_info></region></city></cities>";
    const std::string steps = "<steps><step level_count='1'><reward real='1'/></step></steps>";
    AddFile("Configs/Events/LargeFTConfig.xml",
            "<root><events><event cfg_ver='3' name='Big' region='(NewYork,0)' start='2027-01-04 09-00' duration='48'>" +
                steps + "</event></events>" + levels + "</root>");
    AddFile("Configs/Events/DinerConfig.xml",
            "<root><events><event cfg_ver='3' name='Diner_1' region='(NewYork,0)' start='2027-01-03 10-00' "
            "duration='72'>" +
                steps + "</event></events>" + levels + "</root>");
    FoodCourtTest::SetUp();
    Controller_Large_FT::Instance()->TryRefreshConfig();
    Controller_Diner::Instance()->TryRefreshConfig();
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  static Handler_Base_Custom_Map& Event(LevelType type) { return *MapHandler::GetCustomMapHandler(type); }
  static LevelType Newest() {
    const Handler_Base_Custom_Map* newest = MapHandler::GetNewestEventHandler();
    return newest ? newest->LevelType() : LevelType::Normal;
  }
};

// The event whose notice the lobby shows first: the highest start-window priority, then the latest start.
TEST_F(NewestEventTest, TheHighestPriorityComesFirstThenTheLatestStart) {
  for (const LevelType type : {LevelType::FoodCourt, LevelType::LargeFT, LevelType::Diner})
    ASSERT_TRUE(Event(type).CanShowNotice()) << static_cast<int>(type);
  EXPECT_EQ(Newest(), LevelType::Diner) << "priority 2 beats the two later starts of priority 1";
  Event(LevelType::Diner).SetIsNoticeShown(true);
  EXPECT_EQ(Newest(), LevelType::FoodCourt) << "of equal priorities, the later start";
  EXPECT_EQ(MapHandler::GetNewestEventStartTime(), Event(LevelType::FoodCourt).CurEventStartTime());

  EXPECT_TRUE(MapHandler::CanShowAnyCustomNotice());

  OpenMap();
  EXPECT_EQ(Newest(), LevelType::LargeFT) << "an event whose map is open needs no notice";
  EXPECT_FALSE(MapHandler::CanShowAnyCustomNotice()) << "no start notice over an open event map";
  Event(LevelType::LargeFT).SetIsNoticeShown(true);
  EXPECT_EQ(Newest(), LevelType::Normal);
  EXPECT_EQ(MapHandler::GetNewestEventStartTime(), DateTime::MinValue());
}

// The testers' cheat wins the court's levels up to the one asked for, and nothing while its map is not up.
TEST_F(FoodCourtTest, TheTestersCheatWinsTheCourtUpToALevelOnItsMap) {
  Configs::Current().EnableDebugGUI = true;
  ASSERT_FALSE(Court().IsMapActive());
  Cheats::TryCompleteLevel(Level(0, 1));
  EXPECT_EQ(Court().GetUnlockedMaxLevel(RegionId("NewYork", 0)), Level(0, 0));
  OpenMap();
  RunFrames(2);
  Cheats::TryCompleteLevel(Level(0, 1));
  EXPECT_EQ(Court().GetUnlockedMaxLevel(RegionId("NewYork", 0)), Level(0, 2)) << "the first two won";
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace
