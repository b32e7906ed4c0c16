#include <gmock/gmock.h>

#include <map>
#include <string>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/delivery/helper_loading.h"
#include "cooking/map/building/extra_content_reward.h"
#include "cooking/map/cheats.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/level.h"
#include "cooking/map/map_starter.h"
#include "cooking/map/world/billboard_extra_content.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/flow/controller_scenes.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/common/event_level_views.h"
#include "cooking/ui/map/extra_map_views.h"
#include "cooking/ui/play_window/play_window.h"
#include "cooking/ui/play_window/play_window_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/app_events.h"
#include "events/chef_card_events.h"
#include "events/extra_map_events.h"
#include "events/map_events.h"
#include "events/scene_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/delivery/loading_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/local_notifications.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"

namespace {

std::string Levels(int count) {
  std::string levels;
  for (int i = 0; i < count; ++i)
    levels += "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";
  return levels;
}

/// A road of 15 levels with steps at 5, 10 and 15.
const std::string Config = Format(R"xml(<root><events>
  <event cfg_ver="3" name="Big" region="(NewYork,0)" start="2027-01-04 10-00" duration="48"><steps>
    <step level_count="5" immortality="0"><reward real="1"/></step>
    <step level_count="10" immortality="0"><reward real="2"/></step>
    <step level_count="15" immortality="0"><reward real="4"/></step>
  </steps></event>
</events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                                  Levels(15));

class LargeFTTest : public CookingTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/LargeFTConfig.xml", _config);
    StartCooking();
    Begin();
  }
  /// Ends the run and lets the calendar start it again.
  static void EndAndRunAgain() {
    Truck().EndEvent();
    Truck().ResetEvents();
    RunFrames(2);
    ASSERT_TRUE(Truck().IsEventActive());
  }
  static void Begin() {
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Truck().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  static Controller_Large_FT& Truck() { return *Controller_Large_FT::Instance(); }
  static void Play(bool win) {
    Truck().ApplyFinishLevel({Truck().CurLevelId(), 0}, {}, win, false);
    Truck().ResetLevelState();
  }
  static void Win(int count) {
    for (int i = 0; i < count; ++i) Play(true);
  }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  /// The kitchens' pending notifications: id to the seconds until they ring and their text.
  static std::map<int, std::pair<int64_t, std::string>> Notices() {
    Controller_Notifications::Instance()->ScheduleExtraMapEvents();
    std::map<int, std::pair<int64_t, std::string>> notices;
    for (const ScheduledNotification& notice : LocalNotifications::Current().Pending()) {
      if (notice.Channel == "cooking")
        notices[notice.Id] = {notice.Delay.Ticks() / TimeSpan::TicksPerSecond, notice.Text};
    }
    return notices;
  }

  std::string _config = Config;
};

/// A run of three and a half hours.
class ShortLargeFTTest : public LargeFTTest {
 protected:
  ShortLargeFTTest() { _config = Strings::Replace(Config, "duration=\"48\"", "duration=\"3.5\""); }
};

// While the large truck runs and one of its levels is played, the reports' truck table is the large truck's: its
// own run, the furthest level begun counted from one (none yet), and each checkpoint after the first.
TEST_F(LargeFTTest, TheReportsTruckTableIsTheLargeTrucksWhileOneOfItsLevelsIsPlayed) {
  ASSERT_TRUE(Truck().IsEventActive());
  Controller_Level::Instance()->SetDebugCurSubLevelId({Truck().CurLevelId(), 0});
  const JsonValue truck =
      (*Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::FoodTruck))["foodtruck"];
  EXPECT_EQ(truck, JsonValue::parse(R"({"global_event": "Big", "user_event": "Big", "max_level": "0",
    "checkpoint1": "10", "checkpoint2": "15", "total_levels": "15", "start_date": "2027-01-04",
    "end_date": "2027-01-06"})"));
}

// No city of ours ships a view of its own, so the entry falls back to its own view, selected as it shows, and goes
// and comes with the run.
TEST_F(LargeFTTest, TheCityMapEntryFallsBackToItsOwnViewAndGoesAndComesWithTheRun) {
  const Ref<SceneObject> entry = Spawn(R"(<Object name="Entry"><View_Extra_Map Animation="@Go:Activate_Animated"/>
    <Container_Extra_Content_Map LevelType="LargeFT" Default="@.:View_Extra_Map"/>
    <Object name="Go" active="false"><Activate_Animated/></Object></Object>)");
  for (int frame = 0; frame < 120 && !entry->IsActiveSelf(); ++frame) RunFrames(1);
  EXPECT_TRUE(entry->IsActiveSelf());
  RunSeconds(1);
  EXPECT_TRUE(Get<SceneObject>("Go")->IsActiveSelf());
  EXPECT_EQ(Get<Transform>("Go")->LocalScale().x, 1) << "popped in whole";
  // A run that ends and starts again fetches its entry again.
  Truck().EndEvent();
  RunFrames(2);
  EXPECT_FALSE(entry->IsActiveSelf());
  Truck().ResetEvents();
  for (int frame = 0; frame < 120 && !entry->IsActiveSelf(); ++frame) RunFrames(1);
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_TRUE(entry->IsActiveSelf()) << "back with the next run";
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive());
  EXPECT_FALSE(entry->IsActiveSelf());
}

