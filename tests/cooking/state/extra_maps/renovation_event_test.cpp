#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/balance/generator/food_finder.h"
#include "cooking/delivery/helper_loading.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/map/building/build_data_provider.h"
#include "cooking/map/building/build_slot.h"
#include "cooking/map/building/slider_rewards.h"
#include "cooking/map/event_maps/event_map_pieces.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/level.h"
#include "cooking/map/manager_replay.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/placer_hard_level_indicator.h"
#include "cooking/map/world/reward_box.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/game_state.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/economy/controller_lives.h"
#include "cooking/state/extra_maps/controller_extra_content_event.h"
#include "cooking/state/extra_maps/event_map_common.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_loading.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/map/extra_map_views.h"
#include "cooking/ui/map/map_ui.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/play_window/play_window_content.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/content/content_files.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/building_events.h"
#include "events/chests_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/delivery/loading_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "ids/reward_type.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"
#include "support/profile_writes.h"

namespace {

std::string Levels(int count) {
  std::string levels;
  for (int i = 0; i < count; ++i)
    levels += "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";
  return levels;
}

/// "Road": four levels paying 5 points each (the first 3), steps at 2 and 4 levels, and a side road of two levels
/// off level 1 for 6 points. "Build", later, renovates two slots for points, one of them with a premium variant.
const std::string Config = Format(R"xml(<root>
  <common unlock_level="(NewYork,0,0)"/>
  <events>
    <event name="Road" mode="LinearProgress" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"
           map_scene="Map_NewYork" require_lives="true">
      <steps><step level_count="2"><reward real="2"/></step><step level_count="4"><reward real="5"/></step></steps>
      <notifications pre_middle="2027-01-04 22-00" middle="2027-01-05 10-00" post_middle="2027-01-05 22-00"
                     end="2027-01-06 04-00"/>
      <placements><placement type="AfterLevelLose" param="1" name="road_lost_1"/>
        <placement type="AfterLevelLose" param="-1" name="road_lost"/></placements>
    </event>
    <event name="Build" mode="MapUpgrade" region="(NewYork,0)" start="2027-01-10 10-00" duration="48"
           map_scene="Map_NewYork">
      <steps><step level_count="12"><reward real="3"/></step><step level_count="30"><reward real="9"/></step></steps>
      <upgrade_info><categories>
        <category name="Bakery"><items>
          <item name="bakery_ruin" level="0" cost="0"/>
          <item name="bakery_new" level="1" cost="12"/>
          <item cfg_ver="1" name="bakery_gold" level="1" cost="12" premiumCost="20"/>
          <item name="bakery_grand" level="2" cost="18"/>
        </items></category>
        <category name="Fountain"><items>
          <item name="fountain_dry" level="0" cost="0"/>
          <item name="fountain_flowing" level="1" cost="10"/>
        </items><blocking_categories><category name="Bakery" level="1"/></blocking_categories></category>
      </categories></upgrade_info>
    </event>
  </events>
  <city_balance><city name="LarkHollow" min_loses="0.2" max_loses="0.4"/></city_balance>
  <levels_defs><city name="NewYork"><region>
    <branches><branch name="Side" parent_level_index="1"><open_cost extra_level_points="6"/>
      <reward real="4"/><levels>{0}</levels></branch></branches>
    {1}
    <extra_point_level_reward default_reward="5"><level_reward level_number="1" points="3"/></extra_point_level_reward>
  </region></city></levels_defs>
</root>)xml",
                                  Levels(2), Levels(4));

class RenovationEventTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/ExtraContentEventConfig.xml", ConfigText());
    StartCooking();
    ComeToTheMap();
  }
  static void ComeToTheMap() {
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Event().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  virtual std::string ConfigText() const { return Config; }
  static Controller_Extra_Content_Event& Event() { return *Controller_Extra_Content_Event::Instance(); }
  static Controller_Balance& Balance() { return *Controller_Balance::Instance(); }
  static LevelId Level(int index) { return {RegionId("NewYork", 0), index, LevelType::ExtraContent}; }
  /// Taps the map's play button with every life gone, and tells whether the lives window came up.
  bool PlayButtonAsksForLivesWithNone() {
    Event().StartMap("NewYork", false);
    RunFrames(2);
    Spawn("<Object><MapStarter/></Object>");
    RunFrames(2);
    while (Controller_Lives::Instance()->Lives() > 0) Controller_Lives::Instance()->DropLive();
    Spawn(R"(<Object name='Next'><Object name='Play'><Button/></Object><Button_Play_Level PlayButton='@Play:Button'/>
      </Object>)");
    RunFrames(1);
    Get<Button_Play_Level>("Next")->TryOpenForPlayForce();
    RunSeconds(2);
    TakeErrors();  // the tests' own starter has no map around it
    const Ref<Controller_Window> lives = Manager_Window::Instance().FindActiveWindow(WindowType::Window_Lives);
    return lives && lives->IsVisible();
  }
  static LevelId BranchLevel(int index) { return {RegionId("NewYork", 0), 1, LevelType::ExtraContent, "Side", index}; }
  /// As the map starts a level and the kitchen reports it.
  static void Play(const LevelId& level, bool win) {
    Event().SetStartedMaxLevel(std::max(Event().StartedMaxLevel(), level.LevelIndex()));
    Event().ApplyFinishLevel({level, 0}, {}, win, false);
    Event().ResetLevelState();
  }
  static int Points() { return Balance().ExtraLevelPoints(); }
  static void MoveOnToBuild() {
    Event().EndEvent();
    Event().ApplyEventEnd();
    Skip(TimeSpan::FromDays(6));
    RunFrames(2);
    ASSERT_EQ(Event().CurEventName(), "Build");
  }
};

/// A kitchen of the road's first level, opened from the map as the player would, with lives to spare.
class RenovationKitchenTest : public RenovationEventTest {
 protected:
  void OpenKitchen() {
    AddFile("cooking/kitchen_scenes/newyork_0/Kitchen_NewYork_0.scene.xml",
            "<Scene><Object name='Kitchen'><Handler_Audio/><Starter_Kitchen/></Object></Scene>");
    Controller_Immortality::Instance()->TryAddImmortality(60);
    Controller_Immortality::Instance()->ApplyReward_Immortality();
    Event().StartMap("NewYork");
    RunSeconds(1);
    Event().GoToLevel(Level(0), {});
    for (int i = 0; i < 600 && !Starter_Kitchen::Instance(); ++i) RunFrames(1);
    RunSeconds(1);
    TakeErrors();  // the bare test content lacks the map's pictures and the event's windows
    ASSERT_TRUE(Starter_Kitchen::Instance());
    ASSERT_TRUE(Event().IsLevelActive());
  }
  static bool WarnedOfTheRoad() {
    return Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Leave_Event_Level);
  }
};

// A road level that sets no progress back and stakes no life is lost as it stands, whether left or given up after a
// declined offer, and the map's next advert counts as the event level's loss.
TEST_F(RenovationKitchenTest, LeavingARoadLevelThatLosesNothingLosesItAtOnce) {
  for (const bool declined : {false, true}) {
    SCOPED_TRACE(declined ? "declined" : "left");
    OpenKitchen();
    declined ? Starter_Kitchen::Instance()->LoseExtraLevelByBoosterDecline(false)
             : Starter_Kitchen::Instance()->LeaveLevel(false);
    RunSeconds(2);
    TakeErrors();
    EXPECT_FALSE(WarnedOfTheRoad());
    EXPECT_EQ(Controller_Statistics::Instance()->TryReplacePlacement("extra_content_map"),
              "extra_content_level_failed");
  }
}

/// The same road, where a loss sets the road back.
class RenovationLosingKitchenTest : public RenovationKitchenTest {
 protected:
  std::string ConfigText() const override {
    return Strings::Replace(Config, R"(name="Road" mode="LinearProgress")", R"(name="Road" mode="LinearLoseProgress")");
  }
};

TEST_F(RenovationLosingKitchenTest, LeavingARoadLevelThatSetsTheRoadBackWarnsFirst) {
  OpenKitchen();
  ASSERT_TRUE(Event().CanLoseProgress(Level(0)));
  Starter_Kitchen::Instance()->LeaveLevel(false);
  RunSeconds(2);
  TakeErrors();  // its picture of the road is not in the test content
  EXPECT_TRUE(WarnedOfTheRoad());
  EXPECT_EQ(Controller_Statistics::Instance()->TryReplacePlacement("extra_content_map"), "extra_content_map")
      << "not lost yet";
}

TEST_F(RenovationLosingKitchenTest, DecliningTheOfferOnARoadLevelThatSetsTheRoadBackWarnsFirst) {
  OpenKitchen();
  Starter_Kitchen::Instance()->LoseExtraLevelByBoosterDecline(false);
  RunSeconds(2);
  TakeErrors();
  EXPECT_TRUE(WarnedOfTheRoad());
}

class RenovationDropsTest : public RenovationEventTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::ChestsPath, DropTables::Chests(R"(
      <event_drop name="ExtraContentSide"><reward><chest_ticket name="Bronze" value="1"/></reward></event_drop>
      <event_drop name="ExtraContentFinish"><reward><chest_ticket name="Golden" value="2"/></reward></event_drop>)"));
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="ExtraContent1" points="6"/>)"));
    RenovationEventTest::SetUp();
  }

  /// What a restart reads of the side road and the renovation, and what they cost and paid.
  struct Reading {
    int Points, Spoons;
    bool Open, Owed;
    std::string Upgrade;
    bool Premium;
    float Tickets;
    bool operator==(const Reading&) const = default;
  };
  static Reading Read() {
    const RoadBranch* side = Event().GetRoadBranch("Side");
    return {Points(),
            Balance().GetReal(),
            side && side->IsOpen(),
            side && side->RewardWaitForCollect(),
            Event().GetCurrentUpgradeForCategory("Bakery"),
            Event().IsPremiumUpgradeBought("bakery_gold"),
            Controller_Chests::Instance()->GetCurCount(ChestName::Bronze)};
  }
  /// A kill after any write of `change` leaves, after a restart on the map, all of it or none of it.
  void ExpectWholeOrNoneAfterEachKill(const std::function<void()>& change) {
    UserProfileSaveController::Instance()->Save(true);
    const Reading before = Read();
    const std::vector<std::string> states = KillStates(change);
    const Reading after = Read();
    ASSERT_NE(before, after);
    ASSERT_GT(states.size(), 1u) << "the change reached the disk";
    for (size_t k = 0; k < states.size(); ++k) {
      RestartFrom(states[k]);
      ComeToTheMap();
      const Reading now = Read();
      EXPECT_TRUE(now == before || now == after)
          << "after write " << k << " of " << states.size() - 1 << ": points " << now.Points << ", spoons "
          << now.Spoons << ", open " << now.Open << ", owed " << now.Owed << ", " << now.Upgrade << ", premium "
          << now.Premium << ", tickets " << now.Tickets;
    }
  }
};

TEST_F(RenovationDropsTest, AKillAfterAnyWriteOfASideRoadsOpeningLeavesItPaidAndOpenOrNeither) {
  Play(Level(0), true);
  Play(Level(1), true);
  ASSERT_EQ(Points(), 8);
  ExpectWholeOrNoneAfterEachKill([] { EXPECT_TRUE(Event().GetRoadBranch("Side")->TryBuyAndOpen()); });
}

TEST_F(RenovationDropsTest, AKillAfterAnyWriteOfASideRoadsRewardLeavesItPaidWithItsTicketsOrStillOwed) {
  Play(Level(0), true);
  Play(Level(1), true);
  ASSERT_TRUE(Event().GetRoadBranch("Side")->TryBuyAndOpen());
  Play(BranchLevel(0), true);
  Play(BranchLevel(1), true);
  ASSERT_TRUE(Event().GetRoadBranch("Side")->RewardWaitForCollect());
  const RewardInfo shown = Event().GetRoadBranch("Side")->RewardWithTickets();
  ASSERT_EQ(shown.ChestsTickets.GetOr(ChestName::Bronze, 0.f), 1) << "the end window shows the side road's ticket";
  const float tickets = Controller_Chests::Instance()->GetCurCount(ChestName::Bronze);
  ExpectWholeOrNoneAfterEachKill([] { Event().OnBranchRewardShown("Side"); });
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), tickets + 1) << "and the road pays it";
}

