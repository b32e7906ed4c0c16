/*
 * Checks the battle pass from its start to its end: points earned, rewards claimed, the premium
 * row, the saved record and what happens when a game is killed midway. A test registers a small
 * config, starts a campaign and runs a few frames, since the pass starts and is taken up in frame
 * updates. It then moves the shared pass controller through earned points, fired events or skipped
 * time, and reads the effect from the spoon balance, the saved state, the analytics and the events
 * heard. Config, profile and listeners have to be in place before the campaign starts if the test
 * is about the start itself.
 */
#include <gtest/gtest.h>

#include <utility>

#include "base/strings.h"
#include "cooking/state/campaign/controller_replay.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/economy/controller_purchases.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/window_events/event_battle_pass_windows.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "events/battle_pass_events.h"
#include "events/map_events.h"
#include "events/purchase_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/fake_analytics.h"
#include "support/profile_writes.h"

namespace {

using BattlePass::ScoringEventType;

/// The clock starts on 2027-01-04 10:00, a day into the pass. Points at 10, 20 and 30; a first tier drops 10.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <drop_types>
    <event_drop name="FinishLinearLevelTier1" points="10"/>
    <event_drop name="FoodCourt2" points="15"/>
    <event_drop name="TournamentTop3" points="7"/>
    <event_drop name="TournamentTop1" points="9"/>
    <event_drop name="TournamentTop10" points="4"/>
  </drop_types>
  <event cfg_ver="2" name="Pass" start="2027-01-03 10-00" duration="4320" main_bundle="pass_art">
    <reward_point value="10"><reward_type><reward real="2"/></reward_type><reward_type premium="true"><reward real="5"/></reward_type></reward_point>
    <reward_point value="20"><reward_type><reward real="3"/></reward_type><reward_type premium="true"><reward real="6"/></reward_type></reward_point>
    <reward_point value="30"><reward_type><reward real="4"/></reward_type><reward_type premium="true"><reward real="7"/></reward_type></reward_point>
  </event>
</root>)xml";

// Holds what the tests share: a packaged bundle for the pass, the usual start, and short ways to
// the controller and the balance. A test that needs another config skips Start and repeats its
// steps with its own text.
class BattlePassTest : public CampaignTest {
 protected:
  // The bundle is registered before a campaign starts, because the pass opens it when it is taken
  // up. A config that names another bundle therefore gets a failed load.
  BattlePassTest() { AddPackagedBundle("pass_art"); }
  // The config file goes in before the campaign starts, so the start finds it. Two frames are
  // needed because the pass starts in one update and is taken up in the next.
  void Start() {
    AddFile("Configs/Events/BattlePassConfig.xml", Config);
    StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
    RunFrames(2);
  }
  // Looks the controller up at each use instead of keeping a reference, so the call also suits
  // tests that restart the game midway.
  static Controller_Battle_Pass& Pass() { return *Controller_Battle_Pass::Instance(); }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  // Pays points as a reward holding nothing else, so they pass through the progress controller as
  // a game reward would. The calls add up: Earn(8) and then Earn(5) leave the pass at 13. With no
  // pass running the points are lost.
  static void Earn(int points) {
    Controller_Progress::Instance()->ApplyReward(RewardInfo{.Price = PriceInfo::FromBattlePassPoints("Paris", points)},
                                                 0, "test");
  }
};