// The first entry of a run is told once, however often its map is entered; the next run is told again.
TEST_F(LargeFTTest, TheMapsFirstOpeningIsToldOncePerRun) {
  int told = 0;
  const ListenerToken token = EventManager::Subscribe<ExtraMap_MapFirstOpen>(this, [&told] { ++told; });
  const auto enter = [] {
    Truck().StartMap("NewYork");
    Controller_Scenes::Instance()->EmitEvent(SceneTypes::Map, SceneEventTypes::PostStart);
    RunSeconds(1);
    Truck().ResetMapState(true);  // as the way back to the city leaves it
  };
  enter();
  enter();
  EXPECT_EQ(told, 1);
  ASSERT_NO_FATAL_FAILURE(EndAndRunAgain());
  enter();
  EXPECT_EQ(told, 2) << "a new run";
  EventManager::Unsubscribe<ExtraMap_MapFirstOpen>(token);
  TakeErrors();
}

// The end window of the last step shows the finish's gift; every step before it, a checkpoint's.
TEST_F(LargeFTTest, OnlyTheLastStepsEndWindowShowsTheFinish) {
  Spawn(R"(<Object><Canvas/><Object name="Gift" use="cooking/map/renovation/end_reward"/></Object>)");
  RunFrames(1);
  Anim_Extra_Content_Reward& gift = *Get<Anim_Extra_Content_Reward>("Gift");
  gift.Type = LevelType::LargeFT;
  std::string seen;
  for (int step = 0; step < 3; ++step) {
    Win(5);
    // The window comes up over the step reached, before that step's gift is handed over.
    seen += gift.IsFinishReward() ? "finish " : "checkpoint ";
    ASSERT_TRUE(Truck().TryAddCurrentReward().has_value()) << step;
  }
  EXPECT_EQ(seen, "checkpoint checkpoint finish ");
}

// Each step is told, then to the chef card; the last one says it is the last.
TEST_F(LargeFTTest, EachStepIsToldThenToTheChefCardAndTheLastSaysSo) {
  std::vector<std::string> told;
  const ListenerToken complete = EventManager::Subscribe<ExtraMap_EventComplete>(
      this, [&](const ExtraMap_EventComplete& e) { told.push_back(Format("step {0}", e.IsFinal)); });
  const ListenerToken card = EventManager::Subscribe<ChefCardEventStepCompleteReward>(
      this, [&](const ChefCardEventStepCompleteReward& e) { told.push_back(Format("card {0}", e.RewardLevel)); });
  for (int step = 0; step < 3; ++step) {
    Win(5);
    ASSERT_TRUE(Truck().TryAddCurrentReward().has_value()) << step;
  }
  EventManager::Unsubscribe<ExtraMap_EventComplete>(complete);
  EventManager::Unsubscribe<ChefCardEventStepCompleteReward>(card);
  EXPECT_EQ(told, (std::vector<std::string>{"step False", "card 0", "step False", "card 1", "step True", "card 2"}));
}

TEST_F(LargeFTTest, ALossFallsBackToTheLastStepReached) {
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_EQ(Truck().TotalLevels(), 15);
  // Wins so far, then where a loss leaves the road.
  const struct {
    int Wins, AfterLoss, Checkpoint;
  } cases[] = {{3, 0, 0}, {7, 5, 1}, {10, 10, 2}, {15, 15, 3}};
  for (const auto& c : cases) {
    Truck().SetCurLevelId({RegionId("NewYork", 0), 0, LevelType::LargeFT});
    Win(c.Wins);
    EXPECT_EQ(Truck().GetCurCheckpointIndex(), c.Checkpoint) << c.Wins;
    Play(false);
    EXPECT_EQ(Truck().CurProgressLevel(), c.AfterLoss) << c.Wins;
  }
  EXPECT_FLOAT_EQ(Truck().CurProgress(), 1.f);
}

// The truck's own map has a loading look of its own, so the overlay over the scene being left is not dressed for it.
TEST_F(LargeFTTest, TheWayToTheTrucksMapLeavesTheLoadingOverlayAlone) {
  const Ref<SceneObject> overlay = SceneObject::Create("Overlay");
  overlay->AddComponent<Helper_Loading>();
  const Ref<Image> picture =
      SceneObject::Create("Picture", Ref<Transform>(&overlay->GetTransform()))->AddComponent<Image>();
  picture->SetEnabled(false);
  ASSERT_NE(Truck().LoadingType(), LoadingTypes::NewYork);
  Controller_Scenes::Instance()->GoToScene(Truck().GetCurEventMap(), Truck().LoadingType());
  EXPECT_FALSE(picture->IsEnabled());
  TakeErrors();
}

// The map's back button takes the player home from a road still to drive, and keeps one who has finished for the prize.
TEST_F(LargeFTTest, BackFromAFinishedRoadStaysForThePrize) {
  IMapHandler& handler = *MapHandler::GetCustomMapHandler(LevelType::LargeFT);
  int leaves = 0;
  const ListenerToken token = EventManager::Subscribe<Scenes_GoToScene>(this, [&leaves] { ++leaves; });
  Win(15);
  ASSERT_FLOAT_EQ(Truck().CurProgress(), 1.f);
  handler.GoBack();
  EXPECT_EQ(leaves, 0);
  EndAndRunAgain();
  ASSERT_LT(Truck().CurProgress(), 1.f);
  handler.GoBack();
  EXPECT_EQ(leaves, 1);
  EventManager::Unsubscribe<Scenes_GoToScene>(token);
  TakeErrors();
}