TEST_F(RenovationDropsTest, AKillAfterAnyWriteOfAPremiumRenovationLeavesItPaidAndKeptOrNeither) {
  MoveOnToBuild();
  for (int i = 0; i < 3; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  Event().SetUpgradeAppeared("bakery_new");
  Balance().AddBalance(PriceInfo::FromReal(20), "");
  ExpectWholeOrNoneAfterEachKill([] { EXPECT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_gold", false, true)); });
}

// The bar's gifts show the tickets that the steps pay, which are not numbered by the step, and the points, which
// are reported only once a step pays.
TEST_F(RenovationDropsTest, TheBarsGiftsShowTheStepsTicketsAndPointsWithoutReportingThem) {
  const size_t reported = Controller_Statistics::Instance()->RecentEvents().size();
  const RewardInfo first = Event().GetRewardAtStep("Road", 0), last = Event().GetRewardAtStep("Road", 1);
  EXPECT_EQ(first.ChestsTickets.GetOr(ChestName::Bronze, 0.f), 1);
  EXPECT_EQ(first.Price.BattlePassPoints, 6);
  EXPECT_EQ(last.ChestsTickets.GetOr(ChestName::Golden, 0.f), 2);
  EXPECT_EQ(Controller_Statistics::Instance()->RecentEvents().size(), reported);
}

// A paid step carries its tickets and points as shown: the side drop for a step on the way, the finish drop last.
TEST_F(RenovationDropsTest, APaidStepCarriesTheTicketsAndPointsOfItsPlace) {
  Controller_Chests& chests = *Controller_Chests::Instance();
  const float bronze = chests.GetCurCount(ChestName::Bronze), golden = chests.GetCurCount(ChestName::Golden);
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  const auto first = Event().TryAddCurrentReward();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Reward.ChestsTickets.GetOr(ChestName::Bronze, 0.f), 1);
  EXPECT_EQ(first->Reward.Price.BattlePassPoints, 6);
  EXPECT_EQ(chests.GetCurCount(ChestName::Bronze), bronze + 1);
  const auto last = Event().TryAddCurrentReward();
  ASSERT_TRUE(last);
  EXPECT_EQ(last->Reward.ChestsTickets.GetOr(ChestName::Golden, 0.f), 2);
  EXPECT_EQ(last->Reward.ChestsTickets.GetOr(ChestName::Bronze, 0.f), 0);
  EXPECT_EQ(last->Reward.Price.BattlePassPoints, 0) << "the pass's table has points for the first step alone";
  EXPECT_EQ(chests.GetCurCount(ChestName::Golden), golden + 2);
}

class RenovationCardTest : public DropTables::WithChefCard<RenovationEventTest> {
 protected:
  RenovationCardTest() : WithChefCard("ExtraContent") {}
};

// A step shows the card's ingredients of its own step, counted from one in the tables, and grants them as it pays.
TEST_F(RenovationCardTest, EachStepShowsAndGrantsTheIngredientsOfItsOwnStep) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  EXPECT_EQ(Event().GetRewardAtStep("Road", 0).Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 1}}));
  EXPECT_EQ(Event().GetRewardAtStep("Road", 1).Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 5}}));
  for (int i = 0; i < 3; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryAddCurrentReward());
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 1);
}

// The reports number a side road's level by the road's level it forks from and its place on the side road, class it
// as a side level and number the road's own levels as the player sees them; the run's city table comes along.
// The event's map comes with a loading look of its own, so the overlay over the town being left is not dressed for it.
// A run's end is told as a completion that is not the last step, and only then as a change of the event's state.
TEST_F(RenovationEventTest, ARunsEndIsToldAsANonFinalCompletionAndThenAsAChange) {
  const std::string name = Event().CurEventName();
  std::string told;
  const ListenerToken complete =
      EventManager::Subscribe<ExtraMap_EventComplete>(this, [&told](const ExtraMap_EventComplete& e) {
        if (e.LevelType == LevelType::ExtraContent) told += "complete " + e.Name + (e.IsFinal ? " final; " : "; ");
      });
  const ListenerToken change =
      EventManager::Subscribe<ExtraMap_EventActiveChange>(this, [&told](const ExtraMap_EventActiveChange& e) {
        if (e.LevelType == LevelType::ExtraContent) told += "change; ";
      });
  Event().EndEvent();
  EventManager::Unsubscribe<ExtraMap_EventComplete>(complete);
  EventManager::Unsubscribe<ExtraMap_EventActiveChange>(change);
  EXPECT_TRUE(told.ends_with("complete " + name + "; change; ")) << told;
}

TEST_F(RenovationEventTest, TheWayToTheEventsMapLeavesTheLoadingOverlayAlone) {
  const Ref<SceneObject> overlay = SceneObject::Create("Overlay");
  overlay->AddComponent<Helper_Loading>();
  const Ref<Image> picture =
      SceneObject::Create("Picture", Ref<Transform>(&overlay->GetTransform()))->AddComponent<Image>();
  picture->SetEnabled(false);
  Event().StartMap("NewYork", false);
  EXPECT_FALSE(picture->IsEnabled());
  TakeErrors();
}

// A download that fails on the way out of the event's map takes the player back to the town the map was entered from.
TEST_F(RenovationEventTest, AFailedDownloadOnTheEventsMapGoesBackToTheTown) {
  Event().StartMap("NewYork", false);
  ASSERT_TRUE(MapHandler::IsCustomMap());
  Controller_Loading::Instance()->HandleDownloadError();
  EXPECT_FALSE(Event().IsMapActive());
  EXPECT_TRUE(Controller_Map::Instance()->IsMapActive());
  EXPECT_EQ(Controller_Map::Instance()->CurCityName(), "NewYork");
  RunSeconds(2);  // let the town's map finish loading, so no download is left in flight
  TakeErrors();
}

TEST_F(RenovationEventTest, TheReportsNumberASideRoadsLevelsByTheirForkAndCarryTheRun) {
  ASSERT_TRUE(Event().IsEventActive());
  const auto report = [](const LevelId& level) {
    Controller_Level::Instance()->SetDebugCurSubLevelId({level, 0});
    return *Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Location |
                                                              StatisticsGroups::ExtraContentEvent);
  };
  const JsonValue side = report(BranchLevel(1));
  EXPECT_EQ(side["location"]["level"], "2.2");
  EXPECT_EQ(side["location"]["overall_game_level"], "2");
  EXPECT_EQ(side["location"]["class"], "side");
  EXPECT_EQ(side["location"]["type"], "optional");
  const JsonValue road = report(Level(2));
  EXPECT_EQ(road["location"]["level"], "3");
  EXPECT_EQ(road["location"]["overall_game_level"], "3");
  EXPECT_EQ(road["location"]["class"], "main");
  EXPECT_EQ(road["location"]["type"], "objective");
  // The furthest level begun, counted from one.
  Event().SetStartedMaxLevel(2);
  EXPECT_EQ(report(Level(2))["eventcity"], JsonValue::parse(R"({"city": "NewYork", "start_date": "2027-01-04",
    "end_date": "2027-01-06", "max_level": "3"})"));
}

TEST_F(RenovationEventTest, TheNewestLevelPaysOnceAndOnlyTheExtraShiftPaysAgain) {
  ASSERT_TRUE(Event().IsEventActive());
  EXPECT_EQ(Event().CurLevelId(), Level(0));
  EXPECT_EQ(Points(), 0);
  Play(Level(0), true);
  EXPECT_EQ(Points(), 3);
  EXPECT_EQ(Event().OldBalanceValue, 0);
  Play(Level(0), true);  // a replay
  EXPECT_EQ(Points(), 3);
  EXPECT_EQ(Event().OldBalanceValue, 0) << "a win that pays nothing leaves the balance shown before";
  Play(Level(1), false);  // a loss keeps the road where it was
  EXPECT_EQ(Event().CurLevelId(), Level(1));
  EXPECT_EQ(Points(), 3);
  for (int i = 1; i < 4; ++i) Play(Level(i), true);
  EXPECT_EQ(Points(), 18);
  EXPECT_TRUE(Event().IsAllLevelsCompleted());
  // The last level is never the extra shift; it pays again every time.
  for (int round = 1; round <= 3; ++round) {
    const LevelId shift = Event().ExtraShiftLevel();
    ASSERT_TRUE(shift.IsExists());
    EXPECT_LT(shift.LevelIndex(), 3);
    const int before = Points();
    Play(shift, true);  // and a new one is drawn
    EXPECT_EQ(Points(), before + (shift.LevelIndex() == 0 ? 3 : 5));
    EXPECT_TRUE(Event().IsAllLevelsCompleted()) << "winning an earlier level never moves the road back";
  }
}

// A player short of points is sent to the road's current level, and once the road is done to the extra shift.
TEST_F(RenovationEventTest, APlayerShortOfPointsIsSentToTheCurrentLevelThenToTheExtraShift) {
  EXPECT_EQ(Event().FindLevelForEarnExtraLevelPoints(), Level(0));
  Play(Level(0), true);
  EXPECT_EQ(Event().FindLevelForEarnExtraLevelPoints(), Level(1));
  for (int i = 1; i < 4; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().ExtraShiftLevel().IsExists());
  EXPECT_EQ(Event().FindLevelForEarnExtraLevelPoints(), Event().ExtraShiftLevel());
}