// A region that names no reward of its own still pays its completion's points, and its city's last pays the city's.
TEST_F(BattlePassTest, ARegionsCompletionPaysItsPassPointsEvenWithoutAConfiguredReward) {
  // Only the opening tag matches the replaced text, so the two extra drops land at the head of the
  // list and the closing tag is left alone.
  AddFile("Configs/Events/BattlePassConfig.xml", Strings::Replace(Config, "<drop_types>", R"(<drop_types>
    <event_drop name="FinishRestaurant" points="6"/><event_drop name="FinishCity" points="9"/>)"));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  ASSERT_TRUE(Pass().IsEventActive());
  const int before = Pass().GetCurrentProgress();
  // The first region is not the last of its city, so it pays the 6 points of FinishRestaurant.
  Controller_Progress::Instance()->CompleteRewardForRegion(_bistro, 0);
  EXPECT_EQ(Pass().GetCurrentProgress(), before + 6);
  Controller_Progress::Instance()->CompleteRewardForRegion({"Paris", 1}, 0);
  // The total is 6 + 9 = 15, so the city's last region adds the 9 of FinishCity in place of
  // another 6, not on top of it.
  EXPECT_EQ(Pass().GetCurrentProgress(), before + 15);
  // The region is marked as rewarded although the config gave it no reward, so a later check does
  // not take it for unpaid.
  EXPECT_TRUE(Controller_Progress::Instance()->IsRewardedForRegion({"Paris", 1}));
}

TEST_F(BattlePassTest, StartsFromItsConfiguredStartAndSavesItsRecord) {
  Start();
  ASSERT_TRUE(Pass().IsEventActive());
  EXPECT_EQ(Pass().CurEventName(), "Pass");
  // The duration is in minutes: 4320 minutes are 72 hours, which from January 3 at 10:00 lead to
  // January 6 at 10:00.
  EXPECT_EQ(Pass().GetCurrentEventEndTime(), DateTime(2027, 1, 6, 10));
  // The clock stands 24 hours into those 72, so 48 remain. The tolerance of 0.01 hours is 36
  // seconds and leaves room for the frames already run.
  EXPECT_NEAR(Pass().EventTimer().Span.TotalHours(), 48, 0.01);

  XmlDocument saved = XmlDocument::Parse("<battle_pass/>");
  Pass().Save(saved.Node().SelectFirstNode("battle_pass"));
  const XmlNode info = saved.Node().SelectFirstNode("battle_pass").SelectFirstNode("event_progress_info");
  ASSERT_TRUE(info);
  EXPECT_EQ(info.GetAttrValue("name", ""), "Pass");
  // The record mixes units: the start is saved in seconds, the length in milliseconds. 4320
  // minutes times 60,000 give the 259200000 below.
  EXPECT_EQ(info.GetAttrValue("start_time", int64_t{0}), DateTime(2027, 1, 3, 10).ToUnixSeconds());
  EXPECT_EQ(info.GetAttrValue("delta_time", std::string()), "259200000");
}

// Only a first play pays these extras: not a won tier, a replay or a grind level. A renovation level pays no chest
// tickets, and only the campaign's own levels pay pass points.
TEST_F(BattlePassTest, OnlyAFirstPlayPaysChestTicketsAndOnlyACityLevelPassPoints) {
  AddFile("Configs/Events/BattlePassConfig.xml", Config);
  // The replay settings let a won level come back as a replay after a single completed level,
  // which the assertion on the first level below relies on.
  StartCampaign("<replay max_rand_levels='1' every_complete_levels='1'/>", {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  ASSERT_TRUE(Pass().IsEventActive());
  Win(Paris(0, 0), 3);
  Win(Paris(0, 1));
  ASSERT_TRUE(Controller_Replay::Instance()->IsReplayableLevel(Paris(0, 0)));
  Campaign().FindLevelState(Paris(0, 0))->MaxSubLevel = 2;  // as if an update had given it a fourth tier
  // The pair holds chest tickets first and pass points second, so (true, false) for the food court
  // means tickets without points.
  const auto pays = [](const SubLevelId& id) {
    return std::pair{Cities().CanRewardChestTickets(id), Cities().CanRewardBattlePassPoints(id)};
  };
  EXPECT_EQ(pays({Paris(0, 1), 1}), std::pair(true, true));
  EXPECT_EQ(pays({Paris(0, 1), 0}), std::pair(false, false)) << "won";
  EXPECT_EQ(pays({Paris(0, 0), 2}), std::pair(false, false)) << "a replay";
  EXPECT_EQ(pays({LevelId(_bistro, 0, LevelType::Grind), 0}), std::pair(false, false));
  EXPECT_EQ(pays({LevelId(_bistro, 0, LevelType::ExtraContent), 0}), std::pair(false, false));
  // The one case where the two answers differ, which shows they are decided separately: a food
  // court level pays tickets, but it is not one of the campaign's own levels.
  EXPECT_EQ(pays({LevelId(_bistro, 0, LevelType::FoodCourt), 0}), std::pair(true, false));
}

TEST_F(BattlePassTest, LoadsItsFlagsAndTheOlderPerPointRecords) {
  Start();
  // The packed list holds two broken entries on purpose: "5" has no value and "x,1" has no numeric
  // key. Both must be dropped without losing the good entries beside them. The older elements
  // carry no index, so their place in the list is their point: the fourth one is point 3.
  const XmlDocument saved = XmlDocument::Parse(R"(<battle_pass end_window_shown="false">
    <collected_states data="0,1|2,3|5|x,1|"/>
    <collected_rewards free_reward="true"/><collected_rewards/><collected_rewards premium_reward="true"/>
    <collected_rewards notified_free="true" free_reward="true"/>
    <completed_events name="Old" value="true"/>
  </battle_pass>)");
  Pass().Load(saved.Node().SelectFirstNode("battle_pass"));
  const auto& state = Pass().SavedState();
  // The newer record wins at 0 and 2; the older one adds 3 alone, and its empty second element nothing.
  EXPECT_EQ(state.CollectedRewardStates, (OrderedMap<int, int>{{0, 1}, {2, 3}, {3, 5}}));
  EXPECT_TRUE(state.CompletedEvents.Contains("Old"));
  EXPECT_FALSE(state.EndWindowShown);
  // The record has no progress element, so the vehicle's point falls back to -1, which cannot be
  // confused with the first point, 0.
  EXPECT_EQ(state.Progress.VehiclePointIndex, -1);

  XmlDocument again = XmlDocument::Parse("<battle_pass/>");
  Pass().Save(again.Node().SelectFirstNode("battle_pass"));
  // Saving writes the merged result in the packed form, with a bar after the last entry as well.
  // The point taken from the older record is now part of it.
  EXPECT_EQ(again.Node().SelectFirstNode("battle_pass").SelectFirstNode("collected_states").GetAttrValue("data", ""),
            "0,1|2,3|3,5|");
  // The older elements are not written again, so a profile is converted by its first save.
  EXPECT_FALSE(again.Node().SelectFirstNode("battle_pass").SelectFirstNode("collected_rewards"));

  // Loading an empty record must replace the state, not add to it. The flags and collected rewards
  // of the earlier load would otherwise leak into this one. The end window counts as shown by
  // default, so a profile without a pass asks for none.
  Pass().Load(XmlDocument::Parse("<battle_pass/>").Node().SelectFirstNode("battle_pass"));
  EXPECT_TRUE(Pass().SavedState().EndWindowShown);
  EXPECT_TRUE(Pass().SavedState().CollectedRewardStates.empty());

  // A start written as a date, with or without its time of day, reads as that moment.
  const struct {
    const char* Text;
    DateTime Start;
  } starts[] = {{"1798934400", DateTime(2027, 1, 3)},
                {"2027-01-03 10-00", DateTime(2027, 1, 3, 10)},
                {"2027-01-03", DateTime(2027, 1, 3)}};
  // The length stays the same in all three cases, 3,600,000 milliseconds or one hour, so only the
  // way the start is written differs.
  for (const auto& c : starts) {
    Pass().Load(XmlDocument::Parse(Format(R"(<battle_pass><event_progress_info name="Pass" start_time="{0}"
        delta_time="3600000"/></battle_pass>)",
                                          c.Text))
                    .Node()
                    .SelectFirstNode("battle_pass"));
    EXPECT_EQ(Pass().SavedState().Progress.Timer.StartTime, c.Start) << c.Text;
    EXPECT_EQ(Pass().SavedState().Progress.Timer.DeltaTime.Span, TimeSpan::FromHours(1)) << c.Text;
  }
}

// Every field is read back from its own name and written under it again, in the order older builds read.
TEST_F(BattlePassTest, SavesEveryFieldUnderItsNameAndReadsItBack) {
  Start();
  // The values are picked to differ from what an empty record gives, such as false for the end
  // window, so a field that is not read shows up. The states are listed as 1 and then 0 to show
  // that their order survives too.
  const std::string saved =
      R"(<battle_pass ready_to_finish_event="Pass" end_window_shown="false" premium_window_shown="true">)"
      R"(<collected_states data="1,5|0,3|"/>)"
      R"(<event_progress_info name="Pass" premium_active="true" start_window_shown="true" progress_changed="true" )"
      R"(progress="25" vehicle_point_index="1" first_shown="false" isFirstShowMainPopup="false" )"
      R"(start_time="1798970400" delta_time="259200000"/>)"
      R"(<completed_events name="Old" value="true"/><completed_events name="Older" value="false"/>)"
      R"(<uncollected_rewards real="4"/></battle_pass>)";
  Pass().Load(XmlDocument::Parse(saved).Node().SelectFirstNode("battle_pass"));
  const auto& state = Pass().SavedState();
  const auto& progress = state.Progress;
  EXPECT_EQ(progress.Name, "Pass");
  EXPECT_TRUE(progress.IsPremiumActive);
  EXPECT_TRUE(progress.StartWindowShown);
  EXPECT_TRUE(progress.ProgressChanged);
  EXPECT_EQ(progress.Progress, 25);
  EXPECT_EQ(progress.VehiclePointIndex, 1);
  EXPECT_FALSE(progress.FirstShown);
  EXPECT_FALSE(progress.IsFirstShowMainPopup);
  // 1798970400 seconds are January 3 at 10:00, ten hours after the 1798934400 that stands for that
  // day's midnight.
  EXPECT_EQ(progress.Timer.StartTime, DateTime(2027, 1, 3, 10));
  EXPECT_EQ(progress.Timer.DeltaTime.Span, TimeSpan::FromHours(72));
  EXPECT_EQ(state.CollectedRewardStates, (OrderedMap<int, int>{{1, 5}, {0, 3}}));
  EXPECT_EQ(state.CompletedEvents, (OrderedMap<std::string, bool>{{"Old", true}, {"Older", false}}));
  ASSERT_EQ(state.UncollectedRewards.size(), 1u);
  EXPECT_EQ(state.UncollectedRewards[0].Price.Real, 4);
  EXPECT_EQ(state.ReadyToFinishEventName, "Pass");
  EXPECT_FALSE(state.EndWindowShown);
  // The attribute is called premium_window_shown while the field is PremiumAnimationShown.
  // Renaming either one must leave the saved name as it is, or existing profiles lose the flag.
  EXPECT_TRUE(state.PremiumAnimationShown);

  XmlDocument again = XmlDocument::Parse("<battle_pass/>");
  Pass().Save(again.Node().SelectFirstNode("battle_pass"));
  // Comparing the whole text also checks the order of attributes and elements, which field checks
  // cannot see. The expected text is parsed and written by the same code, so spacing and quoting
  // cannot cause a difference.
  EXPECT_EQ(again.Node().SelectFirstNode("battle_pass").OuterXml(), XmlDocument::Parse(saved).OuterXml());
}

// A spend that carries points must not hand them to the pass as if they were earned.
TEST_F(BattlePassTest, OnlyAnAddedPriceMovesThePass) {
  Start();
  // The price carries gold as well as points, so adding it first also provides the gold that the
  // spend below takes away.
  const PriceInfo price{.CityName = "Paris", .Gold = 1, .BattlePassPoints = 7};
  Controller_Balance::Instance()->AddBalance(price, "test");
  EXPECT_EQ(Pass().GetCurrentProgress(), 7);
  Controller_Balance::Instance()->SubBalance(price, "test");
  EXPECT_EQ(Pass().GetCurrentProgress(), 7);
}

TEST_F(BattlePassTest, PointsReachTheirTargetsAndOnlyNewPointsAnnounceThemselves) {
  Start();
  std::vector<int> reached;
  const ListenerToken token =
      EventManager::Subscribe<BattlePass_ReachPoint>(this, [&](const auto& e) { reached.push_back(e.Index); });
  FakeAnalytics& analytics = FakeAnalytics::Install();

  // 8 points stay below the first target of 10, so no point is reached and no popup is due.
  Earn(8);
  EXPECT_FALSE(Pass().IsForcePopupDue());
  // 8 + 5 = 13 crosses the target of 10. Point 0 is reached, point 1 lies ahead and the level
  // reads 2, as levels count from one and points from zero.
  Earn(5);
  EXPECT_EQ(Pass().GetCurrentProgress(), 13);
  EXPECT_EQ(reached, std::vector{0});
  EXPECT_TRUE(Pass().IsForcePopupDue());
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "pass_progress"));
  EXPECT_EQ(Pass().GetNextRewardPointIndex(), 1);
  EXPECT_EQ(Pass().CurEventLevel(), 2);
  EXPECT_EQ(Pass().TargetVehiclePointIndex(), 0);
  // The road fills behind the next point, three tenths of the way from 10 to 20, and not beyond.
  EXPECT_FLOAT_EQ(Pass().GetPointFillAmount(0), 1);
  EXPECT_NEAR(Pass().GetPointFillAmount(1), 0.3f, 1e-5);
  EXPECT_FLOAT_EQ(Pass().GetPointFillAmount(2), 0);

  Pass().ClearForcePopup();
  // 13 + 20 = 33 crosses both 20 and 30 at once. One event is sent for the whole addition, not one
  // for each point crossed.
  Earn(20);
  EXPECT_EQ(reached, (std::vector{0, -1})) << "past the last point no point is left ahead";
  EXPECT_TRUE(Pass().IsLastPointReached());
  // With no point ahead the next index stays on the last one, 2, so code that looks up the next
  // point by it still finds an entry.
  EXPECT_EQ(Pass().GetNextRewardPointIndex(), 2);
  EXPECT_EQ(Pass().TargetVehiclePointIndex(), 2);
  EXPECT_FLOAT_EQ(Pass().GetPointFillAmount(2), 1) << "the last road stays full past its target";

  // Every later coin passes through the balance with no points, and later points reach nothing new.
  Pass().ClearForcePopup();
  // The result is thrown away to empty the log. The check below would otherwise find the
  // pass_progress of the earlier points.
  analytics.Take();
  GiveGold(50);
  Earn(10);
  EXPECT_EQ(reached.size(), 2u);
  EXPECT_FALSE(Pass().IsForcePopupDue());
  EXPECT_FALSE(Strings::Contains(analytics.Take(), "pass_progress"));
  EventManager::Unsubscribe<BattlePass_ReachPoint>(token);
}