// Two wins past the first step's five levels: the road's row counts from the step, its marks numbered from level 6.
TEST_F(LargeFTTest, TheRoadsRowCountsFromTheStepReached) {
  std::string marks;
  for (int i = 0; i < 5; ++i) marks += Format("<Object name='M{0}' use='cooking/windows/common/event_level_mark'/>", i);
  const Ref<Content_Event_Level> row =
      Spawn(Format("<Object><Content_Event_Level LevelSetups='@Marks/*'/><Object name='Marks'>{0}</Object></Object>",
                   marks))
          ->GetComponent<Content_Event_Level>();
  Win(7);
  ASSERT_EQ(Truck().GetCurCheckpointIndex(), 1);
  row->SetupExtraLevel(Truck().CurLevelId(), true);
  const auto alpha = [](const Ref<Image>& image) { return image->GetComponent<CanvasGroup>()->Alpha(); };
  std::string looks;
  for (const Ref<Setup_Event_Level>& mark : row->LevelSetups) {
    looks += alpha(mark->Complete) == 1 ? "D" : (alpha(mark->Unlock) == 1 && alpha(mark->PlayerMark) == 1 ? "N" : ".");
    looks += mark->LevelText->GetText();
  }
  EXPECT_EQ(looks, "D6D7N8.9.10");
}

class LargeFTDropsTest : public LargeFTTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::ChestsPath, DropTables::Chests(R"(
      <event_drop name="LargeFoodTruckIntermediate"><reward><chest_ticket name="Bronze" value="1"/></reward></event_drop>
      <event_drop name="LargeFoodTruck"><reward><chest_ticket name="Golden" value="3"/></reward></event_drop>)"));
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="LargeFoodTruck1" points="4"/>
      <event_drop name="LargeFoodTruck3" points="20"/>)"));
    LargeFTTest::SetUp();
  }
};

// The truck's first two steps drop the intermediate tickets and its last the final ones; its points go by the step.
TEST_F(LargeFTDropsTest, StepsCarryTheirTicketsAndPointsAndTheSumReportsNone) {
  const struct {
    int Index;
    ChestName Chest;
    float Tickets;
    int Points;
  } steps[] = {{0, ChestName::Bronze, 1, 4}, {1, ChestName::Bronze, 1, 0}, {2, ChestName::Golden, 3, 20}};
  for (const auto& step : steps) {
    const auto shown = Truck().GetRewardStep("Big", step.Index);
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->Reward.ChestsTickets.GetOr(step.Chest, 0.f), step.Tickets) << step.Index;
    EXPECT_EQ(shown->Reward.Price.BattlePassPoints, step.Points) << step.Index;
  }
  const size_t reported = Controller_Statistics::Instance()->RecentEvents().size();
  const RewardInfo all = Truck().GetRewardAllStep("Big");
  EXPECT_EQ(all.ChestsTickets, (OrderedMap<ChestName, float>{{ChestName::Bronze, 2.f}, {ChestName::Golden, 3.f}}));
  EXPECT_EQ(all.Price.BattlePassPoints, 24);
  EXPECT_EQ(Controller_Statistics::Instance()->RecentEvents().size(), reported) << "a sum only shown earns nothing";

  Win(5);
  Truck().ApplyEventEnd();
  EXPECT_EQ(Controller_Chests::Instance()->GetCurCount(ChestName::Bronze), 1);
  EXPECT_EQ(Controller_Battle_Pass::Instance()->GetCurrentProgress(), 4);
}

class LargeFTCardTest : public DropTables::WithChefCard<LargeFTTest> {
 protected:
  LargeFTCardTest() : WithChefCard("LargeFoodTruck") {}
};

// A step shows the card's ingredients of its own step, counted from one in the tables, and grants them as it pays.
TEST_F(LargeFTCardTest, EachStepShowsAndGrantsTheIngredientsOfItsOwnStep) {
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  EXPECT_EQ(Truck().GetRewardStep("Big", 0)->Reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 1}}));
  EXPECT_EQ(Truck().GetRewardStep("Big", 1)->Reward.Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 5}}));
  Win(12);
  Truck().ApplyEventEnd();
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 1);
  Truck().ApplyEventEnd();
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 6);
}

TEST_F(LargeFTTest, EachEndWindowGrantsOneReachedStep) {
  Win(12);
  EXPECT_TRUE(Truck().HasUnrewardedSteps());
  EXPECT_TRUE(Truck().NeedToEndLastEvent());  // the end window is due
  const int spoons = Spoons();
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons + 1);
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons + 3);
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons + 3);
  EXPECT_FALSE(Truck().HasUnrewardedSteps());
  EXPECT_TRUE(Truck().IsEventActive());
}

// The large truck's road checkpoints read the truck's own steps: one shows reached once its step is granted.
TEST_F(LargeFTTest, ARoadCheckpointShowsItsStepReachedOnceTheTruckGrantsIt) {
  const auto reached = [this](int step) {
    const Ref<SceneObject> root = Spawn(Format(R"(<Object size='110'>
      <Checkpoint_Extra_Map LevelType='LargeFT' RewardIndex='{0}' ActiveState='@Open' InactiveState='@Closed'
                            Preview_Reward_Items='@Hint:Preview_Reward_Items'/><Button/><CanvasGroup/>
      <Object name='Closed'/><Object name='Open' active='false'/>
      <Object name='Hint' use='cooking/rewards/hint' active='false'/></Object>)",
                                               step));
    RunFrames(1);
    const bool open = root->GetTransform().Find("Open")->GetObject().IsActiveSelf();
    EXPECT_NE(open, root->GetTransform().Find("Closed")->GetObject().IsActiveSelf()) << "one look at a time";
    return open;
  };
  EXPECT_FALSE(reached(0));
  Win(12);
  Truck().ApplyEventEnd();
  ASSERT_EQ(Truck().GetLastRewardLevel(), 0);
  EXPECT_TRUE(reached(0));
  EXPECT_FALSE(reached(1));
}