// A paying win reports its points, and in the renovation its tokens too; a win that pays nothing reports neither.
// Points spent on the renovation do not stop the road's next levels paying.
TEST_F(RenovationEventTest, APayingWinIsReportedAndSpentPointsDoNotStopTheRoadPaying) {
  // What `act` reported; the statistics keep only their last sixteen events.
  const auto reported = [](const std::function<void()>& act) {
    const auto& events = Controller_Statistics::Instance()->RecentEvents();
    const size_t before = events.size();
    act();
    EXPECT_LT(events.size(), 16u) << "more than the statistics keep";
    std::set<std::string> kinds;
    for (size_t i = before; i < events.size(); ++i) kinds.insert(events[i].Details2);
    return kinds;
  };
  std::set<std::string> kinds = reported([] { Play(Level(0), true); });
  EXPECT_TRUE(kinds.contains("soft_currency_collect"));
  EXPECT_FALSE(kinds.contains("upgrade_token_received")) << "the road is no renovation";
  MoveOnToBuild();
  ASSERT_TRUE(Event().IsMapUpgradeMode());
  kinds = reported([] { Play(Level(0), true); });
  EXPECT_EQ(Points(), 3);
  EXPECT_TRUE(kinds.contains("soft_currency_collect"));
  EXPECT_TRUE(kinds.contains("upgrade_token_received"));
  kinds = reported([] { Play(Level(0), true); });
  EXPECT_EQ(Points(), 3);
  EXPECT_FALSE(kinds.contains("soft_currency_collect"));
  EXPECT_FALSE(kinds.contains("upgrade_token_received"));

  for (int i = 1; i < 3; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  const int points = Points();
  Play(Level(3), true);
  EXPECT_EQ(Points(), points + 5) << "twelve points spent, and the fourth level still pays";
}

// The tutorials and the bus's arrival greet the first entry of a run, not each.
TEST_F(RenovationEventTest, TheMapsFirstOpeningIsToldOnceHoweverOftenItIsEntered) {
  int told = 0;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_MapFirstOpen>(this, [&told] { ++told; });
  for (int entry = 0; entry < 2; ++entry) {
    Event().StartMap("NewYork");
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
    RunSeconds(1);
    Event().ResetMapState(true);  // as the way back to the city leaves it
  }
  EXPECT_EQ(told, 1);
  EventManager::Unsubscribe<ExtraMap_MapFirstOpen>(token);
  TakeErrors();
}

// The town's prize window needs no settling time, where the other event maps wait half a second.
TEST_F(RenovationEventTest, ThePrizeWindowComesUpAtOnce) {
  Event().StartMap("NewYork");
  Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
  RunSeconds(2);
  const auto prize = [] { return Manager_Window::Instance().FindActiveWindow(WindowType::Window_Event_Prize); };
  if (const Ref<Controller_Window> first = prize()) first->Hide();
  RunSeconds(1);
  TakeErrors();
  EventMapWindows::ShowPrize(LevelType::ExtraContent);
  RunSeconds(0.25);
  const Ref<Controller_Window> window = prize();
  ASSERT_TRUE(window);
  EXPECT_NE(window->State(), WindowState::Suspended);
  EXPECT_NE(window->State(), WindowState::Hidden);
  TakeErrors();
}

TEST_F(RenovationEventTest, RemindersComeAtTheRunsOwnTimesAndOtherKindsHaveNone) {
  using NotificationsImpl::NotificationType;
  const DateTime now = EventMaps::ServerTime();
  const std::pair<NotificationType, DateTime> cases[] = {
      {NotificationType::ExtraContentPreMiddle, DateTime(2027, 1, 4, 22, 0, 0)},
      {NotificationType::ExtraContentMiddle, DateTime(2027, 1, 5, 10, 0, 0)},
      {NotificationType::ExtraContentAfterMiddle, DateTime(2027, 1, 5, 22, 0, 0)},
      {NotificationType::ExtraContentEnd, DateTime(2027, 1, 6, 4, 0, 0)},
      {NotificationType::ExtraContentStart, DateTime::UnixEpoch()},
      {NotificationType::MarathonMiddle, DateTime::UnixEpoch()},
  };
  for (const auto& [type, time] : cases) {
    EXPECT_EQ(Event().GetNearestEventNotificationTime(type), time) << ToText(type);
    EXPECT_EQ(Event().GetNearestEventTimeSpan(type), time == DateTime::UnixEpoch() ? TimeSpan() : time - now)
        << ToText(type);
  }
  // "Build" comes next and names no times of its own.
  MoveOnToBuild();
  EXPECT_EQ(Event().GetNearestEventNotificationTime(NotificationType::ExtraContentMiddle), DateTime::UnixEpoch());
  EXPECT_EQ(Event().GetNearestEventTimeSpan(NotificationType::ExtraContentMiddle), TimeSpan());
}

/// The same road, in Lark Hollow.
/// Every level of the road has one tier, and a hard one.
class RenovationHardRoadTest : public RenovationEventTest {
 protected:
  std::string ConfigText() const override {
    return Strings::Replace(Config, "<sublevel>", "<sublevel is_difficult='true'>");
  }
};

// Once the road is done its levels are past their only tier; of them, only the extra shift is played again, and so
// only its node keeps the hard mark.
TEST_F(RenovationHardRoadTest, OfTheDoneRoadOnlyTheExtraShiftKeepsTheHardMark) {
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  const LevelId shift = Event().ExtraShiftLevel();
  ASSERT_TRUE(shift.IsExists());
  Event().StartMap("NewYork", false);
  RunSeconds(4);
  std::set<std::string> seen;
  for (const Ref<::Level>& node : std::vector(::Level::Instances())) {
    if (!node || !node->GetLevelId().Branch().empty()) continue;
    const LevelId& level = node->GetLevelId();
    seen.insert(level.ToString());
    EXPECT_FALSE(node->SubLevelIsDifficult()) << level.ToString() << ": no tier past the only one";
    EXPECT_EQ(static_cast<bool>(node->DifficultMarker), level == shift) << level.ToString();
  }
  EXPECT_EQ(seen.size(), 4u) << "every level of the road is on the map";
  TakeErrors();
}

class RenovationInLarkHollowTest : public RenovationEventTest {
 protected:
  std::string ConfigText() const override {
    std::string config = Strings::Replace(Config, "(NewYork,0)", "(LarkHollow,0)");
    config = Strings::Replace(config, "map_scene=\"Map_NewYork\"", "map_scene=\"ExtraMap_LarkHollow\"");
    return Strings::Replace(config, "<city name=\"NewYork\">", "<city name=\"LarkHollow\">");
  }
};

/// Both runs name the town's bundle of upgrade objects.
class RenovationUpgradeObjectsTest : public RenovationInLarkHollowTest {
 protected:
  std::string ConfigText() const override {
    return Strings::Replace(RenovationInLarkHollowTest::ConfigText(), "map_scene=\"ExtraMap_LarkHollow\"",
                            "map_scene=\"ExtraMap_LarkHollow\" upgrades_content_bundle=\"upgrades_larkhollow\"");
  }
  /// The objects that the map holds once it has started.
  static std::shared_ptr<BundleWrapper> ObjectsOnTheMap() {
    Event().StartMap("NewYork");
    RunSeconds(3);
    std::shared_ptr<BundleWrapper> objects = Event().MapContentBundle();
    Event().ResetMapState(true);
    return objects;
  }
};

// Only a renovation's map brings its upgrade objects.
TEST_F(RenovationUpgradeObjectsTest, OnlyARenovationsMapHoldsItsUpgradeObjects) {
  EXPECT_FALSE(ObjectsOnTheMap()) << "the road renovates nothing";
  MoveOnToBuild();
  EXPECT_TRUE(ObjectsOnTheMap());
  TakeErrors();
}

// On the road's own map a level that pays bricks on top of its prize wears their badge, main road or side road.
TEST_F(RenovationEventTest, ALevelThatPaysBricksWearsTheirBadgeOnTheMainRoad) {
  Event().StartMap("NewYork");
  RunSeconds(3);
  ASSERT_GT(Event().GetExtraLevelPointReward(Level(0)), 0);
  const Ref<SceneObject> bricks = Get("Level_1/Content/Bricks");
  EXPECT_TRUE(bricks->IsActiveSelf());
  TakeErrors();
}

// A renovation's look comes from its bundle of upgrade objects, by the name its category gives.
TEST_F(RenovationUpgradeObjectsTest, ARenovationsLookComesFromItsBundleByItsCategorysName) {
  MoveOnToBuild();
  Provider_Event_Build_Data data;
  EXPECT_FALSE(data.LoadItemContent("Bakery", "bakery_grand")) << "the bundle comes with the map";
  Event().StartMap("NewYork");
  RunSeconds(3);
  ASSERT_TRUE(Event().MapContentBundle());
  const Ref<Content_Build_Item> grand = data.LoadItemContent("Bakery", "bakery_grand");
  ASSERT_TRUE(grand);
  EXPECT_EQ(grand->GetObject().Name(), "bakery_grand");
  EXPECT_FALSE(data.LoadItemContent("Bakery", "bakery_ruin")) << "the bundle has no such template";
  EXPECT_FALSE(data.LoadItemContent("Fountain", "bakery_grand")) << "not a look of the fountain";
  EXPECT_FALSE(data.LoadItemContent("Arch", "bakery_grand")) << "not a category of the run";
  TakeErrors();
}

// The level-start window on the road's map wears the town's own dress, in the event's slot.
TEST_F(RenovationInLarkHollowTest, TheLevelStartWindowWearsTheTownsOwnDress) {
  ASSERT_EQ(Event().CurCityName(), "LarkHollow");
  Event().StartMap("NewYork");
  RunSeconds(3);
  ASSERT_EQ(MapHandler::Active()->LevelType(), LevelType::ExtraContent);
  Manager_Window& windows = Manager_Window::Instance();
  // Past the run's prize page, which the map opens first.
  while (windows.CurrentWindow()) {
    windows.CurrentWindow()->Hide();
    RunSeconds(1);
  }
  MapStarter::Instance()->OpenPlayWindow({RegionId("LarkHollow", 0), 0, LevelType::ExtraContent});
  RunSeconds(2);
  const Ref<Controller_Window> window = windows.FindActiveWindow(WindowType::PlayWindow);
  ASSERT_TRUE(window && window->IsVisible());
  const PlayWindowContent::Initializer_Content& dress = *window->GetComponent<PlayWindow>()->Content;
  ASSERT_TRUE(dress.content);
  EXPECT_EQ(dress.content->Name(), "PlayWindow_ExtraContent_LarkHollow");
  EXPECT_EQ(dress.ContentRoot_ExtraContent->ChildCount(), 1);
}

/// Every level of the road has the whole kit and names the glazed donut as its one way to make a donut.
class RenovationAliasesTest : public RenovationEventTest {
  std::string ConfigText() const override {
    return Strings::Replace(Config, "<level_info><level>",
                            "<level_info><kits><kit name='Donut'/><kit name='Chocolate'/><kit name='Sprinkles'/>"
                            "<kit name='Shake'/><kit name='Holes'/></kits><aliases><alias name='Donut01'/></aliases>"
                            "<level>");
  }
};

TEST_F(RenovationAliasesTest, AnEventLevelThatNamesAliasesOrdersOnlyThose) {
  ASSERT_TRUE(Event().IsEventActive());
  // The kits of an event level are those of the level being played.
  Controller_Level::Instance()->SetDebugCurSubLevelId({Level(0), 0});
  const RegionInfo& region = *Controller_City::Instance()->GetRegion(RegionId("NewYork", 0));
  FoodFinder foods;
  foods.Init(&region, Level(0));
  std::vector<std::string> aliases;
  for (const auto& [dish, ways] : foods.Dishes()) aliases.insert(aliases.end(), ways.begin(), ways.end());
  EXPECT_EQ(aliases, std::vector<std::string>{"Donut01"});
  EXPECT_EQ(foods.GetAliasCount("Donut01"), 1);
  const std::vector<std::string> orderable = foods.GetAvailableFoods({Level(0), 0});
  EXPECT_EQ(std::ranges::count(orderable, "Donut01"), 1);
  EXPECT_TRUE(foods.GetAvailableFoods(SubLevelId::Empty()).empty());
  EXPECT_EQ(std::ranges::count(orderable, "Donut00"), 0);
}

TEST_F(RenovationEventTest, TheRegionsLevelListAndFirstLevelAndTheCityBands) {
  const std::vector<EventLevelInfo>* levels = Event().GetListEventLevelInfo(RegionId("NewYork", 0));
  ASSERT_TRUE(levels);
  EXPECT_EQ(levels->size(), 4u);
  EXPECT_FALSE(Event().GetListEventLevelInfo(RegionId("NewYork", 5)));
  EXPECT_FALSE(Event().GetListEventLevelInfo(RegionId()));
  EXPECT_EQ(Controller_Extra_Content_Event::GetFirstLevel(RegionId("NewYork", 0)), Level(0));
  ASSERT_EQ(Event().CityBalanceInfo().size(), 1u);
  EXPECT_FLOAT_EQ(Event().CityBalanceInfo().Find("LarkHollow")->MaxLoses, 0.4f);
  EXPECT_TRUE(Event().HasCityBalanceInfo("LarkHollow"));
  EXPECT_FALSE(Event().HasCityBalanceInfo("Paris"));

  // A town is balanced by the definitions' band first, else by the event's; a town in neither is not balanced.
  const Controller_Defs& defs = *Controller_Defs::Instance();
  EXPECT_EQ(defs.FindCityBalanceInfo("LarkHollow"), Event().CityBalanceInfo().Find("LarkHollow"));
  EXPECT_FALSE(defs.HasCityBalanceInfo("Paris"));
  EXPECT_FALSE(defs.HasCityBalanceInfo(""));
  ASSERT_FALSE(defs.Defs().Auto.Cities.empty());
  for (const auto& [city, band] : defs.Defs().Auto.Cities) EXPECT_EQ(defs.FindCityBalanceInfo(city), &band) << city;
}

TEST_F(RenovationEventTest, AStartEmptiesThePointsOfTheRunBefore) {
  Play(Level(0), true);
  ASSERT_EQ(Points(), 3);
  MoveOnToBuild();
  EXPECT_EQ(Points(), 0);
}

// A side road's first level stays shut on the map until the main road has passed the level it leaves from.
TEST_F(RenovationEventTest, ASideRoadsFirstLevelUnlocksOnceTheRoadPassesItsFork) {
  const auto state = [] { return Event().GetLevelProgressState(BranchLevel(0)); };
  EXPECT_EQ(state(), LevelProgressState::Locked);
  Play(Level(0), true);
  EXPECT_EQ(state(), LevelProgressState::Locked) << "the road stands at the fork";
  Play(Level(1), true);
  EXPECT_EQ(state(), LevelProgressState::UnLocked);
  EXPECT_EQ(Event().GetLevelProgressState({RegionId("NewYork", 0), 1, LevelType::ExtraContent, "Elsewhere", 0}),
            LevelProgressState::Locked);
}

TEST_F(RenovationEventTest, ABranchOpensForItsCostOncePassedAndPaysItsRewardOnce) {
  {
    RoadBranch* side = Event().GetRoadBranch("Side");
    ASSERT_TRUE(side);
    Play(Level(0), true);
    Play(Level(1), false);
    EXPECT_FALSE(Event().RoadBranchAvailable(*side));  // standing on its parent level
    Play(Level(1), true);
    EXPECT_TRUE(Event().RoadBranchAvailable(*side));
    ASSERT_EQ(Points(), 8);
    std::string opened;
    EventManager::Subscribe<Map_RoadBranchOpen>(this,
                                                [&opened](const Map_RoadBranchOpen& e) { opened = e.BranchName; });
    EXPECT_TRUE(side->TryBuyAndOpen());
    EXPECT_EQ(opened, "Side");
    EXPECT_EQ(Points(), 2);
    EXPECT_FALSE(side->TryBuyAndOpen());  // open already
    EXPECT_EQ(Points(), 2);

    Play(BranchLevel(0), true);
    Play(BranchLevel(0), true);  // below its place: nothing moves, nothing pays
    EXPECT_EQ(side->CurrentLevelIndex(), 1);
    EXPECT_EQ(Points(), 7);
    Play(BranchLevel(1), true);
    EXPECT_TRUE(side->RewardWaitForCollect());
    const int spoons = Balance().GetReal();
    Event().OnBranchRewardShown("Side");
    EXPECT_EQ(Balance().GetReal(), spoons + 4);
    EXPECT_FALSE(side->RewardWaitForCollect());
    side->SetCurrentLevelIndex(2);  // set again, not grown: no second reward
    EXPECT_FALSE(side->RewardWaitForCollect());
  }
}

// The box at a side road's end stays shut while the road is played, and opens and pays only as the event's end window
// that showed its reward closes, not as any other window does; once paid, the box is gone.
TEST_F(RenovationEventTest, ASideRoadsBoxOpensAndPaysAsTheEndWindowCloses) {
  Spawn(R"(<Object name='Point'>
      <Point_Extra_Content_Reward_Box_Entry BranchName='Side' RewardBoxView='@Box' ButtonStateOnLastLevel='false'/>
      <Object name='Box'><Button/><View_Reward_Box_On_Map OpenedBoxView='@Open' ClosedBoxView='@Close' Button='@.'/>
        <Object name='Open' active='false'/><Object name='Close' active='false'/></Object></Object>)");
  RunFrames(1);
  const auto open = [] { return Get("Box/Open")->IsActiveSelf(); };
  const auto closed = [] { return Get("Box/Close")->IsActiveSelf(); };
  EXPECT_TRUE(closed());
  EXPECT_FALSE(open());

  RoadBranch* side = Event().GetRoadBranch("Side");
  Play(Level(0), true);
  Play(Level(1), true);
  ASSERT_TRUE(side->TryBuyAndOpen());
  Play(BranchLevel(0), true);
  Get<Point_Extra_Content_Reward_Box_Entry>("Point")->Draw();
  EXPECT_TRUE(closed());
  EXPECT_FALSE(Get<Button>("Box")->IsInteractable()) << "on the road's last level, as the point is set";
  Play(BranchLevel(1), true);
  ASSERT_TRUE(side->RewardWaitForCollect());
  const int spoons = Balance().GetReal();
  const Ref<Controller_Window> other =
      Spawn("<Object><Controller_Window Type='Window_Pause'/></Object>")->GetComponent<Controller_Window>();
  EventManager::Fire(Window_Hide{other});
  EXPECT_TRUE(closed()) << "another window leaves the box be";
  EXPECT_EQ(Balance().GetReal(), spoons);
  const Ref<Controller_Window> end =
      Spawn("<Object><Controller_Window Type='Window_Event_End'/></Object>")->GetComponent<Controller_Window>();
  EventManager::Fire(Window_Hide{end});
  EXPECT_TRUE(open());
  EXPECT_FALSE(closed());
  EXPECT_EQ(Balance().GetReal(), spoons + 4);
  EXPECT_FALSE(side->RewardWaitForCollect());
  Get<Point_Extra_Content_Reward_Box_Entry>("Point")->Draw();
  EXPECT_FALSE(open() || closed()) << "a paid road's box is gone";
  TakeErrors();
}

/// A second side road, "Lane", off level 2.
class RenovationTwoBranchesTest : public RenovationEventTest {
 protected:
  std::string ConfigText() const override {
    std::string config = Config;
    config.replace(config.find("</branches>"), 0,
                   R"(<branch name="Lane" parent_level_index="2"><open_cost extra_level_points="4"/>
                      <reward real="1"/><levels>)" +
                       Levels(2) + "</levels></branch>");
    return config;
  }
};