TEST_F(BattlePassTest, AFinishedLevelDropsItsPointsOnItsFirstWinAlone) {
  Start();
  const SubLevelId tier{{"Paris", 0, 0}, 0};
  // The level is lost, won and won again. Only the middle round may pay, which makes 10 points and
  // not 20 or 30.
  for (const bool win : {false, true, true}) {
    Controller_Level::Instance()->SetDebugCurSubLevelId(tier);
    Controller_Level::Instance()->FinishLevel(win, false, false, nullptr);
  }
  EXPECT_EQ(Pass().GetCurrentProgress(), 10);

  // The win window's collect shows the points of the tier played: only the first tier drops any here.
  for (const auto& [index, points] : {std::pair{0, 10}, std::pair{1, 0}}) {
    // The level played is set again for each tier, because the points shown follow the current
    // tier while the call itself receives only the level.
    Controller_Level::Instance()->SetDebugCurSubLevelId({tier.LevelId(), index});
    const RewardInfo shown = Helper_Collect::CreateRewardInfo(tier.LevelId(), {.HasBattlePassPoints = true});
    EXPECT_EQ(shown.Price.BattlePassPoints, points) << index;
  }
}

TEST_F(BattlePassTest, ALevelWinDropsItsPointsOnlyWhileThePassRuns) {
  Start();
  RewardInfo reward;
  // Index 0 stands for the first tier and resolves to FinishLinearLevelTier1, which drops 10 in
  // this config.
  Pass().LinearLevelsCombine(reward, 0, false);
  EXPECT_EQ(reward.Price.BattlePassPoints, 10);

  // The step's own member, and nothing for a step without one.
  const struct {
    ScoringEventType Type;
    int Index;
    int Points;
  } drops[] = {{ScoringEventType::FoodCourt, 1, 15},
               {ScoringEventType::FoodCourt, 0, 0},
               {ScoringEventType::FoodCourt, -1, 0},
               {ScoringEventType::FinishLinearLevelTier, 1, 0}};
  for (const auto& drop : drops) {
    RewardInfo step;
    // The index counts from zero while the member names count from one, so FoodCourt with index 1
    // finds the 15 of FoodCourt2. Index 0 leads to a member this config has no row for, and -1
    // names no step at all; both leave the reward at 0.
    Pass().CombineWith(step, drop.Type, drop.Index);
    EXPECT_EQ(step.Price.BattlePassPoints, drop.Points) << EnumName(drop.Type) << drop.Index;
    // Tokens are reported under the kind the caller named, not the step's member.
    if (drop.Points > 0) {
      const auto& reported = Controller_Statistics::Instance()->LastEvent();
      EXPECT_EQ(reported.Name, "battle_pass_get_tokens");
      EXPECT_EQ(reported.Details3, EnumName(drop.Type));
    }
  }
  // The first place, the podium, and the rest of the top ten, a rank of 0 or below among them; none past it.
  const std::pair<int, int> places[] = {{1, 9}, {2, 7}, {3, 7}, {9, 4}, {0, 4}, {-1, 4}, {10, 0}, {11, 0}};
  for (const auto& [rank, points] : places) {
    RewardInfo place;
    Pass().TournamentCombine(place, rank);
    EXPECT_EQ(place.Price.BattlePassPoints, points) << rank;
  }
  // The last valid index is 3, for ChefCard4. One past it gives Default instead of running on into
  // whichever member comes next in the enum.
  EXPECT_EQ(Controller_Battle_Pass::GetRelevantEventType(ScoringEventType::ChefCard, 3), ScoringEventType::ChefCard4);
  EXPECT_EQ(Controller_Battle_Pass::GetRelevantEventType(ScoringEventType::ChefCard, 4), ScoringEventType::Default);

  // Combining twice gives the same points.
  Pass().LinearLevelsCombine(reward, 0, false);
  EXPECT_EQ(reward.Price.BattlePassPoints, 10);

  // Points a reward carries already stay where its kind drops nothing, and are reported under that kind.
  RewardInfo carried{.Price = PriceInfo::FromBattlePassPoints("Paris", 7)};
  // Index -1 stands for a kind without steps. This config has no row for DinerFinish, so the 7
  // points carried in must survive and not be overwritten with 0.
  Pass().CombineWith(carried, ScoringEventType::DinerFinish, -1);
  EXPECT_EQ(carried.Price.BattlePassPoints, 7);
  EXPECT_EQ(Controller_Statistics::Instance()->LastEvent().Details3, "DinerFinish");
}