TEST_F(LargeFTTest, AStepReachedBeforeTheTimerEndsIsStillGranted) {
  Win(7);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Truck().IsEventActive());
  EXPECT_TRUE(Truck().IsLosedEvent("Big"));
  EXPECT_EQ(Truck().SavedState().SavedProgress.Find("Big")->Progress, 7);
  EXPECT_TRUE(Truck().HasUnrewardedSteps());
  // No window closes a lapsed run: the next map or the lobby hands it over.
  const int spoons = Spoons();
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_FALSE(Truck().NeedToEndLastEvent());
}

// A step paid as its end window closes on a running road is not reported; one still owed when the run has gone is
// reported as a win of that run.
TEST_F(LargeFTTest, OnlyAStepPaidAfterItsRunHasEndedIsReportedAsItsWin) {
  const auto wins = [] {
    int count = 0;
    for (const auto& e : Controller_Statistics::Instance()->RecentEvents())
      count += e.Details2 == "premium_currency_collect" && e.Details3 == "Big";
    return count;
  };
  Win(5);
  Truck().ApplyEventEnd();
  EXPECT_EQ(wins(), 0);
  Win(5);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Truck().IsEventActive());
  EventManager::Fire(Map_Open{});
  EXPECT_EQ(wins(), 1);
}

// The calendar's run is named whatever the history says; the nearest run is only one that may still be played.
TEST_F(LargeFTTest, TheCalendarsRunIsNamedAfterItHasEndedButIsNoLongerTheNearest) {
  EXPECT_EQ(Truck().GetGlobalEventName(), "Big");
  EXPECT_EQ(Truck().GetNearestDuration().Span, TimeSpan::FromHours(48));
  Truck().EndEvent();
  EXPECT_TRUE(Truck().IsLosedEvent("Big"));
  EXPECT_EQ(Truck().GetGlobalEventName(), "Big");
  EXPECT_EQ(Truck().GetNearestDuration().Span, TimeSpan());
  Skip(TimeSpan::FromHours(49));
  RunFrames(1);
  EXPECT_EQ(Truck().GetGlobalEventName(), "");
}

TEST_F(LargeFTTest, AGrantedStepIsNotGrantedAgainAtTheEnd) {
  Win(5);
  Truck().ApplyEventEnd();
  const int spoons = Spoons();
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_FALSE(Truck().HasUnrewardedSteps());
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons);
}

// The timer waits for a level being played; one that the app stopped in must not keep the run alive.
TEST_F(LargeFTTest, ALevelThatTheAppStoppedInIsALossAndTheRunStillEndsOnTime) {
  Win(7);
  Truck().StartMap("NewYork");
  Truck().GoToLevel(Truck().CurLevelId(), {});
  RunFrames(2);
  RestartCooking(TimeSpan::FromHours(49));
  Truck().TryRefreshConfig();
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  EXPECT_FALSE(Truck().SavedState().LevelStarted);
  EXPECT_FALSE(Truck().IsEventActive());
  EXPECT_EQ(Truck().SavedState().SavedProgress.Find("Big")->Progress, 5);
  TakeErrors();
}

// The timer waits for a level being played: the run ends on the first frame after the level's result.
TEST_F(LargeFTTest, ATimerThatRunsOutDuringALevelEndsTheRunOnlyAfterIt) {
  Win(2);
  Truck().StartMap("NewYork");
  Truck().GoToLevel(Truck().CurLevelId(), {});
  RunFrames(2);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_TRUE(Truck().IsEventActive());
  Play(false);
  RunFrames(2);
  EXPECT_FALSE(Truck().IsEventActive());
  EXPECT_TRUE(Truck().IsLosedEvent("Big"));
  TakeErrors();
}

// A run that comes back at the same progress with a step granted since keeps that step, or it would be paid twice.
TEST_F(LargeFTTest, AnEqualProgressSavedLaterKeepsTheStepsGrantedSince) {
  Win(5);
  EndAndRunAgain();
  const int spoons = Spoons();
  Truck().ApplyEventEnd();
  ASSERT_EQ(Spoons(), spoons + 1);
  EndAndRunAgain();
  EXPECT_EQ(Truck().GetLastRewardLevel(), 0);
  Truck().ApplyEventEnd();
  EXPECT_EQ(Spoons(), spoons + 1);
}

// A win moves the road on by one from where it stands, whatever level was played, and the highest level won stays.
// Of the progress an unfinished run keeps and a later one's, the further one stays.
TEST_F(LargeFTTest, AWinMovesTheRoadOnByOneAndAnUnfinishedRunKeepsItsFurthestProgress) {
  const auto finish = [](int index, bool win) {
    Truck().ApplyFinishLevel({{RegionId("NewYork", 0), index, LevelType::LargeFT}, 0}, {}, win, false);
  };
  Win(2);
  finish(9, true);
  EXPECT_EQ(Truck().CurProgressLevel(), 3);
  EXPECT_EQ(Truck().SavedState().MaxCompletedLevel, 9);
  finish(4, true);
  EXPECT_EQ(Truck().CurProgressLevel(), 4);
  EXPECT_EQ(Truck().SavedState().MaxCompletedLevel, 9);

  Win(3);
  EndAndRunAgain();
  EXPECT_EQ(Truck().CurProgressLevel(), 7) << "the run comes back where it ended";
  Play(false);
  ASSERT_EQ(Truck().CurProgressLevel(), 5);
  EndAndRunAgain();
  EXPECT_EQ(Truck().CurProgressLevel(), 7) << "the further progress stays";
  Win(2);
  EndAndRunAgain();
  EXPECT_EQ(Truck().CurProgressLevel(), 9);
}