// Each road changes its own saved state, however many roads the town has.
TEST_F(RenovationTwoBranchesTest, EachBranchKeepsItsOwnSavedState) {
  RoadBranch* side = Event().GetRoadBranch("Side");
  RoadBranch* lane = Event().GetRoadBranch("Lane");
  ASSERT_TRUE(side && lane);
  side->Open();
  side->SetCurrentLevelIndex(1);
  lane->SetCurrentLevelIndex(2);
  const XmlDocument document = XmlDocument::CreateFrom(Event().SavedState());
  ExtraContentEvent::State loaded;
  loaded.Load(document.Root());
  const ExtraContentEvent::State_Road_Branch sideState = loaded.RoadBranchesProgress.GetOr("Side");
  EXPECT_TRUE(sideState.IsOpen);
  EXPECT_EQ(sideState.Progress, 1);
  EXPECT_FALSE(sideState.RewardWaitForCollect);
  const ExtraContentEvent::State_Road_Branch laneState = loaded.RoadBranchesProgress.GetOr("Lane");
  EXPECT_FALSE(laneState.IsOpen);
  EXPECT_EQ(laneState.Progress, 2);
  EXPECT_TRUE(laneState.RewardWaitForCollect);
}

// Each map start shows the end window of one finished road, until each is paid.
TEST_F(RenovationTwoBranchesTest, EachMapStartShowsOneFinishedBranchsEndWindow) {
  Event().GetRoadBranch("Side")->SetCurrentLevelIndex(2);
  Event().GetRoadBranch("Lane")->SetCurrentLevelIndex(2);
  bool started = false;
  const auto startMap = [this, &started] {
    started ? Event().RestartMapScene() : Event().StartMap("NewYork");
    started = true;
    RunSeconds(2);
    // The first visit's prize window comes first; this town has no dressing of its own on the device.
    if (const Ref<Controller_Window> prize =
            Manager_Window::Instance().FindActiveWindow(WindowType::Window_Event_Prize))
      prize->Hide(), RunSeconds(1);
    TakeErrors();
    return Manager_Window::Instance().FindActiveWindow(WindowType::Window_Event_End);
  };
  for (const char* name : {"Side", "Lane"}) {
    const Ref<Controller_Window> window = startMap();
    ASSERT_TRUE(window && window->IsVisible()) << name;
    EXPECT_TRUE(Event().RoadBranchRewardWaitForCollect) << name;
    EXPECT_TRUE(Event().GetRoadBranch("Lane")->RewardWaitForCollect()) << name << ": one road per map start";
    Event().OnBranchRewardShown(name);
    window->Hide();
    RunSeconds(1);
  }
  EXPECT_FALSE(startMap()) << "both are paid";
}

/// A second region of the town with a side road of its own, "Far".
class RenovationTwoRegionsTest : public RenovationEventTest {
 protected:
  std::string ConfigText() const override {
    std::string config = Config;
    config.replace(config.find("</city></levels_defs>"), 0,
                   R"(<region><branches><branch name="Far" parent_level_index="0"><open_cost extra_level_points="2"/>
                      <reward real="1"/><levels>)" +
                       Levels(1) + "</levels></branch></branches>" + Levels(2) + "</region>");
    return config;
  }
};

// Every region's side roads are built, not only the event's; a finished road that is started again and finished once
// more owes its reward again; handing a reward out tells the features that count it, and an unknown road tells none.
TEST_F(RenovationTwoRegionsTest, EveryRegionsRoadsAreBuiltAndAFinishedRoadPlayedAgainOwesAgain) {
  ASSERT_TRUE(Event().GetRoadBranch("Far"));
  EXPECT_EQ(Event().GetRoadBranch("Far")->LevelCount(), 1);
  RoadBranch& side = *Event().GetRoadBranch("Side");

  std::vector<std::string> told;
  EventManager::Subscribe<ExtraMap_BranchCompleted>(
      this, [&](const ExtraMap_BranchCompleted& e) { told.push_back(Format("done {0}", e.Reward.Price.Real)); });
  EventManager::Subscribe<ChestsTicketEventCompleteReward>(this, [&](const ChestsTicketEventCompleteReward& e) {
    told.push_back(Format("chests {0} {1}", e.RewardLevel, EnumName(e.Type)));
  });
  EventManager::Subscribe<BattlePassEventCompleteReward>(this, [&](const BattlePassEventCompleteReward& e) {
    told.push_back(Format("pass {0} {1}", e.RewardLevel, EnumName(e.Type)));
  });
  Event().RoadBranchRewardWaitForCollect = true;
  Event().OnBranchRewardShown("Nowhere");
  EXPECT_FALSE(Event().RoadBranchRewardWaitForCollect);
  EXPECT_TRUE(told.empty());

  side.SetCurrentLevelIndex(2);
  ASSERT_TRUE(side.RewardWaitForCollect());
  Event().OnBranchRewardShown("Side");
  EXPECT_EQ(told, (std::vector<std::string>{"done 4", "chests -1 ExtraContentSide", "pass -1 ExtraContent"}));
  side.SetCurrentLevelIndex(0);
  EXPECT_EQ(side.MaxProgress(), 2);
  EXPECT_FALSE(side.RewardWaitForCollect());
  side.SetCurrentLevelIndex(2);
  EXPECT_TRUE(side.RewardWaitForCollect()) << "finished once more";
  TakeErrors();
}

/// The catalogue lists the town's start windows, which are not on the device yet as the road starts.
class RenovationStartWindowsTest : public RenovationEventTest {
 protected:
  static constexpr const char* Bundle = "windows_start_newyork";
  void SetUp() override {
    std::string defs = ContentFiles::Read("Configs/Configs/DefsConfig.xml");
    SetDefs(defs.insert(defs.find("<bundles>") + 9, Format("<bundle name='{0}' tag='startup'/>", Bundle)));
    RenovationEventTest::SetUp();
    TakeErrors();
  }
};

// A step's and a side road's end windows dress from the town's start windows too, so each asks for them again
// rather than trusting the fetch made as the road started, which may have failed.
TEST_F(RenovationStartWindowsTest, TheStepAndSideRoadWindowsFetchTheStartWindowsAgain) {
  // The fetch as the road started failed, and so do these: the device never has the bundle here.
  const struct {
    const char* window;
    std::function<void()> open;
  } cases[] = {{"step", [] { ASSERT_TRUE(Event().TryCollectReward()); }},
               {"side road", [] { Event().OnMapStarted(); }}};
  Play(Level(0), true);
  Play(Level(1), true);
  Event().GetRoadBranch("Side")->SetCurrentLevelIndex(2);
  for (const auto& [window, open] : cases) {
    std::vector<std::string> finished;
    [[maybe_unused]] const ListenerToken token =
        EventManager::Subscribe<Loading_BundleFinish>(&finished, [&](const Loading_BundleFinish& e) {
          if (e.BundleName == Bundle) finished.push_back(e.Error);
        });
    open();
    RunSeconds(1);
    EXPECT_FALSE(finished.empty()) << window << ": asked for again";
    for (WindowType type : {WindowType::Window_Event_Prize, WindowType::Window_Event_End})
      if (const Ref<Controller_Window> shown = Manager_Window::Instance().FindActiveWindow(type)) shown->Hide();
    RunSeconds(1);
    TakeErrors();
  }
}

/// Twenty side roads, "Lane0" to "Lane19", enough to make the saved states' store grow several times.
class RenovationManyBranchesTest : public RenovationEventTest {
 protected:
  static constexpr int Count = 20;
  std::string ConfigText() const override {
    std::string config = Config;
    std::string lanes;
    for (int i = 0; i < Count; ++i)
      lanes += Format(R"(<branch name="Lane{0}" parent_level_index="2"><open_cost extra_level_points="4"/>
                         <reward real="1"/><levels>{1}</levels></branch>)",
                      i, Levels(3));
    config.replace(config.find("</branches>"), 0, lanes);
    return config;
  }
  /// Each road's progress and what a new config or a reload leaves of it.
  static void ExpectEachLaneAtItsIndex() {
    for (int i = 0; i < Count; ++i) {
      const RoadBranch* lane = Event().GetRoadBranch(Format("Lane{0}", i));
      ASSERT_TRUE(lane) << i;
      EXPECT_EQ(lane->CurrentLevelIndex(), i % 4) << i;
      EXPECT_EQ(lane->IsOpen(), i % 2 == 1) << i;
      EXPECT_EQ(lane->LevelCount(), 3) << i;
      // Its config is the one the event now reads, not one already given back.
      const EventRegionInfo* region = EventMaps::FindRegion(Event().Config()->LevelsDefs, RegionId("NewYork", 0));
      ASSERT_TRUE(region);
      EXPECT_EQ(&lane->Info(), &region->BranchesInfo[i + 1]) << i;
    }
  }
};

// However many roads, each keeps its own state, across a config refresh and a reload.
TEST_F(RenovationManyBranchesTest, EachBranchKeepsItsStateAcrossANewConfigAndAReload) {
  for (int i = 0; i < Count; ++i) {
    RoadBranch* lane = Event().GetRoadBranch(Format("Lane{0}", i));
    ASSERT_TRUE(lane) << i;
    if (i % 2 == 1) lane->Open();
    lane->SetCurrentLevelIndex(i % 4);
  }
  ExpectEachLaneAtItsIndex();
  const ExtraContentEventConfig* before = Event().Config();
  // A newer copy takes the place of the one the roads were built from, which is given back.
  Context_Cooking::Instance().ConfigsLoader->Unload<ExtraContentEventConfig>();
  GameState::Instance()->TryRefreshConfigs();
  ASSERT_NE(Event().Config(), before);
  ExpectEachLaneAtItsIndex();
  GameState::Instance()->Save();
  RestartCooking();
  ExpectEachLaneAtItsIndex();
}