TEST_F(BattlePassTest, DropNamesAreReadInAnyCaseAndAnUnknownOneIsLoggedAndDropsAsALoginReward) {
  // The inner replacement changes the case of an existing row, and the outer one appends two rows:
  // an unknown name, and a second FoodCourt2 whose 99 points must not win over the first row's 15.
  AddFile("Configs/Events/BattlePassConfig.xml",
          Strings::Replace(Strings::Replace(Config, "\"FoodCourt2\"", "\"foodCOURT2\""), "</drop_types>",
                           "<event_drop name=\"Nonsense\" points=\"3\"/><event_drop name=\"FoodCourt2\" "
                           "points=\"99\"/></drop_types>"));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  ASSERT_FALSE(errors.empty());
  // Every logged error has to name the unknown row, so neither the odd letter case nor the
  // repeated name may be logged.
  for (const std::string& error : errors) EXPECT_TRUE(Strings::Contains(error, "'Nonsense'")) << error;
  ASSERT_TRUE(Pass().GetEventDropInfos());
  // The five rows of the config and the two added ones are all kept. The unknown and the repeated
  // row are not dropped from the list; lookup alone decides which counts.
  EXPECT_EQ(Pass().GetEventDropInfos()->size(), 7u);
  EXPECT_EQ(Pass().GetReward_Battle_Pass(ScoringEventType::FoodCourt2), 15) << "the first of two rows counts";
  // The 3 points of the unknown row turn up under DailyReward, the kind an unreadable name falls
  // back to.
  EXPECT_EQ(Pass().GetReward_Battle_Pass(ScoringEventType::DailyReward), 3);
  EXPECT_EQ(Pass().GetReward_Battle_Pass(ScoringEventType::DailyTask1), 0);
}

TEST_F(BattlePassTest, ClaimingAFreeRewardRecordsItAndPaysIt) {
  Start();
  Earn(10);
  const int before = Spoons();
  // The last argument picks the row, false for free and true for premium. The result is optional,
  // so it is checked before it is used.
  const auto reward = Controller_Battle_Pass::GetRewardByIndex(Pass().GetAllEventRewardPointInfos(), 0, false);
  ASSERT_TRUE(reward);
  Pass().ApplyReward(*reward, 0, false);
  EXPECT_EQ(Spoons(), before + 2);
  EXPECT_TRUE(Pass().IsAlreadyCollected(0, false));
  EXPECT_FALSE(Pass().IsAlreadyCollected(0, true));
  EXPECT_TRUE(Pass().GetUncollectedRewards().empty()) << "the premium row is locked";
  Pass().ApplyPremium();
  ASSERT_EQ(Pass().GetUncollectedRewards().size(), 1u);
  // At 10 points only point 0 is reached. Its free reward is taken, so buying the premium row
  // leaves exactly its golden reward of 5.
  EXPECT_EQ(Pass().GetUncollectedRewards()[0].Price.Real, 5);
}

TEST_F(BattlePassTest, AStepIsCollectedOnceAndAKillAfterAnyWriteOfItsClaimLeavesItPaidOnceOrStillOpen) {
  Start();
  // 25 points reach points 0 and 1, but only point 0 is claimed. The pass still runs after a
  // restart, so point 1 has to stay unpaid and the balance may grow by 2 only.
  Earn(25);
  const int before = Spoons();
  const auto reward = *Controller_Battle_Pass::GetRewardByIndex(Pass().GetAllEventRewardPointInfos(), 0, false);
  // The claim runs once here, and the profile is captured as its writes leave it. More than one
  // state is required below, since a claim that never reached the disk would prove nothing.
  const std::vector<std::string> states = KillStates([&] { EXPECT_TRUE(Pass().ApplyReward(reward, 0, false)); });
  EXPECT_FALSE(Pass().ApplyReward(reward, 0, false)) << "a second tap on the step";
  EXPECT_EQ(Spoons(), before + 2);
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";

  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunFrames(2);
    // The track offers the step again only while it is not collected.
    if (!Pass().IsAlreadyCollected(0, false)) Pass().ApplyReward(reward, 0, false);
    EXPECT_EQ(Spoons(), before + 2) << "after write " << k << " of " << states.size() - 1;
    EXPECT_TRUE(Pass().IsAlreadyCollected(0, false)) << k;
  }
}