// Of two runs open at once the later in the list runs. A run without a start of its own, saved with a start still to
// come, starts again from now.
class LargeFTScheduleTest : public LargeFTTest {
 protected:
  void SetUp() override {
    AddFile("Configs/Events/LargeFTConfig.xml", Format(R"xml(<root><events>
      <event cfg_ver="3" name="Early" region="(NewYork,0)" start="2027-01-04 08-00" duration="48"><steps>
        <step level_count="5"><reward real="1"/></step></steps></event>
      <event cfg_ver="3" name="Later" region="(NewYork,0)" start="2027-01-04 09-00" duration="48"><steps>
        <step level_count="5"><reward real="1"/></step></steps></event>
      <event cfg_ver="3" name="Open" region="(NewYork,0)" start="1970-01-01 00-00" duration="48"><steps>
        <step level_count="5"><reward real="1"/></step></steps></event>
    </events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
                                                       Levels(5)));
    StartCooking();
    Begin();
  }
};

TEST_F(LargeFTScheduleTest, OfTwoOpenRunsTheLaterRunsAndOneWithoutAStartSavedAheadOfTheClockIsTakenUpFromNow) {
  // The loader says so, as the calendar's check would have refused it.
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("overlapped")));
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_EQ(Truck().CurEventName(), "Later") << "one without a start is never found on the calendar";

  const XmlDocument document = XmlDocument::Parse("<root/>");
  Truck().Save(document.Root());
  const DateTime now = Controller_Time::Instance()->InterpolatedTime();
  document.Root().AddAttrValue("cur_name", std::string("Open"));
  document.Root().AddAttrValue("cur_start", (now + TimeSpan::FromHours(3)).ToUnixSeconds());
  Truck().Load(document.Root());
  RunFrames(2);
  EXPECT_TRUE(Truck().IsEventActive());
  EXPECT_EQ(Truck().CurEventName(), "Open");
  EXPECT_NEAR(static_cast<double>(Truck().SavedState().CurEventStart), static_cast<double>(now.ToUnixSeconds()), 2);
}

// The entry's time left is drawn again only when its minutes change, and at once when it counts again after a blank.
TEST_F(LargeFTTest, TheEntrysTimerRedrawsOnlyWhenItsMinutesChange) {
  const Ref<SceneObject> entry = Spawn(R"(<Object name="Entry"><View_Extra_Map TimerText="@Time:Text"/>
    <Object name="Time" text=""/></Object>)");
  entry->GetComponent<View_Extra_Map>()->Init(LevelType::LargeFT, {}, false);
  RunFrames(1);
  const Ref<Text> time = Get<Text>("Entry/Time");
  EventManager::Fire(ExtraMap_TimerChange{LevelType::LargeFT, true, TimeDelta::FromValues(0, 1, 5, 0)});
  EXPECT_EQ(time->GetText(), TimeDelta::FromValues(0, 1, 5, 0).PrettyShortWithDays());
  time->SetText("drawn");
  EventManager::Fire(ExtraMap_TimerChange{LevelType::LargeFT, true, TimeDelta::FromValues(0, 1, 5, 20)});
  EXPECT_EQ(time->GetText(), "drawn");
  EventManager::Fire(ExtraMap_TimerChange{LevelType::LargeFT, false, TimeDelta::FromValues(0, 1, 4, 0)});
  EXPECT_EQ(time->GetText(), "") << "not available";
  EventManager::Fire(Settings_LanguageChange{});
  EXPECT_EQ(time->GetText(), "") << "a new language leaves the blank";
  EventManager::Fire(ExtraMap_TimerChange{LevelType::LargeFT, true, TimeDelta::FromValues(0, 1, 5, 10)});
  EXPECT_EQ(time->GetText(), TimeDelta::FromValues(0, 1, 5, 10).PrettyShortWithDays()) << "counting again";
}

struct TagLog : Object {
  TagLog() { EventManager::Subscribe(this, &TagLog::OnTag); }
  void OnTag(const Loading_TagFinish<NetBundleTags>& e) { lines.push_back(EnumName(e.Tag) + e.Error); }
  std::vector<std::string> lines;
};

// A run that is live as the game loads asks for its truck's own tag, which is the map that ships with the game.
TEST_F(LargeFTTest, ALiveRunAsksForItsTruckTagAtLoad) {
  ASSERT_TRUE(Truck().IsEventActive());
  const auto log = MakeRef<TagLog>();
  RestartCooking(TimeSpan::FromMinutes(5));
  RunFrames(3);
  EXPECT_EQ(log->lines, std::vector<std::string>{"extra_map_largeFT"});
  EXPECT_TRUE(Context_Cooking::Instance().BundleLoader().IsTagDownloaded(NetBundleTags::extra_map_largeFT));
}