TEST_F(RenovationEventTest, AStepReachedButNotGrantedWhenTheTimerEndsIsGrantedAtTheHandOverOnce) {
  Play(Level(0), true);
  Play(Level(1), true);
  Play(Level(2), true);  // the first step is reached; no map start showed it
  ASSERT_EQ(Event().GetLastRewardLevel(), -1);
  const int spoons = Balance().GetReal();
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Event().IsEventActive());
  EXPECT_TRUE(Event().IsWinnedEvent("Road"));
  EXPECT_TRUE(Event().NeedToEndLastEvent());
  EXPECT_TRUE(Event().ExpectedRewardOnStepReceived());
  Event().ApplyEventEnd();
  EXPECT_EQ(Balance().GetReal(), spoons + 2);
  EXPECT_FALSE(Event().NeedToEndLastEvent());
  Event().ApplyEventEnd();
  EXPECT_EQ(Balance().GetReal(), spoons + 2);
}

// Until an ended run is closed no later run starts, so the next map or lobby to come up closes it.
TEST_F(RenovationEventTest, AnEndedRunIsHandedOverAsAMapOpensAndTheNextRunStarts) {
  for (int i = 0; i < 3; ++i) Play(Level(i), true);
  const int spoons = Balance().GetReal();
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_TRUE(Event().NeedToEndLastEvent());
  EventManager::Fire(Map_Open{});
  EXPECT_FALSE(Event().NeedToEndLastEvent());
  EXPECT_EQ(Balance().GetReal(), spoons + 2);  // the step that the run still owed
  Skip(TimeSpan::FromDays(5));
  RunFrames(2);
  EXPECT_EQ(Event().CurEventName(), "Build");
}

// In the map-upgrade mode the step is measured in points spent, which the end keeps too.
TEST_F(RenovationEventTest, ARenovationStepReachedByTheTimerEndIsGrantedAtTheHandOver) {
  MoveOnToBuild();
  for (int i = 0; i < 3; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  const int spoons = Balance().GetReal();
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_TRUE(Event().NeedToEndLastEvent());
  Event().ApplyEventEnd();
  EXPECT_EQ(Balance().GetReal(), spoons + 3);
}

/// The road's first step pays half an hour of immortality and nothing else; its collection is reported.
class RenovationStepsTest : public RenovationEventTest {
 protected:
  std::string ConfigText() const override {
    std::string config = Config;
    const std::string steps = R"(<steps><step level_count="2"><reward real="2"/></step>)";
    config.replace(config.find(steps), steps.size(), R"(<steps><step level_count="2" immortality="30"/>)");
    const std::string placements = "<placements>";
    config.insert(config.find(placements) + placements.size(),
                  R"(<placement type="AfterRewardTier" param="0" name="road_step_0"/>)");
    return config;
  }
};

// A step without a reward still counts as paid and is told; its collection is reported once; the end window of the
// last step alone invites sharing.
TEST_F(RenovationStepsTest, AStepWithoutARewardIsPaidAndToldAndItsCollectionReported) {
  EXPECT_TRUE(Event().GetNextReward().IsEmpty()) << "no step paid yet";
  int steps = 0;
  const ListenerToken token = EventManager::Subscribe<ExtraContent_StepCompleted>(this, [&steps] { ++steps; });
  for (int i = 0; i < 2; ++i) Play(Level(i), true);
  const float immortal = Controller_Immortality::Instance()->ImmortalTimer().Minutes();
  ASSERT_TRUE(Event().TryCollectReward());
  EXPECT_EQ(steps, 1);
  EXPECT_EQ(Event().GetLastRewardLevel(), 0);
  EXPECT_NEAR(Controller_Immortality::Instance()->ImmortalTimer().Minutes() - immortal, 30, 0.1);
  EXPECT_FALSE(Event().IsLastReward());
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  statistics.ReplacePlacementNextTime("road_step_0", "x");
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EXPECT_NE(statistics.TryReplacePlacement("road_step_0"), "road_step_0") << "another feature's reward";
  statistics.ReplacePlacementNextTime("road_step_0", "x");  // the look above used it up
  EventManager::Fire(Reward_Collected{RewardType::ExtraMap});
  EXPECT_EQ(statistics.TryReplacePlacement("road_step_0"), "road_step_0") << "reported as the step's prize is taken";
  const auto prizeReports = [] {
    return std::ranges::count_if(Controller_Statistics::Instance()->RecentEvents(), [](const auto& e) {
      return e.Details2 == "premium_currency_collect" && e.Details3 == "Road";
    });
  };
  EXPECT_EQ(prizeReports(), 0) << "no spoons in the first step";
  for (int i = 2; i < 4; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryCollectReward());
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(Event().IsLastReward());
  EXPECT_EQ(prizeReports(), 1) << "the step's spoons are reported under the run's name";
  EventManager::Unsubscribe<ExtraContent_StepCompleted>(token);
}

// The summary holds every step's reward, what the map's levels pay in points, and the steps' immortality.
TEST_F(RenovationStepsTest, TheSummaryHoldsTheStepsTheLevelsPointsAndTheImmortality) {
  const RewardInfo summary = Event().GetSummaryRewards("Road");
  EXPECT_EQ(summary.Price.Real, 5);
  EXPECT_EQ(summary.Boosters, (std::vector<RewardBoosterInfo>{{BoosterName::Immortality, 30}}));
  const int points = Points();
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  EXPECT_EQ(summary.Price.ExtraLevelPoints, Points() - points) << "what the road's levels pay";
  EXPECT_TRUE(Event().GetSummaryRewards("Nowhere").IsEmpty());
}

TEST_F(RenovationEventTest, AMapStartGrantsOneReachedStepAtATime) {
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  const int spoons = Balance().GetReal();
  int steps = 0;
  EventManager::Subscribe<ExtraContent_StepCompleted>(this, [&steps] { ++steps; });
  EXPECT_TRUE(Event().TryCollectReward());
  EXPECT_EQ(Balance().GetReal(), spoons + 2);
  EXPECT_TRUE(Event().TryCollectReward());
  EXPECT_EQ(Balance().GetReal(), spoons + 7);
  EXPECT_FALSE(Event().TryCollectReward());
  EXPECT_EQ(steps, 2);
  EXPECT_TRUE(Event().CurrEventLastRewardReceived());
  // Only a renovation is over once the player leaves its finished map; a road runs on until its time is up.
  EventManager::Fire(ExtraMap_GoBack{});
  EXPECT_TRUE(Event().IsEventActive());
}

// A road played to its end completes once the prize of its last step is collected: won, with nothing to hand over.
TEST_F(RenovationEventTest, ACompletedRoadEndsWonOnceItsLastPrizeIsCollected) {
  Event().TryCompleteEvent(true);
  EXPECT_TRUE(Event().IsEventActive()) << "levels are left";
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryCollectReward());
  ASSERT_TRUE(Event().TryCollectReward());
  EXPECT_EQ(Event().GetNextReward().Price.Real, 5) << "the step granted last";
  Event().TryCompleteEvent(true);
  EXPECT_TRUE(Event().IsEventActive()) << "its prize is still to be collected";
  EventManager::Fire(Reward_Collected{RewardType::Diner});
  EXPECT_TRUE(Event().IsEventActive());
  EventManager::Fire(Reward_Collected{RewardType::ExtraMap});
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_TRUE(Event().IsWinnedEvent("Road"));
  EXPECT_FALSE(Event().NeedToEndLastEvent());
  EXPECT_FALSE(Event().SavedState().SavedProgress.Contains("Road"));
}

TEST_F(RenovationEventTest, InTheMapUpgradeModePurchasesAreTheProgressAndLevelsStillPay) {
  MoveOnToBuild();
  ASSERT_TRUE(Event().IsMapUpgradeMode());
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Bakery"), "bakery_ruin");
  Play(Level(0), true);
  Play(Level(1), true);
  Play(Level(2), true);
  ASSERT_EQ(Points(), 13);
  int upgrades = 0, marks = 0;
  EventManager::Subscribe<ExtraContent_MapUpgrade>(this, [&upgrades] { ++upgrades; });
  EventManager::Subscribe<ExtraContent_MarksUpdate>(this, [&marks] { ++marks; });
  EXPECT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  EXPECT_EQ(Points(), 1);
  EXPECT_EQ(Event().CurProgressLevel(), 12);
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Bakery"), "bakery_new");
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(marks, 1);
  // The progress in points is past every level's index, and the next level pays all the same.
  Play(Level(3), true);
  EXPECT_EQ(Points(), 6);
  EXPECT_FALSE(Event().TryBuyUpgrade("Bakery", "bakery_grand", false, false));  // 18 wanted
  EXPECT_EQ(Event().CurProgressLevel(), 12);
  // A rebuild is free and quiet.
  EXPECT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_ruin", true, false));
  EXPECT_EQ(Points(), 6);
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(marks, 1);
}

// A renovation is over as the player leaves its map rebuilt, but only once its last step has been paid.
TEST_F(RenovationEventTest, ARebuiltTownEndsAsItsMapIsLeftOnceItsLastStepIsPaid) {
  MoveOnToBuild();
  Balance().AddBalance(PriceInfo::FromExtra(40), "Test", false);
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  ASSERT_TRUE(Event().TryBuyUpgrade("Fountain", "fountain_flowing", false, false));
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_grand", false, false));
  ASSERT_GE(Event().CurProgress(), 1.f);
  EventManager::Fire(ExtraMap_GoBack{});
  EXPECT_TRUE(Event().IsEventActive()) << "its steps are still owed";
  EXPECT_TRUE(Event().TryCollectReward());
  EXPECT_TRUE(Event().TryCollectReward());
  EventManager::Fire(ExtraMap_GoBack{});
  EXPECT_FALSE(Event().IsEventActive());
  EXPECT_TRUE(Event().IsEndedEvent("Build"));
}