TEST_F(BattlePassTest, AnAvatarOrAPackHeldAlreadyIsPaidInSpoons) {
  AddFile("Configs/Events/BattlePassConfig.xml", Config);
  // The pack has to be defined in the campaign, so that it can be obtained below and then counts
  // as held.
  StartCampaign(R"(<custom_ui_packs><item cfg_ver="3" name="winter_lights" hasDecorations="true"
                  main_bundle="content_pack_winter_lights"/></custom_ui_packs>)",
                {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  const AvatarId avatar{"Paris", 1, false};
  Controller_Avatars::Instance()->Open(avatar);
  Controller_Custom_Content::Instance()->ObtainContent("winter_lights");
  std::vector<RewardInfo> rewards{RewardInfo{.Avatar = avatar}, RewardInfo{.ContentItem = "winter_lights"},
                                  RewardInfo{.Avatar = {"Paris", 2, false}},
                                  RewardInfo{.Price = PriceInfo::FromReal(3)}};
  // The list passed in is changed and a list is returned as well, so a caller that still needs the
  // original rewards has to copy them first.
  const std::vector<RewardInfo> paid = Controller_Battle_Pass::SetExistingItems(rewards);
  ASSERT_EQ(paid.size(), 4u);
  EXPECT_EQ(paid[0].Price.Real, Controller_Battle_Pass::BattlePassAvatarGem);
  // The avatar is cleared when spoons take its place. Left in, the reward would hold both the item
  // and its payment.
  EXPECT_TRUE(paid[0].Avatar.IsEmpty());
  EXPECT_EQ(paid[1].Price.Real, Controller_Battle_Pass::BattleCustomGem);
  EXPECT_TRUE(paid[1].ContentItem.empty());
  EXPECT_EQ(paid[2].Avatar, (AvatarId{"Paris", 2, false})) << "one not held yet stays itself";
  EXPECT_EQ(paid[3].Price.Real, 3);
  EXPECT_EQ(rewards[0].Price.Real, Controller_Battle_Pass::BattlePassAvatarGem) << "the list is changed in place too";
}

TEST_F(BattlePassTest, AMapOpeningMarksTheLastPrizeReachedAsAnnouncedOnce) {
  Start();
  EventManager::Fire(Map_Open{});
  EXPECT_FALSE(Pass().IsAlreadyNotified(0, false)) << "nothing earned, nothing to announce";
  // 20 points reach points 0 and 1, yet only the higher one is marked. Point 0 counts as passed
  // over, not as announced.
  Earn(20);
  EventManager::Fire(Map_Open{});
  EXPECT_TRUE(Pass().IsAlreadyNotified(1, false)) << "the last point reached";
  EXPECT_FALSE(Pass().IsAlreadyNotified(0, false));
  EXPECT_FALSE(Pass().IsAlreadyNotified(1, true)) << "the golden row is not held";
  // Bought later, the same point's golden prize is news, but the point was announced in this run already.
  Pass().ApplyPremium();
  EventManager::Fire(Map_Open{});
  EXPECT_FALSE(Pass().IsAlreadyNotified(1, true));
  // 20 + 10 = 30 reaches point 2, which was not announced in this run. The premium row is held by
  // now, so both of its prizes are marked together.
  Earn(10);
  EventManager::Fire(Map_Open{});
  EXPECT_TRUE(Pass().IsAlreadyNotified(2, false));
  EXPECT_TRUE(Pass().IsAlreadyNotified(2, true));
  EXPECT_FALSE(Pass().IsAlreadyCollected(2, false)) << "announcing collects nothing";
}

TEST_F(BattlePassTest, TheGoldenTicketUnlocksThePremiumRowAndIsReportedOnce) {
  Start();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  const auto* ticket = Controller_Purchases::Instance()->GetPurchaseByName(Controller_Battle_Pass::PurchaseName, true);
  ASSERT_TRUE(ticket) << "the shipped purchases sell it";
  int activations = 0;
  const ListenerToken token =
      EventManager::Subscribe<BattlePass_PremiumActivated>(this, [&](const auto&) { ++activations; });
  Earn(25);
  // The purchase is fired as an event carrying the product id, so this covers the pass's own
  // handling of a sale and not only a direct call.
  EventManager::Fire(Purchase_Success{ticket->ProductId});
  EXPECT_EQ(Pass().VehiclePointIndex(), 1) << "the track's vehicle waits at the last point reached, not the start";
  // The shop's bundle reports the same purchase again.
  Pass().ApplyPremium();
  EXPECT_TRUE(Pass().IsPremiumActive());
  EXPECT_EQ(activations, 1);
  const std::string calls = analytics.Take();
  // Splitting at the name gives one piece more than it occurs, so two pieces mean one report.
  EXPECT_EQ(Strings::Split(calls, "buy_passgolden").size(), 2u) << calls;
  EventManager::Unsubscribe<BattlePass_PremiumActivated>(token);
}

TEST_F(BattlePassTest, ATicketBoughtWithNoPassRunningIsNotReported) {
  // The unlock level moves to a city the player has not reached, so the config is loaded while no
  // pass can start.
  AddFile("Configs/Events/BattlePassConfig.xml", Strings::Replace(Config, "(Paris,0,0)", "(Rome,0,1)"));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  FakeAnalytics& analytics = FakeAnalytics::Install();
  const size_t reported = Controller_Statistics::Instance()->RecentEvents().size();
  Pass().ApplyPremium();
  // The purchase is kept although nothing runs. Only the report is left out, which the unchanged
  // number of statistics events shows.
  EXPECT_TRUE(Pass().IsPremiumActive());
  EXPECT_EQ(Controller_Statistics::Instance()->RecentEvents().size(), reported);
  EXPECT_EQ(analytics.Take().find("buy_passgolden"), std::string::npos);
}

TEST_F(BattlePassTest, ConfiguredPassesAreFoundByNameAndByHistory) {
  Start();
  EXPECT_EQ(Pass().FindEventInfoByName("Pass"), Pass().GetEventConfig("Pass"));
  EXPECT_EQ(Pass().FindEventInfoByName("Other"), nullptr);
  EXPECT_EQ(Pass().GetAllEventRewardPointForEvent("Pass").size(), 3u);
  EXPECT_TRUE(Pass().GetAllEventRewardPointForEvent("Other").empty());
  EXPECT_EQ(Pass().FindLastCompletedEventInfo(), nullptr);
  // Ends the pass directly, without skipping the clock. The search by history then finds it, since
  // it needs the name both in the completed list and in the config.
  Pass().OnTimeOver();
  ASSERT_TRUE(Pass().FindLastCompletedEventInfo());
  EXPECT_EQ(Pass().FindLastCompletedEventInfo()->Name, "Pass");
  EXPECT_EQ(Pass().GetTotalRewardPointsCount(), 3) << "an ended pass still shows its points";
}

TEST_F(BattlePassTest, ARewardShowsItsFirstKindInThePassOrder) {
  Start();
  RewardInfo reward{.Price = PriceInfo::FromReal(3)};
  reward.ChestsTickets[ChestName::Bronze] = 2;
  const auto shown = Controller_Battle_Pass::GetBattlePassReward(reward);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->rewardsType().at(0).TypeStr, "Real") << "spoons come before chests";
  // Only the price is cleared, so the chest tickets that were hidden behind the spoons become the
  // first kind that has something to show.
  reward.Price = {};
  EXPECT_EQ(Controller_Battle_Pass::GetBattlePassReward(reward)->rewardsType().at(0).TypeStr, "Chest");
  const auto both = Controller_Battle_Pass::GetBattlePassReward(std::vector{reward, RewardInfo{}});
  // The list version keeps one entry for each reward, empty ones included, so a result can be
  // matched to its reward by index.
  ASSERT_EQ(both.size(), 2u);
  EXPECT_FALSE(both[1]) << "an empty reward shows nothing";
}