// The crates at checkpoint i pack the five levels past step i: they stay shut until the road reaches them, and wait
// there until the prize of the step before is collected.
// The level-start window's road shows the background of the checkpoint the truck is at, but only when the dress has
// one for every step; one too few leaves the drawn strip as it is.
TEST_F(LargeFTTest, TheLevelStartRoadTakesItsCheckpointsBackgroundOnlyWithOneForEveryStep) {
  ASSERT_TRUE(Truck().IsEventActive());
  for (const auto& [backgrounds, shown] : {std::pair{"citymap/node_0 citymap/node_off", "fx/glow"},
                                           {"citymap/node_0 citymap/node_off fx/glow", "citymap/node_0"}}) {
    const Ref<SceneObject> dress = Spawn(Format(R"(<Object sprite="fx/glow"><Image/>
        <PlayWindowContent.Content_Large_FT EventBGImage="@.:Image" StepsBGSprs="{0}"/></Object>)",
                                                backgrounds));
    RunFrames(2);
    EXPECT_EQ(dress->GetComponent<Image>()->GetSprite(), Sprite::Get(shown)) << backgrounds;
  }
}

// In the window itself, past the first checkpoint, the placed road shows the second step's background.
TEST_F(LargeFTTest, TheLevelStartWindowsRoadShowsTheCheckpointReached) {
  Win(5);
  ASSERT_EQ(Truck().GetCurCheckpointIndex(), 1);
  Truck().StartMap("NewYork");
  RunSeconds(3);
  ASSERT_EQ(MapHandler::Active()->LevelType(), LevelType::LargeFT);
  Manager_Window& windows = Manager_Window::Instance();
  while (windows.CurrentWindow()) {
    windows.CurrentWindow()->Hide();
    RunSeconds(1);
  }
  MapStarter::Instance()->OpenPlayWindow(Truck().CurLevelId());
  RunSeconds(2);
  const Ref<Controller_Window> window = windows.FindActiveWindow(WindowType::PlayWindow);
  ASSERT_TRUE(window && window->IsVisible());
  const Ref<Transform>& slot = window->GetComponent<PlayWindow>()->Content->ContentRoot_ExtraContent;
  ASSERT_EQ(slot->ChildCount(), 1);
  EXPECT_EQ(slot->GetChild(0)->Find("Road/Strip")->GetObject().GetComponent<Image>()->GetSprite(),
            Sprite::Get("event_maps/road_stage2"));
}

TEST_F(LargeFTTest, CheckpointLockersFollowTheRoadAndItsCollectedSteps) {
  using S = RoadLockerState;
  const auto states = [] {
    return std::pair{Billboard_Extra_Content::StateFor(LevelType::LargeFT, 1),
                     Billboard_Extra_Content::StateFor(LevelType::LargeFT, 2)};
  };
  EXPECT_EQ(Billboard_Extra_Content::StateFor(LevelType::LargeFT, 0), S::Opened);
  EXPECT_EQ(states(), std::pair(S::Closed, S::Closed));
  Win(5);
  EXPECT_EQ(states(), std::pair(S::ReadyToOpen, S::Closed));
  Truck().ApplyEventEnd();
  EXPECT_EQ(states(), std::pair(S::Opened, S::Closed));
  Win(5);
  EXPECT_EQ(states(), std::pair(S::Opened, S::ReadyToOpen));
  Win(5);  // past the last step with two prizes uncollected: the crates of a step already left behind stay open
  EXPECT_EQ(states(), std::pair(S::Opened, S::Opened));
  EXPECT_EQ(Billboard_Extra_Content::StateFor(LevelType::Diner, 1), S::Closed);
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Truck().IsEventActive());
  EXPECT_EQ(states(), std::pair(S::Closed, S::Closed));
}

TEST_F(LargeFTTest, ACollectedPrizeUnpacksTheWaitingCheckpointsLevels) {
  std::string road = "<Object>";
  for (int i = 0; i < 11; ++i)
    road += Format(
        "<Object name='L{0}'><Level LevelIndex='{0}' LockedSpr='citymap/node_off' "
        "UnlockedSpr='citymap/node_0'/></Object>",
        i);
  // A side road's node of the same number is no part of the checkpoint.
  road += "<Object name='Side'><Level LevelIndex='6' Branch='b'/></Object>";
  road +=
      "<Object name='Crates1'><Billboard_Extra_Content LevelType='LargeFT' Index='1' Boxes='@Boxes' "
      "Locked='@Boxes/Lock'/><Effect_Unboxing_Levels_On_Map/><Object name='Boxes'><Object name='Lock'/></Object>"
      "</Object>";
  road +=
      "<Object name='Crates2'><Billboard_Extra_Content LevelType='LargeFT' Index='2' Boxes='@Boxes' "
      "Locked='@Boxes/Lock'/><Effect_Unboxing_Levels_On_Map/><Object name='Boxes'><Object name='Lock'/></Object>"
      "</Object></Object>";
  Win(5);
  Spawn(road);
  const auto first = Get<Billboard_Extra_Content>("Crates1");
  const auto second = Get<Billboard_Extra_Content>("Crates2");
  ASSERT_EQ(first->Levels.size(), 5u);
  EXPECT_EQ(first->Levels[1], Get<Level>("L6"));
  ASSERT_EQ(second->Levels.size(), 1u);  // the road here has one level past step 10
  EXPECT_FALSE(Get("L5")->IsActiveSelf());
  EXPECT_TRUE(Get("L4")->IsActiveSelf());
  EXPECT_TRUE(Get("Crates1/Boxes")->IsActiveSelf());
  EXPECT_FALSE(Get("Crates1/Boxes/Lock")->IsActiveSelf());
  EXPECT_TRUE(Get("Crates2/Boxes/Lock")->IsActiveSelf());

  EventManager::Fire(Window_Collect_RewardDropped{});
  EXPECT_EQ(first->LockState(), RoadLockerState::Opened);
  EXPECT_EQ(second->LockState(), RoadLockerState::Closed);  // the road has not come this far
  for (const char* level : {"L5", "L6", "L9"}) EXPECT_TRUE(Get(level)->IsActiveSelf()) << level;
  EXPECT_FALSE(Get("L10")->IsActiveSelf());
  RunSeconds(4);
  EXPECT_FALSE(Get("Crates1/Boxes")->IsActiveSelf());
  TakeErrors();  // the nodes stand on no map here
}