TEST_F(RenovationEventTest, APremiumVariantOfAReachedLevelCostsOnlyItsSpoons) {
  MoveOnToBuild();
  for (int i = 0; i < 3; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  Event().SetUpgradeAppeared("bakery_new");
  // Short of spoons: nothing changes.
  Balance().SubBalance(PriceInfo::FromReal(Balance().GetReal() - 5), "");
  ASSERT_EQ(Balance().GetReal(), 5);
  EXPECT_FALSE(Event().TryBuyUpgrade("Bakery", "bakery_gold", false, true));
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Bakery"), "bakery_new");
  Balance().AddBalance(PriceInfo::FromReal(20), "");
  int upgrades = 0, marks = 0;
  EventManager::Subscribe<ExtraContent_MapUpgrade>(this, [&upgrades] { ++upgrades; });
  EventManager::Subscribe<ExtraContent_MarksUpdate>(this, [&marks] { ++marks; });
  EXPECT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_gold", false, true));
  EXPECT_EQ(Balance().GetReal(), 5);
  EXPECT_EQ(Points(), 1);
  EXPECT_EQ(Event().CurProgressLevel(), 12);
  EXPECT_EQ(upgrades, 0);
  EXPECT_EQ(marks, 1) << "only the marks hear of a look of a level already reached";
  EXPECT_TRUE(Event().IsPremiumUpgradeBought("bakery_gold"));
}

// What the build views ask of the running renovation's slots; a run without upgrades has none.
TEST_F(RenovationEventTest, TheRenovationsSlotsAnswerTheBuildViews) {
  EXPECT_FALSE(Event().GetMapUpgradeCategory("Bakery")) << "the road renovates nothing";
  MoveOnToBuild();
  std::vector<std::string> names;
  for (const auto& item : Event().FindUpgradesWithLevel("Bakery", 1)) names.push_back(item.Name);
  EXPECT_EQ(names, (std::vector<std::string>{"bakery_new", "bakery_gold"}));
  EXPECT_TRUE(Event().FindUpgradesWithLevel("Nowhere", 0).empty());
  const auto* blocking = Event().GetBlockingCategories("Fountain");
  ASSERT_TRUE(blocking && blocking->size() == 1);
  EXPECT_EQ(blocking->front().Name, "Bakery");
  EXPECT_EQ(blocking->front().Level, 1);
  EXPECT_TRUE(Event().GetBlockingCategories("Bakery")->empty());
  EXPECT_FALSE(Event().GetBlockingCategories("Nowhere"));

  // A slot first asked for takes its starting look, kept; one with no starting look has none.
  EXPECT_TRUE(Event().GetCurrentUpgrades().empty());
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Nowhere"), "");
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Fountain"), "fountain_dry");
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Bakery"), "bakery_ruin");
  EXPECT_EQ(Event().GetCurrentUpgrades(), (std::vector<std::string>{"fountain_dry", "bakery_ruin"}));

  // A look costs its points to the last one.
  Balance().AddBalance(PriceInfo::FromExtra(9), "");
  EXPECT_FALSE(Event().IsEnoughPointsForUpgrade("Fountain", "fountain_flowing"));
  EXPECT_FALSE(Event().TryBuyUpgrade("Fountain", "fountain_flowing", false, false));
  Balance().AddBalance(PriceInfo::FromExtra(1), "");
  EXPECT_TRUE(Event().IsEnoughPointsForUpgrade("Fountain", "fountain_flowing"));
  EXPECT_FALSE(Event().IsEnoughPointsForUpgrade("Fountain", "fountain_frozen"));
  EXPECT_TRUE(Event().TryBuyUpgrade("Fountain", "fountain_flowing", false, false));
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(Event().CurProgressLevel(), 10);
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Fountain"), "fountain_flowing");
  EXPECT_FALSE(Event().IsUpgradeAppeared("fountain_flowing"));
  Event().SetUpgradeAppeared("fountain_flowing");
  EXPECT_TRUE(Event().IsUpgradeAppeared("fountain_flowing"));
}

// A premium look of a level not yet reached costs its points and its spoons: short of points the player is sent to
// the level that earns them, short of spoons to the spoon shop, and neither changes anything.
TEST_F(RenovationEventTest, APremiumLookOfANewLevelCostsPointsAndSpoonsAndSendsThePlayerForWhatIsShort) {
  MoveOnToBuild();
  Event().StartMap("NewYork", false);
  RunFrames(2);
  Spawn("<Object><MapStarter/></Object>");
  RunSeconds(2);
  TakeErrors();  // the tests' own starter has no map around it
  Manager_Window& windows = Manager_Window::Instance();
  const auto closeAll = [&windows] {
    while (windows.CurrentWindow()) {
      windows.CurrentWindow()->Hide();
      RunSeconds(1);
    }
  };
  closeAll();
  const auto shown = [&windows](WindowType type) {
    RunSeconds(1);
    const Ref<Controller_Window> window = windows.FindActiveWindow(type);
    return window && window->IsVisible();
  };
  const auto unchanged = [] {
    EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Bakery"), "bakery_ruin");
    EXPECT_EQ(Event().CurProgressLevel(), 0);
    EXPECT_FALSE(Event().IsPremiumUpgradeBought("bakery_gold"));
  };
  EXPECT_FALSE(Event().TryBuyUpgrade("Bakery", "bakery_marble", false, true)) << "no such look";
  ASSERT_EQ(Points(), 0);
  Balance().AddBalance(PriceInfo::FromReal(40 - Balance().GetReal()), "");
  EXPECT_FALSE(Event().TryBuyUpgrade("Bakery", "bakery_gold", false, true));
  EXPECT_TRUE(shown(WindowType::PlayWindow)) << "the level that earns the points";
  unchanged();
  closeAll();

  Balance().AddBalance(PriceInfo::FromExtra(12), "");
  Balance().SubBalance(PriceInfo::FromReal(21), "");
  EXPECT_FALSE(Event().TryBuyUpgrade("Bakery", "bakery_gold", false, true));
  EXPECT_TRUE(shown(WindowType::Window_Buy_Spoons));
  unchanged();
  EXPECT_EQ(Points(), 12);
  closeAll();

  Balance().AddBalance(PriceInfo::FromReal(2), "");
  int upgrades = 0, marks = 0;
  const ListenerToken upgrade =
      EventManager::Subscribe<ExtraContent_MapUpgrade>(this, [&upgrades](const ExtraContent_MapUpgrade& e) {
        EXPECT_EQ(e.Category, "Bakery");
        EXPECT_EQ(e.Upgrade, "bakery_gold");
        ++upgrades;
      });
  const ListenerToken mark = EventManager::Subscribe<ExtraContent_MarksUpdate>(this, [&marks] { ++marks; });
  EXPECT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_gold", false, true));
  EXPECT_EQ(Points(), 0);
  EXPECT_EQ(Balance().GetReal(), 1);
  EXPECT_EQ(Event().CurProgressLevel(), 12);
  EXPECT_EQ(Event().GetCurrentUpgradeForCategory("Bakery"), "bakery_gold");
  EXPECT_EQ(upgrades, 1);
  EXPECT_EQ(marks, 1);
  const Controller_Statistics::EmittedEvent& report = Controller_Statistics::Instance()->LastEvent();
  EXPECT_EQ(report.Name, "bakery_gold");
  EXPECT_EQ(report.Details2, "upgrade_spoon_spent");
  EXPECT_EQ(report.Details3, "Build");
  // Bought again once it has appeared, for its spoons alone, it is still listed once.
  Event().SetUpgradeAppeared("bakery_gold");
  Balance().AddBalance(PriceInfo::FromReal(20), "");
  EXPECT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_gold", false, true));
  EXPECT_EQ(Event().MapMeta().BoughtPremiumUpgrades, std::vector<std::string>{"bakery_gold"});
  EXPECT_EQ(Event().CurProgressLevel(), 12);
  EventManager::Unsubscribe<ExtraContent_MapUpgrade>(upgrade);
  EventManager::Unsubscribe<ExtraContent_MarksUpdate>(mark);
  closeAll();
  TakeErrors();
}

TEST_F(RenovationEventTest, TheRecordKeepsTheRenovationAndTheBranchesThroughASave) {
  MoveOnToBuild();
  for (int i = 0; i < 3; ++i) Play(Level(i), true);
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  Event().SetUpgradeAppeared("bakery_new");
  Event().GetRoadBranch("Side")->SetCurrentLevelIndex(1);
  const XmlDocument document = XmlDocument::CreateFrom(Event().SavedState());
  ExtraContentEvent::State loaded;
  loaded.Load(document.Root());
  EXPECT_EQ(loaded.Mode, ExtraContentEventMode::MapUpgrade);
  EXPECT_EQ(loaded.MapMeta.Progress, 12);
  EXPECT_EQ(loaded.MapMeta.Upgrades.GetOr("Bakery"), "bakery_new");
  EXPECT_TRUE(loaded.MapMeta.UpgradesAppeared.GetOr("bakery_new"));
  EXPECT_EQ(loaded.RoadBranchesProgress.GetOr("Side").Progress, 1);
  EXPECT_EQ(loaded.CurLevelId, Level(3));
}

// The shift's marker hides while there is no shift, and otherwise waits for its node to reach the map.
TEST_F(RenovationEventTest, TheShiftMarkGoesOntoItsNodeOnceThatNodeIsOnTheMap) {
  const Ref<SceneObject> early = Spawn("<Object name='Early'><Mark_Extra_Shift/></Object>");
  EventManager::Fire(Map_LevelsInitialized{});
  EXPECT_FALSE(early->IsActiveSelf()) << "no shift before the road is done";
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  const LevelId shift = Event().ExtraShiftLevel();
  ASSERT_TRUE(shift.IsExists());
  Event().StartMap("NewYork", false);
  const Ref<SceneObject> map = Spawn("<Object name='Map'><Object name='Mark'><Mark_Extra_Shift/></Object></Object>");
  const auto node = [&](int index) {
    return Spawn(Format(
        R"(<Object name='Node{0}'><Object name='Badge'/><Image/>
      <Level RegionIndex='0' LevelIndex='{0}' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/>
      <Object name='Content{0}'><Content_Level/></Object></Object>)",
        index));
  };
  const Ref<SceneObject> mark = Get("Mark");
  for (int i = 0; i < 4; ++i)
    if (i != shift.LevelIndex()) node(i);
  EventManager::Fire(Map_LevelsInitialized{});
  EXPECT_EQ(&mark->GetTransform().Parent()->GetObject(), map.Get()) << "its node is not there yet";
  EXPECT_TRUE(mark->IsActiveSelf());
  const Ref<SceneObject> target = node(shift.LevelIndex());
  EventManager::Fire(Map_LevelsInitialized{});
  EXPECT_EQ(&mark->GetTransform().Parent()->GetObject(), target.Get());
  EXPECT_EQ(target->GetTransform().GetChild(0).Get(), &mark->GetTransform()) << "first under the node";
}

// The town's win window holds its hammer for a level of the road and its clock for the extra shift.
TEST_F(RenovationEventTest, TheWinWindowsDecorationsTellTheExtraShiftFromTheOtherLevels) {
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  const LevelId shift = Event().ExtraShiftLevel();
  ASSERT_TRUE(shift.IsExists());
  const Ref<SceneObject> content =
      Spawn(R"(<Object use="cooking/windows/larkhollow/WinWindow_ExtraContent_LarkHollow"/>)");
  const Ref<View_Decor_Level> decor = content->GetComponentInChildren<View_Decor_Level>(Inactive::Include);
  ASSERT_TRUE(decor);
  const auto shown = [&content] {
    std::string names;
    for (const char* name : {"Hammer", "Clock"}) {
      if (content->GetTransform().Find(std::string("Panel/") + name)->GetObject().IsActiveSelf()) names += name;
    }
    return names;
  };
  decor->Draw(shift);
  EXPECT_EQ(shown(), "Clock");
  decor->Draw(Level(shift.LevelIndex() == 0 ? 1 : 0));
  EXPECT_EQ(shown(), "Hammer");
}

// A won level of the road takes no more taps, except the one its extra shift plays again.
TEST_F(RenovationEventTest, OfTheWonLevelsOnlyTheExtraShiftKeepsItsTap) {
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  const LevelId shift = Event().ExtraShiftLevel();
  ASSERT_TRUE(shift.IsExists());
  Event().StartMap("NewYork", false);
  RunFrames(2);
  const auto taps = [&](int index) {
    const Ref<SceneObject> node = Spawn(Format(
        R"(<Object name='Node{0}'><Image/><Button/>
      <Level RegionIndex='0' LevelIndex='{0}' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/>
      <Object name='Content{0}'><Content_Level/></Object></Object>)",
        index));
    RunFrames(1);
    return node->GetComponent<Button>()->Interactable();
  };
  const int other = shift.LevelIndex() == 0 ? 1 : 0;
  EXPECT_TRUE(taps(shift.LevelIndex()));
  EXPECT_FALSE(taps(other));
}

// On the renovation map the extra shift's node takes the replay look, but no badge: the shift has its own marker.
TEST_F(RenovationEventTest, TheExtraShiftsNodeLooksReplayableWithoutABadge) {
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  const LevelId shift = Event().ExtraShiftLevel();
  ASSERT_TRUE(shift.IsExists());
  Event().StartMap("NewYork", false);
  RunFrames(2);
  ASSERT_EQ(MapHandler::LevelType(), LevelType::ExtraContent);
  // The town's own replay lists, which cover the same region ids, must not hide the shift.
  Controller_Replay::Instance()->TryGenerateLevels();
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(shift));
  Spawn("<Object><Pool/><Object name='ReplayMarks'><Object use='cooking/map/replay_mark'/></Object></Object>");
  const Ref<SceneObject> node = Spawn(Format(R"(<Object><Image/><Button/>
    <Level RegionIndex='0' LevelIndex='{0}' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'
           LevelSprs='citymap/node_0 citymap/node_3'/>
    <Object name='Content'><Content_Level/></Object></Object>)",
                                             shift.LevelIndex()));
  Spawn("<Object><Manager_Replay LevelSprite='citymap/node_replay'/></Object>");
  RunFrames(2);
  EXPECT_EQ(node->GetComponent<::Level>()->LevelSprs.back(), Sprite::Find("citymap/node_replay"));
  EXPECT_EQ(node->GetComponent<Image>()->GetSprite(), Sprite::Find("citymap/node_replay"));
  EXPECT_FALSE(node->GetComponentInChildren<ReplayMark>());
}

// A side road's first node invites play only once the road is open.
TEST_F(RenovationEventTest, AClosedSideRoadsNodeDoesNotInvitePlay) {
  for (int i = 0; i < 2; ++i) Play(Level(i), true);
  Event().StartMap("NewYork", false);
  RunFrames(2);
  RoadBranch& side = *Event().GetRoadBranch("Side");
  ASSERT_TRUE(Event().RoadBranchAvailable(side));
  const auto invites = [&] {
    const Ref<SceneObject> node = Spawn(R"(<Object><Image/><Button/>
      <Level RegionIndex='0' LevelIndex='1' Branch='Side' IndexInBranch='0' LockedSpr='citymap/node_off'
             UnlockedSpr='citymap/node_0'/>
      <Object name='Content'><Content_Level Animation='@Bounce'/><Object name='Bounce' active='false'/></Object>
      </Object>)");
    RunFrames(1);
    return node->GetTransform().Find("Content/Bounce")->GetObject().IsActiveSelf();
  };
  EXPECT_FALSE(invites());
  side.Open();
  EXPECT_TRUE(invites());
}

// Of the placements for a lost level, the first whose number is the current level's, or -1 for any, is reported.
TEST_F(RenovationEventTest, ALostLevelReportsTheFirstPlacementForItsNumberOrForAny) {
  Controller_Statistics& statistics = *Controller_Statistics::Instance();
  // A one-shot replacement is used up only by the placement that is reported.
  const auto reported = [&](int lost) {
    statistics.ReplacePlacementNextTime("road_lost_1", "x");
    statistics.ReplacePlacementNextTime("road_lost", "x");
    Play(Level(lost), false);
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart2);
    std::vector<std::string> names;
    for (const char* name : {"road_lost_1", "road_lost"})
      if (statistics.TryReplacePlacement(name) == name) names.push_back(name);
    return names;
  };
  EXPECT_EQ(reported(0), std::vector<std::string>{"road_lost"});
  Play(Level(0), true);
  EXPECT_EQ(reported(1), std::vector<std::string>{"road_lost_1"}) << "the numbered one comes first";
}