TEST_F(BattlePassTest, TheEndGrantsWhatWasLeftOnceAndThePassNeverRunsAgain) {
  Start();
  Earn(25);
  Pass().ApplyReward(*Controller_Battle_Pass::GetRewardByIndex(Pass().GetAllEventRewardPointInfos(), 0, false), 0,
                     false);
  const int before = Spoons();
  bool ended = false;
  const ListenerToken token = EventManager::Subscribe<BattlePass_EndEvent>(this, [&](const auto&) { ended = true; });
  FakeAnalytics& analytics = FakeAnalytics::Install();

  // 48 hours were left, so 49 bring the clock an hour past the end. The pass notices this in an
  // update, so frames have to run afterwards.
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  EXPECT_TRUE(ended);
  EXPECT_FALSE(Strings::Contains(analytics.Take(), "pass_settlement")) << "an end on time is no settlement";
  EXPECT_FALSE(Pass().IsEventActive());
  EXPECT_TRUE(Pass().SavedState().CompletedEvents.Contains("Pass"));
  // Point 1's free reward was left: 3 spoons, granted once and kept for the end popup.
  EXPECT_EQ(Spoons(), before + 3);
  EXPECT_TRUE(Pass().CanEndWindowShow());
  ASSERT_EQ(Pass().GetStateUncollectedRewards().size(), 1u);
  {
    LobbyState& lobby = LobbyState::Registered();
    const auto shopSaleOpen = std::exchange(lobby.ShopSaleOpen, [] { return true; });
    Event_Battle_Pass_End_Window end;
    end.CheckEvent();
    EXPECT_TRUE(end.HaveToShow) << "the end's popup shows what was left";
    lobby.ShopSaleOpen = shopSaleOpen;
  }

  RestartCooking();
  RunFrames(3);
  // After the restart the clock is still past the end and the pass is recorded as completed, so no
  // pass starts and the 3 spoons are not granted again.
  EXPECT_EQ(Pass().CurEventName(), "");
  EXPECT_EQ(Spoons(), before + 3);
  // Taking the rewards empties the list and settles the window, which is why the second call
  // returns nothing. The list survives the restart, so a popup missed before closing the game can
  // still be shown.
  EXPECT_EQ(Pass().TakeEndWindowRewards().size(), 1u);
  EXPECT_FALSE(Pass().CanEndWindowShow());
  EXPECT_TRUE(Pass().TakeEndWindowRewards().empty());
  EventManager::Unsubscribe<BattlePass_EndEvent>(token);
}

// With every reached reward collected the end leaves nothing to show, though its window stays due.
TEST_F(BattlePassTest, AnEndWithEveryRewardCollectedLeavesNothingToShow) {
  Start();
  // 12 points reach point 0 alone, and it is claimed right away, so nothing is left when the time
  // runs out.
  Earn(12);
  Pass().ApplyReward(*Controller_Battle_Pass::GetRewardByIndex(Pass().GetAllEventRewardPointInfos(), 0, false), 0,
                     false);
  const int before = Spoons();
  Skip(TimeSpan::FromHours(49));
  RunFrames(2);
  ASSERT_FALSE(Pass().IsEventActive());
  EXPECT_EQ(Spoons(), before);
  EXPECT_TRUE(Pass().GetStateUncollectedRewards().empty());
  EXPECT_TRUE(Pass().CanEndWindowShow());
  // So the end's popup is not called for, which would show an empty list.
  LobbyState& lobby = LobbyState::Registered();
  const auto shopSaleOpen = std::exchange(lobby.ShopSaleOpen, [] { return true; });
  Event_Battle_Pass_End_Window end;
  end.CheckEvent();
  // The popup needs both a due window and a reward to show. Checking CanEndWindowShow alone would
  // let it open here.
  EXPECT_FALSE(end.HaveToShow);
  lobby.ShopSaleOpen = shopSaleOpen;
}