// On steps at 5, 10 and 15: where the road stands decides the checkpoint, where a loss would send it, which steps are
// open, and whether leaving a level would cost progress.
TEST_F(LargeFTTest, TheCheckpointIsTheFirstStepNotYetReached) {
  const struct {
    int won, checkpoint, start;
    bool leaveCosts;
  } cases[] = {{0, 0, 0, false}, {3, 0, 0, true},    {5, 1, 5, false},
               {7, 1, 5, true},  {10, 2, 10, false}, {15, 3, 0, false}};
  int won = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.won);
    Win(c.won - won);
    won = c.won;
    ASSERT_EQ(Truck().CurProgressLevel(), c.won);
    EXPECT_EQ(Truck().GetCurCheckpointIndex(), c.checkpoint);
    EXPECT_EQ(Truck().GerCurCheckpointStartLevel(), c.start);
    EXPECT_TRUE(Truck().IsStepAvailable(c.checkpoint));
    EXPECT_FALSE(Truck().IsStepAvailable(c.checkpoint + 1));
    EXPECT_EQ(Truck().IsNeedToShowLeaveLevelNotice(), c.leaveCosts);
  }
  EXPECT_FLOAT_EQ(Truck().CurProgress(), 1);
  Play(false);
  EXPECT_EQ(Truck().CurProgressLevel(), 15) << "a finished road keeps its end";
}

// A level's state compares only its index with the road's, whatever its region; a level won once stays so.
TEST_F(LargeFTTest, ALevelsStateComparesOnlyItsIndexWithTheRoads) {
  Win(3);
  const RegionId other("NewYork", 4);
  EXPECT_EQ(Truck().GetLevelProgressState(LevelId(other, 1, LevelType::LargeFT)), LevelProgressState::Completed);
  EXPECT_EQ(Truck().GetLevelProgressState(Truck().CurLevelId()), LevelProgressState::UnLocked);
  EXPECT_EQ(Truck().GetLevelProgressState(LevelId(RegionId("NewYork", 0), 4, LevelType::LargeFT)),
            LevelProgressState::Locked);
  Play(false);
  EXPECT_TRUE(Truck().IsLevelWasCompletedOnce(LevelId(RegionId("NewYork", 0), 2, LevelType::LargeFT)))
      << "a loss forgets the road, not what was won";
  EXPECT_FALSE(Truck().IsLevelWasCompletedOnce(LevelId(RegionId("NewYork", 0), 3, LevelType::LargeFT)));
}

// A saved record without the run's flags reads them as off, and keeps its other values where they are missing.
TEST(LargeFTState, MissingAttributesReadAsOffOrKeepTheirValues) {
  SteppedMap::State state;
  state.Active = state.MapVisited = state.LevelStarted = state.AnyLevelStarted = true;
  state.Load(XmlDocument::Parse("<root/>").Root());
  EXPECT_FALSE(state.Active);
  EXPECT_FALSE(state.MapVisited);
  EXPECT_FALSE(state.LevelStarted);
  EXPECT_FALSE(state.AnyLevelStarted);
  EXPECT_EQ(state.RewardLevel, -1);
  EXPECT_EQ(state.StartedMaxLevel, -1);
  EXPECT_EQ(state.MaxCompletedLevel, -1);
  EXPECT_TRUE(state.LastEventEnd);

  const XmlDocument saved = XmlDocument::Parse(
      R"(<root active="true" cur_name="Big" reward_level="1"><lose name="Old"/><win name="Won" value="42"/>
           <saved_progress name="Old" progress="7" reward_level="0" started_max_level="8"/></root>)");
  state.Load(saved.Root());
  EXPECT_TRUE(state.Active);
  EXPECT_EQ(state.RewardLevel, 1);
  EXPECT_EQ(state.LoseEvents.GetOr("Old", -1), 0) << "a missing start reads as 0";
  EXPECT_EQ(state.WinEvents.GetOr("Won"), 42);
  const SteppedMap::Node_Saved_Progress& old = *state.SavedProgress.Find("Old");
  EXPECT_EQ(old.Progress, 7);
  EXPECT_EQ(old.StartedMaxLevel, 8);
}

/// A run that ended before the truck's first look, a running one dressed as the Halloween truck, and one dressed in
/// art the game has no map for.
class DressedLargeFTTest : public LargeFTTest {
 protected:
  void SetUp() override {
    std::string config = Strings::Replace(Config, R"(name="Big")", R"(name="Big" custom_name="Halloween")");
    config = Strings::Replace(config, "</events>", R"xml(
      <event cfg_ver="3" name="Old" region="(NewYork,0)" start="2027-01-01 10-00" duration="24">
        <steps><step level_count="5"><reward real="1"/></step></steps></event>
      <event cfg_ver="3" name="Odd" region="(NewYork,0)" custom_name="Moonlit" start="2027-01-06 10-00" duration="24">
        <steps><step level_count="5"><reward real="1"/></step></steps></event></events>)xml");
    AddFile("Configs/Events/LargeFTConfig.xml", config);
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Truck().TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    RunFrames(2);
  }
};