// A loss is told once the map is up again, with the level played: after the road is done, the extra shift's own.
TEST_F(RenovationEventTest, ALostLevelIsToldAtTheMapsSecondStepWithTheLevelPlayed) {
  std::vector<LevelId> lost;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_LevelLose>(
      this, [&lost](const ExtraMap_LevelLose& e) { lost.push_back(e.LevelId); });
  const auto mapUp = [] {
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart2);
  };
  Play(Level(0), true);
  Play(Level(1), false);
  EXPECT_TRUE(lost.empty()) << "not at the loss";
  mapUp();
  EXPECT_EQ(lost, std::vector{Level(1)});
  mapUp();
  EXPECT_EQ(lost.size(), 1u) << "once";
  for (int i = 1; i < 4; ++i) Play(Level(i), true);
  mapUp();
  EXPECT_EQ(lost.size(), 1u) << "wins tell nothing";
  const LevelId shift = Event().ExtraShiftLevel();
  ASSERT_TRUE(shift.IsExists());
  Play(shift, false);
  mapUp();
  EXPECT_EQ(lost, (std::vector{Level(1), shift}));
  EventManager::Unsubscribe<ExtraMap_LevelLose>(token);
}

TEST_F(RenovationEventTest, TheOpenMapListsTheMainRoadBeforeItsSideRoads) {
  Event().StartMap("NewYork", false);
  RunFrames(2);
  EXPECT_EQ(Helper_Level::FindAllLevelsForCurrentMap(),
            (std::vector{Level(0), Level(1), Level(2), Level(3), BranchLevel(0), BranchLevel(1)}));
  TakeErrors();
}

// The testers' cheat finds the first node of a side road that is still hidden, since the main road has not reached
// it, wins it and leaves the map for the start scene; behind the closed gate it does nothing, not even leave.
TEST_F(RenovationEventTest, OpeningAllBranchesReachesTheSideRoadsThatAreStillHidden) {
  Event().StartMap("NewYork", false);
  RunFrames(2);
  Spawn(R"(<Object name='Map'><Controller_Camera_Scroll Content='@.'/>
    <Object name='Main'><Image/><Level RegionIndex='0' LevelIndex='0' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/>
      <Object name='Content'><Content_Level/></Object></Object>
    <Object name='SideNode'><Image/><Level RegionIndex='0' LevelIndex='1' Branch='Side' IndexInBranch='0'
      LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/><Object name='Content'><Content_Level/></Object></Object>
  </Object>)");
  RunFrames(1);
  ASSERT_FALSE(Get("SideNode")->IsActiveSelf()) << "the side road's node waits for the main road";
  const RoadBranch& side = *Event().GetRoadBranch("Side");

  AddFile("test/Start.scene.xml", "<Scene/>");
  Configs::Current().EnableDebugGUI = false;
  MapStarter::OpenAllBranches();
  EXPECT_FALSE(side.IsOpen());
  EXPECT_TRUE(Event().IsMapActive());

  Configs::Current().EnableDebugGUI = true;
  MapStarter::OpenAllBranches();
  Configs::Current().EnableDebugGUI = false;
  EXPECT_FALSE(Event().IsMapActive()) << "the map is left, not started again";
  RunFrames(2);
  EXPECT_EQ(Scenes::Active().Name(), "Start");
  EXPECT_TRUE(side.IsOpen());
  EXPECT_EQ(side.CurrentLevelIndex(), 1) << "its first level is won";
  EXPECT_TRUE(Event().RoadBranchAvailable(side)) << "and the main road has passed the fork, so its nodes show";
  EXPECT_EQ(Event().CurLevelId(), Level(2));
}

TEST_F(RenovationEventTest, ANodesPiecesFollowWhetherItIsCompleted) {
  Play(Level(0), true);
  Event().StartMap("NewYork", false);
  RunFrames(2);  // the map's scene is in
  const auto node = [&](int index) {
    return Spawn(Format(R"(<Object><Object name='Done{0}'/><Object name='Open{0}'/>
      <Image/><Level RegionIndex='0' LevelIndex='{0}' LockedSpr='citymap/node_off' UnlockedSpr='citymap/node_0'/>
      <Object name='Content{0}'><Content_Level/></Object>
      <Animation_Level_Dependent CompleteObjects='@Done{0}' IncompleteObjects='@Open{0}'/></Object>)",
                        index));
  };
  node(0);
  node(1);
  RunFrames(1);
  EXPECT_TRUE(Get("Done0")->IsActiveSelf());
  EXPECT_FALSE(Get("Open0")->IsActiveSelf());
  EXPECT_FALSE(Get("Done1")->IsActiveSelf());
  EXPECT_TRUE(Get("Open1")->IsActiveSelf());
}

TEST_F(RenovationEventTest, TheSceneryOfACategoryShowsItsBoughtUpgrade) {
  MoveOnToBuild();
  for (int i = 0; i < 3; ++i) Play(Level(i), true);
  Spawn(R"(<Object><Object name='bakery_ruin'/><Object name='bakery_new' active='false'/>
    <Object name='Fountain'><Visualizer_Map_Upgrade Category='Fountain' Upgrades='@fountain_flowing'/>
      <Object name='fountain_flowing'/></Object>
    <Visualizer_Map_Upgrade Category='Bakery' Upgrades='@bakery_ruin @bakery_new'/></Object>)");
  RunFrames(1);
  EXPECT_TRUE(Get("bakery_ruin")->IsActiveSelf());
  EXPECT_FALSE(Get("bakery_new")->IsActiveSelf());
  EXPECT_FALSE(Get("fountain_flowing")->IsActiveSelf()) << "a category with nothing bought shows none of its own";
  ASSERT_TRUE(Event().TryBuyUpgrade("Bakery", "bakery_new", false, false));
  EXPECT_FALSE(Get("bakery_ruin")->IsActiveSelf());
  EXPECT_TRUE(Get("bakery_new")->IsActiveSelf());
}

TEST_F(RenovationEventTest, ThePlayButtonNamesTheCurrentLevelAndHidesWithoutOne) {
  const auto button = [this] {
    const Ref<SceneObject> root = Spawn(R"(<Object><Object name='Play'><Button/>
      <Object name='Number'><Text/></Object><Object name='Hard' sprite='icons/check'/></Object>
      <Button_Play_Level PlayButton='@Play:Button' LevelText='@Number:Text' HardPlay='@Hard:Image'/></Object>)");
    RunFrames(1);
    return root->GetComponent<Button_Play_Level>();
  };
  Play(Level(0), true);
  const Ref<Button_Play_Level> play = button();
  EXPECT_TRUE(play->LevelAvailiable());
  EXPECT_TRUE(Get("Play")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Number")->GetText(), "2");
  EXPECT_FALSE(play->IsDifficultLevel());
  EXPECT_FALSE(Get("Hard")->IsActiveSelf());
  Event().EndEvent();
  Event().ApplyEventEnd();
  RunFrames(1);
  play->DestroyObject();
  RunFrames(1);
  const Ref<Button_Play_Level> none = button();
  EXPECT_FALSE(none->LevelAvailiable());
  EXPECT_FALSE(Get("Play")->IsActiveSelf());
}

TEST_F(RenovationEventTest, AnEntryForAnotherCitysRenovationStaysHidden) {
  ASSERT_TRUE(MapHandler::IsCustomMapAvailable(LevelType::ExtraContent));
  Spawn(R"(<Object>
    <Object name='Here'><View_Extra_Map/><Container_Extra_Map LevelType='ExtraContent' Small='@Here:View_Extra_Map'
                                                               CheckingCityName='NewYork'/></Object>
    <Object name='Elsewhere'><View_Extra_Map/>
      <Container_Extra_Map LevelType='ExtraContent' Small='@Elsewhere:View_Extra_Map' CheckingCityName='LarkHollow'/>
    </Object></Object>)");
  RunFrames(1);
  EXPECT_TRUE(Get("Here")->IsActiveSelf());
  EXPECT_FALSE(Get("Elsewhere")->IsActiveSelf());
}

}  // namespace

// A renovation's road checkpoint hints at its step's prize, takes no taps while the current level is the one that
// reaches it, and shows itself reached once the step is granted.
TEST_F(RenovationEventTest, ARoadCheckpointHintsAtItsStepAndRestsWhileItsLevelIsNext) {
  const auto checkpoint = [this](int step) {
    const Ref<SceneObject> root = Spawn(Format(R"(<Object name='Flag{0}' size='110'>
      <Checkpoint_Extra_Map RewardIndex='{0}' ActiveState='@Reached' InactiveState='@Waiting'
                            Preview_Reward_Items='@Hint:Preview_Reward_Items'/><Button/><CanvasGroup/>
      <Object name='Waiting'/><Object name='Reached' active='false'/>
      <Object name='Hint' use='cooking/rewards/hint' active='false'/></Object>)",
                                               step));
    RunFrames(1);
    return root;
  };
  const auto slots = [](const Ref<SceneObject>& flag) {
    return flag->GetComponentsInChildren<RewardItem>(Inactive::Include).size();
  };
  const auto taps = [](const Ref<SceneObject>& flag) { return flag->GetComponent<Button>()->Interactable(); };
  Ref<SceneObject> first = checkpoint(0), second = checkpoint(1);
  EXPECT_GT(slots(first), 0u) << "the hint holds the step's prize";
  EXPECT_GT(slots(second), 0u);
  EXPECT_TRUE(taps(first));
  Play(Level(0), true);
  first = checkpoint(0);
  EXPECT_FALSE(taps(first)) << "the next level is what reaches it";
  EXPECT_FALSE(first->GetComponent<CanvasGroup>()->BlocksRaycasts());
  EXPECT_TRUE(taps(checkpoint(1)));
  Play(Level(1), true);
  ASSERT_TRUE(Event().TryCollectReward());
  ASSERT_EQ(Event().GetLastRewardLevel(), 0);
  first = checkpoint(0);
  EXPECT_TRUE(first->GetTransform().Find("Reached")->GetObject().IsActiveSelf());
  EXPECT_FALSE(taps(first)) << "a reached step has nothing more to show";
}

// The bar counts the road's progress against its last step; a paid step's gift shows its received look and no prize.
TEST_F(RenovationEventTest, TheBarFillsTowardsTheLastStepAndAPaidGiftOpensNoPrize) {
  const Ref<SceneObject> bar = Spawn(R"(<Object use="cooking/map/renovation/progress_bar"/>)");
  RunFrames(2);
  const Ref<View_Slider_Rewards> view = bar->GetComponent<View_Slider_Rewards>();
  Play(Level(0), true);
  Play(Level(1), true);
  ASSERT_TRUE(Event().TryCollectReward());
  ASSERT_EQ(Event().CurrentRewardLevel(), 0);
  view->SliderRewards->UpdateState();
  EXPECT_EQ(view->SliderText->GetText(), "2");
  EXPECT_FLOAT_EQ(view->Bar->Value(), 2) << "two levels of four fill half the bar's four";
  EXPECT_EQ(view->GiftsOnSlider[1]->AmountText->GetText(), "4");
  EXPECT_TRUE(view->GiftsOnSlider[0]->RecievedGift->IsActiveSelf());
  EXPECT_FALSE(view->GiftsOnSlider[1]->RecievedGift->IsActiveSelf());
  view->GiftsOnSlider[0]->GiftButton->Click();
  EXPECT_FALSE(view->Preview->IsShown()) << "a paid step has nothing more to show";
  view->GiftsOnSlider[1]->GiftButton->Click();
  EXPECT_TRUE(view->Preview->IsShown());
}

// A token that sets off while a step's prize is due collects it as it lands and then runs its own action; one cut short
// by its bar going away does neither.
TEST_F(RenovationEventTest, ATokenCollectsTheDuePrizeAsItLandsUnlessItsFlightIsCutShort) {
  const Ref<SceneObject> bar = Spawn(R"(<Object use="cooking/map/renovation/progress_bar"/>)");
  RunFrames(2);
  const Ref<View_Slider_Rewards> view = bar->GetComponent<View_Slider_Rewards>();
  Play(Level(0), true);
  Play(Level(1), true);
  ASSERT_TRUE(Event().IsUncollectedReward(Event().CurEventName()));
  int landed = 0;
  view->Token->StartAnimation(&bar->GetTransform(), {bar.Get(), [&landed] { ++landed; }});
  bar->SetActive(false);
  RunSeconds(3);
  EXPECT_EQ(landed, 0) << "cut short";
  EXPECT_TRUE(Event().IsUncollectedReward(Event().CurEventName()));

  bar->SetActive(true);
  view->Token->StartAnimation(&bar->GetTransform(), {bar.Get(), [&landed] { ++landed; }});
  RunSeconds(1);
  EXPECT_EQ(landed, 0) << "still on its way";
  RunSeconds(2);
  EXPECT_EQ(landed, 1);
  EXPECT_FALSE(Event().IsUncollectedReward(Event().CurEventName())) << "the due prize was collected on landing";
  TakeErrors();
}