// Of two passes that run at once the first in the list is taken, and the other once it has ended, while it lasts.
TEST_F(BattlePassTest, OfTwoPassesAtOnceTheFirstRunsAndTheOtherFollowsWhileItLasts) {
  // The second pass runs from January 4 at 08:00 for 72 hours, so to January 7 at 08:00. After the
  // skip of 49 hours it is January 6 at 11:00: the first pass ended an hour ago and the second has
  // 21 hours left.
  AddFile("Configs/Events/BattlePassConfig.xml",
          Strings::Replace(Config, "</root>", R"(<event cfg_ver="2" name="Second" start="2027-01-04 08-00"
            duration="4320" main_bundle="pass_art"><reward_point value="10"><reward_type><reward real="2"/>
            </reward_type><reward_type premium="true"><reward real="5"/></reward_type></reward_point></event></root>)"));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  EXPECT_EQ(Pass().CurEventName(), "Pass");
  // The lesson is finished during the first pass, so that finding it unfinished later proves the
  // new pass has reset it.
  Controller_Tutorial::Instance()->FinishTutorial("BattlePassFirstOpen", true);
  Skip(TimeSpan::FromHours(49));
  RunFrames(3);
  EXPECT_EQ(Pass().CurEventName(), "Second");
  EXPECT_FALSE(Controller_Tutorial::Instance()->IsTutorialFinished("BattlePassFirstOpen"))
      << "a new pass, a new lesson";
  // The loader says so, as the calendar's check would have refused it.
  for (const std::string& error : TakeErrors()) EXPECT_TRUE(Strings::Contains(error, "overlapped")) << error;
}

TEST_F(BattlePassTest, AKillAfterAnyWriteOfThePassesEndLeavesWhatWasLeftPaidOnce) {
  Start();
  Earn(25);
  const int before = Spoons();
  Skip(TimeSpan::FromHours(49));
  // Points 0 and 1 were left: 2 and 3 spoons.
  const std::vector<std::string> states = KillStates([] { RunFrames(2); });
  ASSERT_FALSE(Pass().IsEventActive());
  ASSERT_EQ(Spoons(), before + 5);
  ASSERT_GT(states.size(), 1u) << "the end reached the disk";

  for (size_t k = 0; k < states.size(); ++k) {
    // Depending on the write, the pass may be untouched, half ended or completed. The frames after
    // the restart have to finish whatever is missing and reach the same 5 spoons from all of these
    // states.
    RestartFrom(states[k]);
    RunFrames(3);
    EXPECT_EQ(Spoons(), before + 5) << "after write " << k << " of " << states.size() - 1;
    EXPECT_TRUE(Pass().SavedState().CompletedEvents.Contains("Pass")) << k;
  }
}

TEST_F(BattlePassTest, ItsEventsComeInTheOrderTheViewsRedrawBy) {
  Start();
  std::vector<std::string> heard;
  const ListenerToken added = EventManager::Subscribe<BattlePass_AddProgress>(
      this, [&](const auto& e) { heard.push_back("add " + std::to_string(e.Count)); });
  const ListenerToken reached = EventManager::Subscribe<BattlePass_ReachPoint>(
      this, [&](const auto& e) { heard.push_back("reach " + std::to_string(e.Index)); });
  const ListenerToken collected = EventManager::Subscribe<BattlePass_RewardCollected>(
      this, [&](const auto& e) { heard.push_back("collected " + std::to_string(e.Index)); });
  const ListenerToken ended = EventManager::Subscribe<BattlePass_EndEvent>(
      this, [&](const auto& e) { heard.push_back(e.Win ? "end won" : "end"); });
  const ListenerToken timer =
      EventManager::Subscribe<BattlePass_TimerChange>(this, [&](const auto&) { heard.push_back("timer"); });
  // Returns what was heard and empties the list, so each check covers only the events since the
  // last one.
  const auto take = [&] { return std::exchange(heard, {}); };

  // A spend carries no points and still refreshes the views; one addition past two points announces the higher.
  GiveGold(5);
  Controller_Balance::Instance()->SubBalance(PriceInfo::FromGold("Paris", 5), "test");
  Earn(25);
  EXPECT_EQ(take(), (std::vector<std::string>{"add 0", "add 0", "add 25", "reach 1"}));

  // The end pays each point reached and left by its own index, so a restart midway cannot pay one twice; each
  // grant passes through the balance first, and the ending update tells no time.
  Skip(TimeSpan::FromHours(49));
  RunFrames(1);
  EXPECT_EQ(take(), (std::vector<std::string>{"add 0", "collected 0", "add 0", "collected 1", "end"}));
  RunFrames(2);
  EXPECT_EQ(take(), std::vector<std::string>{}) << "the ended pass does not start again";
  Controller_Balance::Instance()->SubBalance(PriceInfo::FromGold("Paris", 1), "test");
  EXPECT_EQ(take(), std::vector<std::string>{}) << "with no pass running a spend adds nothing";

  EventManager::Unsubscribe<BattlePass_AddProgress>(added);
  EventManager::Unsubscribe<BattlePass_ReachPoint>(reached);
  EventManager::Unsubscribe<BattlePass_RewardCollected>(collected);
  EventManager::Unsubscribe<BattlePass_EndEvent>(ended);
  EventManager::Unsubscribe<BattlePass_TimerChange>(timer);
}

TEST_F(BattlePassTest, APassStartsThenIsTakenUpOnceInTheNextUpdateAndAReachedPointIsCounted) {
  // The listeners are set up before the campaign starts, because the start event falls within its
  // first frames and would be missed later.
  std::vector<std::string> heard;
  const ListenerToken started =
      EventManager::Subscribe<BattlePass_StartEvent>(this, [&](const auto&) { heard.push_back("start"); });
  const ListenerToken active =
      EventManager::Subscribe<BattlePass_Active>(this, [&](const auto&) { heard.push_back("active"); });
  const ListenerToken timer =
      EventManager::Subscribe<BattlePass_TimerChange>(this, [&](const auto&) { heard.push_back("timer"); });
  AddFile("Configs/Events/BattlePassConfig.xml", Config);
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(3);
  // Started and told its time in one update; taken up in the next; from then on only its time.
  ASSERT_GE(heard.size(), 5u);
  EXPECT_EQ(std::vector(heard.begin(), heard.begin() + 4),
            (std::vector<std::string>{"start", "timer", "active", "timer"}));
  EXPECT_TRUE(std::all_of(heard.begin() + 4, heard.end(), [](const std::string& e) { return e == "timer"; }));

  // The step's statistics come from the pass's own receiver of the point reached.
  Earn(10);
  const auto& events = Controller_Statistics::Instance()->RecentEvents();
  EXPECT_EQ(std::ranges::count_if(events, [](const auto& event) { return event.Name == "battle_pass_step_unlock"; }),
            1);
  EventManager::Unsubscribe<BattlePass_StartEvent>(started);
  EventManager::Unsubscribe<BattlePass_Active>(active);
  EventManager::Unsubscribe<BattlePass_TimerChange>(timer);
}

TEST_F(BattlePassTest, TakingAPassUpOpensItsBundle) {
  int takenUp = 0;
  // Subscribed before Start, since the take-up happens within the two frames that Start runs.
  const ListenerToken active = EventManager::Subscribe<BattlePass_Active>(this, [&](const auto&) { ++takenUp; });
  Start();
  EXPECT_EQ(takenUp, 1);
  const auto bundle = Pass().BundleWrapper();
  ASSERT_TRUE(bundle) << "opened at the take-up, before any window asks for it";
  EXPECT_EQ(bundle->BundleName(), "pass_art");
  EventManager::Unsubscribe<BattlePass_Active>(active);
}

TEST_F(BattlePassTest, APassWithoutABundleRunsButIsNeitherTakenUpNorTimed) {
  int takenUp = 0;
  int timed = 0;
  const ListenerToken active = EventManager::Subscribe<BattlePass_Active>(this, [&](const auto&) { ++takenUp; });
  const ListenerToken timer = EventManager::Subscribe<BattlePass_TimerChange>(this, [&](const auto&) { ++timed; });
  // The replaced text includes the space before the attribute, so the element stays well formed
  // and simply names no bundle.
  AddFile("Configs/Events/BattlePassConfig.xml", Strings::Replace(Config, R"( main_bundle="pass_art")", ""));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(5);
  EXPECT_TRUE(Pass().IsEventActive());
  EXPECT_EQ(takenUp, 0);
  // The start tells the time once by itself. The regular updates of the time begin with the
  // take-up, which never comes without a bundle, so five frames still give one event.
  EXPECT_EQ(timed, 1) << "only with the start";
  EXPECT_FALSE(Pass().BundleWrapper());
  EventManager::Unsubscribe<BattlePass_Active>(active);
  EventManager::Unsubscribe<BattlePass_TimerChange>(timer);
}

TEST_F(BattlePassTest, APassWhoseBundleFailsIsTakenUpAndRunsWithoutIt) {
  int takenUp = 0;
  const ListenerToken active = EventManager::Subscribe<BattlePass_Active>(this, [&](const auto&) { ++takenUp; });
  // Only pass_art was registered as a bundle, so this name makes the load fail while the rest of
  // the config stays valid.
  AddFile("Configs/Events/BattlePassConfig.xml", Strings::Replace(Config, "pass_art", "pass_nowhere"));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(10);
  EXPECT_EQ(takenUp, 1);
  // Taking the errors also empties the log. The empty list expected at the end therefore speaks
  // for the second request alone.
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::any_of(errors, [](const std::string& error) {
    return Strings::Contains(error, "Battle pass bundle 'pass_nowhere' failed to load");
  })) << ::testing::PrintToString(errors);
  EXPECT_TRUE(Pass().IsEventActive());
  EXPECT_FALSE(Pass().BundleWrapper());
  Earn(10);
  EXPECT_EQ(Pass().GetCurrentProgress(), 10);
  // Asked once: the windows that ask again find it missing and keep their templates' look.
  Pass().LoadMainBundle();
  RunFrames(10);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{});
  EventManager::Unsubscribe<BattlePass_Active>(active);
}