// Nothing runs until the first map opening has looked back at the runs that ended meanwhile; a dressed run names its
// own map, and art without a map falls back to the start scene and says so.
TEST_F(DressedLargeFTTest, TheFirstMapOpeningRecordsEndedRunsAndADressedRunNamesItsMap) {
  EXPECT_FALSE(Truck().IsEventActive()) << "before the first map opening";
  EventManager::Fire(Map_Open{});
  RunFrames(2);
  EXPECT_TRUE(Truck().IsLosedEvent("Old"));
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_EQ(Truck().LargeFoodTruckName(), "LargeFT_Halloween");
  EXPECT_FALSE(Truck().IsDefaultName());
  EXPECT_EQ(Truck().GetRelevantSceneName(), "ExtraMap_LargeFT_Halloween");
  EXPECT_EQ(Truck().GetCurEventMap(), SceneTypes::ExtraMap_LargeFT_Halloween);
  EXPECT_EQ(Truck().LoadingType(), LoadingTypes::ExtraMap_LargeFT_Halloween);

  Truck().EndEvent();
  Truck().ApplyEventEnd();
  Skip(TimeSpan::FromHours(48));
  RunFrames(2);
  ASSERT_EQ(Truck().CurEventName(), "Odd");
  EXPECT_EQ(Truck().LargeFoodTruckName(), "LargeFT_Moonlit");
  TakeErrors();
  EXPECT_EQ(Truck().GetCurEventMap(), SceneTypes::Start);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"LargeFT: Cannot get current event map name"});
  EXPECT_EQ(Truck().LoadingType(), Controller_Scenes::DefaultLoadingTypes);
}

// The testers' cheat wins the road up to the level asked for, and nothing while the truck's map is not up.
TEST_F(LargeFTTest, TheTestersCheatWinsTheRoadUpToALevelOnItsMap) {
  Configs::Current().EnableDebugGUI = true;
  const LevelId fifth(RegionId("NewYork", 0), 4, LevelType::LargeFT);
  ASSERT_FALSE(Truck().IsMapActive());
  Cheats::TryCompleteLevel(fifth);
  EXPECT_EQ(Truck().CurLevelId().LevelIndex(), 0);
  Truck().StartMap("NewYork");
  RunFrames(2);
  Cheats::TryCompleteLevel(fifth);
  EXPECT_EQ(Truck().CurLevelId().LevelIndex(), 5) << "the fifth and the four before it";
  Configs::Current().EnableDebugGUI = false;
}

}  // namespace

// The big truck's start page shows its run's chef and dish, which come from the content server as the small truck's
// do; its notice is due only once they are on their way.
TEST_F(LargeFTTest, TheRunsChefAndDishComeFromTheContentServer) {
  ASSERT_TRUE(Truck().IsEventActive());
  EXPECT_TRUE(Truck().CanShowNotice());
  for (int frame = 0; frame < 120 && Truck().IsImagesDownloading(); ++frame) RunFrames(1);
  const Sprite chef = Truck().GetDownloadedImage(FoodTruckImage::Chef);
  ASSERT_TRUE(chef);
  ASSERT_TRUE(Truck().GetDownloadedImage(FoodTruckImage::Dish));
  EXPECT_NE(chef, Truck().GetDownloadedImage(FoodTruckImage::Dish));
}

// Halfway down the road the truck tells, a day in, how many levels are left; not before the first stop, nor at the end.
TEST_F(LargeFTTest, TheTruckTellsTheLevelsLeftADayInOncePastItsFirstStop) {
  constexpr int Progress = 31000;
  Win(3);
  EXPECT_FALSE(Notices().contains(Progress)) << "before the first stop";
  Win(4);
  ASSERT_EQ(Truck().CurProgressLevel(), 7);
  const auto notices = Notices();
  ASSERT_TRUE(notices.contains(Progress));
  EXPECT_EQ(notices.at(Progress).second, "Just 8 levels to the end of the big truck's road!");
  EXPECT_NEAR(notices.at(Progress).first, 24 * 3600 - 60, 2) << "a day after the start";
  Win(8);
  EXPECT_FALSE(Notices().contains(Progress)) << "at the end of the road";
}

/// A run of Config's that starts at noon, two hours after the clock's start.
class LaterLargeFTTest : public LargeFTTest {
 protected:
  LaterLargeFTTest() { _config = Strings::Replace(Config, "2027-01-04 10-00", "2027-01-04 12-00"); }
};

// A run still to come is announced at its start.
TEST_F(LaterLargeFTTest, ARunStillToComeIsAnnouncedAtItsStart) {
  ASSERT_FALSE(Truck().IsEventActive());
  const auto notices = Notices();
  ASSERT_TRUE(notices.contains(28000));
  EXPECT_NEAR(notices.at(28000).first, 2 * 3600 - 60, 2);
  EXPECT_EQ(notices.at(28000).second, "The big truck is here, with a long road of levels and a prize at every stop.");
}

// The hours left are rounded half to even: a short run's middle and last call ring two and a half hours before its
// end and say 2.
TEST_F(ShortLargeFTTest, TheHoursLeftAreRoundedHalfToEven) {
  const auto notices = Notices();
  ASSERT_TRUE(notices.contains(29000) && notices.contains(30000));
  EXPECT_FALSE(notices.contains(28000)) << "it has begun";
  EXPECT_NEAR(notices.at(30000).first, 3600 - 60, 2);
  EXPECT_EQ(notices.at(30000).second, "The big truck leaves in 2 h. Make the most of it!");
  EXPECT_NEAR(notices.at(29000).first, 3600 - 60, 2) << "an hour before the latest moment";
  EXPECT_EQ(notices.at(29000).second, "The big truck moves on in 2 h. How far down its road can you get?");
}