// Tapping a gift on the road's bar while another gift's bubble is open shows the tapped one's prize, where it stands.
TEST_F(RenovationEventTest, TappingAnotherGiftOnTheBarMovesThePreviewToIt) {
  const Ref<SceneObject> bar = Spawn(R"(<Object use="cooking/map/renovation/progress_bar"/>)");
  RunFrames(2);
  const Ref<View_Slider_Rewards> view = bar->GetComponent<View_Slider_Rewards>();
  ASSERT_GE(view->GiftsOnSlider.size(), 2u);
  const Ref<Preview_Reward_Items> preview = view->Preview;
  view->GiftsOnSlider[0]->GiftButton->Click();
  ASSERT_TRUE(preview->IsShown());
  view->GiftsOnSlider[1]->GiftButton->Click();
  EXPECT_TRUE(preview->IsShown()) << "the second tap is not a close";
  EXPECT_NEAR(preview->GetTransform().Position().x, view->GiftsOnSlider[1]->HintTransform->Position().x, 1);
}

// Once the road is done no checkpoint takes taps; a hiding checkpoint left behind the last granted step shows neither
// look, and the last granted step's own checkpoint shakes as the event's end window goes.
TEST_F(RenovationEventTest, PastTheRoadsEndCheckpointsRestAndThoseLeftBehindMayHide) {
  const auto checkpoint = [this](int step, bool hide) {
    const Ref<SceneObject> root = Spawn(Format(R"(<Object name='Flag{0}' size='110'>
      <Checkpoint_Extra_Map RewardIndex='{0}' HideCompleted='{1}' ActiveState='@Reached{0}' InactiveState='@Waiting{0}'
                            Preview_Reward_Items='@Hint{0}:Preview_Reward_Items'/><Button/><CanvasGroup/>
      <Object name='Waiting{0}'/><Object name='Reached{0}' active='false'/>
      <Object name='Hint{0}' use='cooking/rewards/hint' active='false'/></Object>)",
                                               step, hide ? "true" : "false"));
    RunFrames(1);
    return root;
  };
  const auto looks = [](const Ref<SceneObject>& flag, int step) {
    return std::pair{flag->GetTransform().Find(Format("Reached{0}", step))->GetObject().IsActiveSelf(),
                     flag->GetTransform().Find(Format("Waiting{0}", step))->GetObject().IsActiveSelf()};
  };
  for (int i = 0; i < 4; ++i) Play(Level(i), true);
  ASSERT_GE(Event().CurProgress(), 1.f);
  Ref<SceneObject> last = checkpoint(1, false);
  EXPECT_EQ(looks(last, 1), std::pair(false, true)) << "not granted yet";
  EXPECT_FALSE(last->GetComponent<Button>()->Interactable()) << "the road is done, nothing is left to tap";
  EXPECT_FALSE(last->GetComponent<CanvasGroup>()->Interactable());
  ASSERT_TRUE(Event().TryCollectReward());
  ASSERT_TRUE(Event().TryCollectReward());
  ASSERT_EQ(Event().GetLastRewardLevel(), 1);
  const Ref<SceneObject> behind = checkpoint(0, true);
  last = checkpoint(1, true);
  EXPECT_EQ(looks(behind, 0), std::pair(false, false)) << "a step behind the last granted one hides";
  EXPECT_EQ(looks(last, 1), std::pair(true, false)) << "the last granted step still shows";
  const Ref<SceneObject> earlier = checkpoint(0, false);
  ASSERT_EQ(looks(earlier, 0), std::pair(true, false));
  const auto window =
      Spawn(R"(<Object><Controller_Window Type="Window_Event_End"/></Object>)")->GetComponent<Controller_Window>();
  EventManager::Fire(Window_Hide{window});
  RunFrames(3);
  EXPECT_NE(last->GetTransform().Find("Reached1")->LocalScale().x, 1.f) << "the last granted step shakes";
  EXPECT_EQ(earlier->GetTransform().Find("Reached0")->LocalScale().x, 1.f) << "an earlier step keeps still";
}

TEST_F(RenovationEventTest, AMainRoadLevelCostsALifeOnlyWhileThePlayerIsMortal) {
  const IHandler_Level& handler = *Handler_Map_Level::GetHandler_Level(LevelType::ExtraContent);
  EXPECT_TRUE(handler.CanLoseLive(Level(0)));
  EXPECT_FALSE(handler.CanLoseLive(BranchLevel(0))) << "a side road never costs one";
  Controller_Immortality::Instance()->TryAddImmortality(30);
  Controller_Immortality::Instance()->ApplyReward_Immortality();
  ASSERT_TRUE(Controller_Immortality::Instance()->IsActualImmortal());
  EXPECT_FALSE(handler.CanLoseLive(Level(0)));
}

class FreeRenovationTest : public RenovationEventTest {
 protected:
  std::string ConfigText() const override { return Strings::Replace(Config, "require_lives=\"true\"", ""); }
};

// On the map of a renovation whose levels cost no lives, the bar's heart is iced over and its timer stands still.
TEST_F(FreeRenovationTest, TheBarsHeartIsFrozenOnTheMapOfARenovationThatCostsNoLives) {
  ASSERT_FALSE(Event().IsEventRequireLives());
  EXPECT_FALSE(Handler_Map_Level::GetHandler_Level(LevelType::ExtraContent)->CanLoseLive(Level(0)));
  const auto bar = [this] {
    const Ref<SceneObject> root = Spawn(R"(<Object><TopUI LivesTimeText="@Timer" NormalLiveImage="@Heart"
        FrozenLiveImage="@Ice" FrozenLiveFrame="@Rim"/><Object name="Heart"/><Object name="Ice" active="false"/>
        <Object name="Rim" active="false"/><Object name="Timer" text="-"/></Object>)");
    RunFrames(1);
    return std::tuple{root->GetTransform().Find("Heart")->GetObject().IsActiveSelf(),
                      root->GetTransform().Find("Ice")->GetObject().IsActiveSelf(),
                      root->GetTransform().Find("Rim")->GetObject().IsActiveSelf(),
                      root->GetComponent<TopUI>()->LivesTimeText->GetText()};
  };
  EXPECT_EQ(std::get<0>(bar()), true) << "off its map the heart is the ordinary one";
  Event().StartMap("NewYork", false);
  RunFrames(2);
  ASSERT_TRUE(Event().IsMapActive());
  EXPECT_EQ(bar(), std::tuple(false, true, true, std::string("-")));
}

// With no lives left the play button of a renovation that costs none still offers its level; one that costs lives
// asks for them instead.
TEST_F(FreeRenovationTest, ThePlayButtonWithNoLivesOffersTheLevelOfARenovationThatCostsNone) {
  ASSERT_FALSE(Event().IsEventRequireLives());
  EXPECT_FALSE(PlayButtonAsksForLivesWithNone());
}

TEST_F(RenovationEventTest, ThePlayButtonWithNoLivesAsksForThemWhereLevelsCostThem) {
  ASSERT_TRUE(Event().IsEventRequireLives());
  EXPECT_TRUE(PlayButtonAsksForLivesWithNone());
}

// The lobby's lives wear the same ice while that map is open: their number stays, without the limited look.
TEST_F(FreeRenovationTest, TheLobbysLivesAreFrozenWhileTheMapOfARenovationThatCostsNoLivesIsOpen) {
  const auto lives = [this] {
    const Ref<SceneObject> root = Spawn(R"(<Object><TopHudLives Count="@Count:Text" Limited="@Limited" Timer="@Timer"
        NextLife="@Timer/Next:Text" Unlimited="@Unlimited" UnlimitedTime="@Unlimited/Time:Text" Add="@Add"
        Frozen="@Frozen"/><Object name="Count"><Text/></Object><Object name="Limited"/>
        <Object name="Timer"><Object name="Next"><Text/></Object></Object>
        <Object name="Unlimited"><Object name="Time"><Text/></Object></Object><Object name="Add"/>
        <Object name="Frozen"/></Object>)");
    RunFrames(2);
    return std::pair{root->GetTransform().Find("Limited")->GetObject().IsActiveSelf(),
                     root->GetTransform().Find("Frozen")->GetObject().IsActiveSelf()};
  };
  EXPECT_EQ(lives(), std::pair(true, false)) << "off its map";
  Event().StartMap("NewYork", false);
  RunFrames(2);
  ASSERT_TRUE(Event().IsMapActive());
  EXPECT_EQ(lives(), std::pair(false, true));
}

namespace {

/// The event's own lessons, each with a record for the event's region.
class RenovationLessonsTest : public RenovationEventTest {
 protected:
  void SetUp() override {
    constexpr const char* Path = "Configs/Configs/DefsConfig.xml";
    std::string lessons;
    for (const char* name : {"Easter2021FirstOpen", "Easter2021Finish", "Easter2021FirstLose", "Birthday2021FirstLose",
                             "Easter2021FirstHaveVariantRenovated"})
      lessons += Format(R"x(<tutorial name="{0}" region="(NewYork,0)"><step event="skip"/></tutorial>)x", name);
    // Another region's, which this event's map never teaches.
    lessons += R"x(<tutorial name="PetWeek2021FirstLose" region="(NewYork,1)"><step event="skip"/></tutorial>)x";
    AddFile(Path, Strings::Replace(ContentFiles::Read(Path), "</tutorials>", lessons + "</tutorials>"));
    RenovationEventTest::SetUp();
    Event().StartMap("NewYork");
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
    RunSeconds(1);
    Taken();
  }
  static Controller_Tutorial& Tutorials() { return *Controller_Tutorial::Instance(); }
  /// The lesson that began, finished so that the next may begin.
  static std::string Taken() {
    const std::string name = Tutorials().CurTutorialName();
    if (!name.empty()) Tutorials().FinishTutorial(name);
    return name;
  }
  void HideWindow(const char* type) {
    const Ref<SceneObject> window = Spawn(Format(R"(<Object><Controller_Window Type="{0}"/></Object>)", type));
    EventManager::Fire(Window_Hide{window->GetComponent<Controller_Window>()});
    window->Destroy();
  }
};

}  // namespace

// A look with variants built is taught only while no reached step of the run waits to be granted.
TEST_F(RenovationLessonsTest, ABuiltVariantIsTaughtOnlyWhileNoStepWaits) {
  Play(Level(0), true);
  Play(Level(1), true);
  ASSERT_TRUE(Event().IsUncollectedReward(Event().CurEventName()));
  EventManager::Fire(ExtraMap_HaveVariantRenovated{});
  EXPECT_EQ(Taken(), "") << "a step waits";
  ASSERT_TRUE(Event().TryCollectReward());
  ASSERT_FALSE(Event().IsUncollectedReward(Event().CurEventName()));
  EventManager::Fire(ExtraMap_HaveVariantRenovated{});
  EXPECT_EQ(Taken(), "Easter2021FirstHaveVariantRenovated");
  TakeErrors();
}

// On the event's map its first opening is taught when the next window closes, once; the finish only for a run won and
// shared; a loss by the first of the names still to teach.
TEST_F(RenovationLessonsTest, TheEventsLessonsFollowItsOpeningItsSharedWinAndItsLosses) {
  ASSERT_TRUE(Event().IsMapActive());
  // The map's first opening waits for a window to close, whichever it is.
  HideWindow("CustomWindow_Content_Preview");
  EXPECT_EQ(Taken(), "Easter2021FirstOpen");
  Tutorials().ResetTutorial("Easter2021FirstOpen");
  HideWindow("CustomWindow_Content_Preview");
  EXPECT_EQ(Taken(), "") << "no first opening waits";

  for (const auto [won, shared] : {std::pair{true, false}, std::pair{false, true}}) {
    EventManager::Fire(Window_Event_End_Hide{won, shared});
    EXPECT_EQ(Taken(), "") << won << shared;
  }
  EventManager::Fire(Window_Event_End_Hide{true, true});
  EXPECT_EQ(Taken(), "Easter2021Finish");

  EventManager::Fire(ExtraMap_LevelLose{});
  EXPECT_EQ(Taken(), "Easter2021FirstLose");
  EventManager::Fire(ExtraMap_LevelLose{});
  EXPECT_EQ(Taken(), "Birthday2021FirstLose") << "the first is taught";
  EventManager::Fire(ExtraMap_LevelLose{});
  EXPECT_EQ(Taken(), "") << "the last is another region's";
  TakeErrors();
}