TEST_F(BattlePassTest, AnEndCutShortFinishesAtTheNextStartWithoutPayingTwice) {
  Start();
  Earn(20);
  Pass().ApplyReward(*Controller_Battle_Pass::GetRewardByIndex(Pass().GetAllEventRewardPointInfos(), 0, false), 0,
                     false);
  const int before = Spoons();
  // As if the game stopped at the end, with the pass marked and its first reward paid.
  XmlDocument saved = XmlDocument::Parse("<battle_pass/>");
  // The live state is saved first, so it already holds the claim of point 0. The mark added
  // afterwards is what tells the next load that an end was under way.
  Pass().Save(saved.Node().SelectFirstNode("battle_pass"));
  saved.Node().SelectFirstNode("battle_pass").AddAttrValue("ready_to_finish_event", "Pass");
  Pass().Load(saved.Node().SelectFirstNode("battle_pass"));
  // Load only reads the record. PostLoad has to follow it, as it would at a real start, before
  // frames run and the unfinished end is picked up.
  Pass().PostLoad();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  RunFrames(2);
  // An end completed at a later start is reported as a settlement, unlike one that happens on time
  // while the game runs.
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "pass_settlement"));
  EXPECT_TRUE(Pass().SavedState().CompletedEvents.Contains("Pass"));
  EXPECT_EQ(Spoons(), before + 3) << "only point 1 was left";
  EXPECT_TRUE(Pass().SavedState().ReadyToFinishEventName.empty());
  RunFrames(2);
  EXPECT_EQ(Pass().CurEventName(), "");
}

// A running pass that the config no longer names ends unpaid, and the configured one takes its place.
TEST_F(BattlePassTest, APassGoneFromTheConfigEndsWithoutPaying) {
  Start();
  const int before = Spoons();
  // The saved pass has 40 points, more than any target here, and would last until January 6, so
  // neither missing points nor its time explains the end. Only its missing config does.
  Pass().Load(XmlDocument::Parse(R"(<battle_pass><event_progress_info name="Gone" progress="40"
      start_time="1798934400" delta_time="259200000"/></battle_pass>)")
                  .Node()
                  .SelectFirstNode("battle_pass"));
  Pass().PostLoad();
  FakeAnalytics& analytics = FakeAnalytics::Install();
  RunFrames(1);
  EXPECT_TRUE(Strings::Contains(analytics.Take(), "pass_settlement"));
  // The pass is recorded with false, so it stays in the history without counting as won.
  EXPECT_EQ(Pass().SavedState().CompletedEvents, (OrderedMap<std::string, bool>{{"Gone", false}}));
  EXPECT_TRUE(Pass().GetStateUncollectedRewards().empty());
  RunFrames(2);
  EXPECT_EQ(Pass().CurEventName(), "Pass");
  // The configured pass starts from zero. The 40 points belonged to the one that is gone and must
  // not carry over.
  EXPECT_EQ(Pass().GetCurrentProgress(), 0);
  EXPECT_EQ(Spoons(), before);
}

TEST_F(BattlePassTest, FinishingFromTheButtonRecordsThePass) {
  Start();
  Earn(10);
  bool ended = false;
  const ListenerToken token = EventManager::Subscribe<BattlePass_EndEvent>(this, [&](const auto&) { ended = true; });
  const int before = Spoons();
  // The caller hands in the reward to pay, and the pass then ends in the same call. The balance
  // grows by 2 in total, so the reached point 0, worth 2 as well, is not paid on top.
  Pass().ApplyRewardAndFinishEvent(RewardInfo{.Price = PriceInfo::FromReal(2)});
  EXPECT_EQ(Controller_Statistics::Instance()->RecentEvents().back().Name, "battle_pass_get_reward");
  EXPECT_TRUE(ended);
  EXPECT_EQ(Spoons(), before + 2);
  EXPECT_TRUE(Pass().SavedState().CompletedEvents.Contains("Pass"));
  RunFrames(2);
  EXPECT_EQ(Pass().CurEventName(), "") << "the same pass does not start again";
  EXPECT_EQ(Spoons(), before + 2);

  // The pass has already ended, so another end is refused with a logged error and changes nothing.
  Pass().EndCurrentEvent(false);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"BattlePass: Trying to end an invalid event"});
  EventManager::Unsubscribe<BattlePass_EndEvent>(token);

  // The testers' tool runs an ended pass again, from its own start.
  ASSERT_TRUE(Pass().DebugFindAvailableToStartEventInfo());
  Pass().DebugEventActive();
  EXPECT_EQ(Pass().CurEventName(), "Pass");
  EXPECT_EQ(Pass().GetCurrentProgress(), 0);
  // 48 hours are left, not 72, because the time runs from the configured start and not from the
  // moment the tool is used.
  EXPECT_NEAR(Pass().EventTimer().Span.TotalHours(), 48, 0.01);
}

TEST_F(BattlePassTest, NothingRunsBeforeTheUnlockLevelOrWithTheFeatureOff) {
  // Rome is out of reach for a new player, so the config is valid and the pass is within its
  // dates, but its unlock level is not met.
  AddFile("Configs/Events/BattlePassConfig.xml", Strings::Replace(Config, "(Paris,0,0)", "(Rome,0,1)"));
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  EXPECT_FALSE(Pass().IsEventActive());
  // No pass to end: the time's end is refused and told of, and nothing hears of an end.
  int ends = 0;
  const ListenerToken token =
      EventManager::Subscribe<BattlePass_EndEvent>(&Pass(), [&](const BattlePass_EndEvent&) { ++ends; });
  Pass().OnTimeOver();
  EventManager::Unsubscribe<BattlePass_EndEvent>(token);
  EXPECT_EQ(ends, 0);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::find(errors, "BattlePass: Trying to end an invalid event") != errors.end())
      << ::testing::PrintToString(errors);
  EXPECT_EQ(Pass().CurEventName(), "");
  // Without a pass the level is -1, so it cannot be taken for a real level, as those start at 1.
  EXPECT_EQ(Pass().CurEventLevel(), -1);
  EXPECT_EQ(Pass().MainBundle(), "pass_art") << "the golden ticket is still sold, and previews the running pass";
  RewardInfo reward;
  Pass().LinearLevelsCombine(reward, 0, false);
  EXPECT_EQ(reward.Price.BattlePassPoints, 0);
  // Points earned while no pass runs are dropped, not stored up for the next one.
  Earn(10);
  EXPECT_EQ(Pass().GetCurrentProgress(), 0);
}

TEST_F(BattlePassTest, WithoutItsConfigNothingRunsAndTheLossIsLogged) {
  // The text is cut off inside its first tag and cannot be parsed. The file exists, so this is a
  // failed read and not a missing file.
  AddFile("Configs/Events/BattlePassConfig.xml", "<root");
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::find(errors, "BattlePass: Loading embedded config fail!") != errors.end())
      << ::testing::PrintToString(errors);
  EXPECT_FALSE(Pass().IsEventActive());
  // With no config the queries have to answer with plain zeros. The calls below must also work
  // without any drop or reward list behind them.
  EXPECT_EQ(Pass().GetTotalRewardPointsCount(), 0);
  RewardInfo reward;
  Pass().LinearLevelsCombine(reward, 0, false);
  EXPECT_EQ(reward.Price.BattlePassPoints, 0);
  Earn(10);
  EXPECT_EQ(Pass().GetCurrentProgress(), 0);
}

}  // namespace
