#include <gtest/gtest.h>

#include "base/format.h"
#include "base/json.h"
#include "base/strings.h"
#include "cooking/map/cheats.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/messaging/statistics_groups.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "events/battle_pass_events.h"
#include "events/chef_card_events.h"
#include "events/chests_events.h"
#include "events/level_events.h"
#include "events/marathon_events.h"
#include "framework/events/event_manager.h"
#include "support/campaign_test.h"
#include "support/drop_tables.h"
#include "views/ui_view_controller.h"

namespace {

using Marathon::EventState;

/// The clock starts on 2027-01-04 10:00, a day into the first event. Steps of 3, 6 and 10 wins.
constexpr const char* Config = R"xml(<root>
  <common unlock_level="(Paris,0,0)"/>
  <events>
    <event name="Streak" start="2027-01-03 10-00" duration="72">
      <steps>
        <step level_count="3"><reward gold="40" real="2"><booster name="EcoFood" value="1"/></reward></step>
        <step level_count="6" immortality="30"><reward real="5"/></step>
        <step level_count="10"><reward real="9"/></step>
      </steps>
      <lose_reward min_level="2" immortality="15"><reward real="1"/></lose_reward>
    </event>
  </events>
</root>)xml";

class MarathonTest : public CampaignTest {
 protected:
  void Start(const std::string& config = Config) {
    AddFile("Configs/Events/MarathonConfig.xml", config);
    StartCampaign();
    RunFrames(2);
  }
  static Controller_Marathon& Streak() { return *Controller_Marathon::Instance(); }
  /// Ends the target level as the level flow does.
  static void Play(bool win) { Play(Streak().CurLevelId(), win); }
  static void Play(const LevelId& level, bool win) {
    EventManager::Fire(Pre_Level_End{level, win});
    Finish(level, win);
    EventManager::Fire(Level_End{level, win});
  }
  static void WinTimes(int count) {
    for (int i = 0; i < count; ++i) Play(true);
  }
  static int Spoons() { return Controller_Balance::Instance()->GetReal(); }
  /// Until the newest configs come, a running event is left as it was saved.
  static void RefreshConfigs() {
    DownloadNewestConfigs();
    RunFrames(3);
  }
};

// The testers' walk, and their reset, move the run's target on to where the player then stands.
TEST_F(MarathonTest, TheTestersWalkAndResetChooseTheRunsTargetAnew) {
  Start();
  Configs::Current().EnableDebugGUI = true;
  Cheats::SkipTutorialsOnLevelCheat() = false;
  const LevelId first = Streak().CurLevelId();
  ASSERT_TRUE(first.IsExists());
  Cheats::TryCompleteLevel(Paris(1, 0));
  const LevelId later = Streak().CurLevelId();
  EXPECT_TRUE(first.IsLess(later)) << later.ToString();
  Cheats::ResetToStart();
  EXPECT_TRUE(Streak().CurLevelId().IsLess(later)) << Streak().CurLevelId().ToString();
  Configs::Current().EnableDebugGUI = false;
}

TEST_F(MarathonTest, StartsOnATargetLevelAndClimbsItsSteps) {
  int activeChanges = 0;
  std::string told;
  const ListenerToken token = EventManager::Subscribe<Marathon_EventActiveChange>(this, [&](const auto&) {
    ++activeChanges;
    told += "active ";
  });
  const ListenerToken changes = EventManager::Subscribe<Marathon_EventChange>(this, [&told] { told += "state "; });
  Start();
  EventManager::Unsubscribe<Marathon_EventChange>(changes);
  ASSERT_TRUE(Streak().IsEventActive());
  EXPECT_EQ(activeChanges, 1);
  EXPECT_EQ(told, "state active ") << "the state is told before the run is";
  EXPECT_EQ(Streak().CurEventName(), "Streak");
  EXPECT_EQ(Streak().CurCityName(), "Paris");
  ASSERT_TRUE(Streak().CurLevelId().IsExists());
  // The timer runs from the configured start, not from the moment the player met it.
  EXPECT_EQ(Streak().GetCurrentEventEndTime(), DateTime(2027, 1, 6, 10));

  WinTimes(2);
  EXPECT_EQ(Streak().CurProgress(), 2);
  EXPECT_EQ(Streak().CurState(), EventState::Active);
  // The reports carry the run with its dates and goals.
  const JsonValue report =
      (*Controller_Statistics::Instance()->CreateJsonData(StatisticsGroups::Marathon))["servestreak"];
  EXPECT_EQ(report["event"], "Serve_Streak_Streak");
  EXPECT_EQ(report["end_date"], "2027-01-06");
  EXPECT_EQ(report["completed"], "2");
  EXPECT_EQ(report["tier1_goal"], std::to_string(Streak().GetCurEventLevelCountAtStep(0)));
  EXPECT_EQ(report["goal"], std::to_string(Streak().CurMaxLevelCount()));
  EXPECT_EQ(report["start_date"], "2027-01-03");
  EXPECT_EQ(report["tier1_goal"], "3");
  EXPECT_EQ(report["tier2_goal"], "6");
  EXPECT_EQ(report["goal"], "10");
  Play(true);
  EXPECT_EQ(Streak().CurState(), EventState::StepChoose);
  EXPECT_EQ(Streak().CurRewardStep(), 0);
  // Winning on with the choice pending goes on counting.
  Play(true);
  EXPECT_EQ(Streak().CurState(), EventState::Active);
  WinTimes(2);
  EXPECT_EQ(Streak().CurState(), EventState::StepChoose);
  Streak().DoRewardChoice(false);
  WinTimes(4);
  EXPECT_EQ(Streak().CurState(), EventState::FinalReward);
  EventManager::Unsubscribe<Marathon_EventActiveChange>(token);
}

// A taken prize tells the chef card, the chests and the pass of its step, in that order, before the streak's end,
// whose state is told before the end itself. Its time is told on every frame it runs, always as known.
TEST_F(MarathonTest, ATakenPrizeTellsItsStepThenTheStateThenTheEnd) {
  Start();
  std::vector<std::string> heard;
  int ticks = 0;
  bool unavailable = false;
  const ListenerToken chef = EventManager::Subscribe<ChefCardEventStepCompleteReward>(this, [&](const auto& e) {
    heard.push_back(Format("chef {0} {1}", e.RewardLevel, e.Type == ChefCard::ScoringEventType::ServeStreak));
  });
  const ListenerToken chests = EventManager::Subscribe<ChestsTicketEventCompleteReward>(this, [&](const auto& e) {
    heard.push_back(Format("chests {0} {1}", e.RewardLevel, e.Type == Chests::ScoringEventType::ServeStreak));
  });
  const ListenerToken pass = EventManager::Subscribe<BattlePassEventCompleteReward>(this, [&](const auto& e) {
    heard.push_back(Format("pass {0} {1}", e.RewardLevel, e.Type == BattlePass::ScoringEventType::ServeStreak));
  });
  const ListenerToken change =
      EventManager::Subscribe<Marathon_EventChange>(this, [&](const auto&) { heard.push_back("change"); });
  const ListenerToken active =
      EventManager::Subscribe<Marathon_EventActiveChange>(this, [&](const auto&) { heard.push_back("active"); });
  const ListenerToken timer = EventManager::Subscribe<Marathon_TimerChange>(this, [&](const auto& e) {
    ++ticks;
    unavailable = unavailable || !e.IsAvailable;
  });

  RunFrames(5);
  EXPECT_EQ(ticks, 5) << "once a frame";
  WinTimes(3);
  ASSERT_EQ(Streak().CurState(), EventState::StepChoose);
  Streak().DoRewardChoice(true);
  heard.clear();
  Streak().CompleteEventWithReward();
  EXPECT_EQ(heard, (std::vector<std::string>{"chef 0 True", "chests 0 True", "pass 0 True", "change", "active"}));
  EXPECT_FALSE(unavailable);
  ticks = 0;
  RunFrames(3);
  EXPECT_EQ(ticks, 0) << "an ended streak has no time to tell";

  EventManager::Unsubscribe<ChefCardEventStepCompleteReward>(chef);
  EventManager::Unsubscribe<ChestsTicketEventCompleteReward>(chests);
  EventManager::Unsubscribe<BattlePassEventCompleteReward>(pass);
  EventManager::Unsubscribe<Marathon_EventChange>(change);
  EventManager::Unsubscribe<Marathon_EventActiveChange>(active);
  EventManager::Unsubscribe<Marathon_TimerChange>(timer);
  TakeErrors();
}

// The map's widgets and the window queue redraw on each notice: a win below a step records the player's part, which
// is told every time, and leaves the state as it was, which is not told again.
TEST_F(MarathonTest, AWinBelowAStepTellsThePlayersPartAloneEachTime) {
  Start();
  int changes = 0;
  const ListenerToken heard = EventManager::Subscribe<Marathon_EventChange>(this, [&changes] { ++changes; });
  Play(true);
  EXPECT_EQ(changes, 1);
  Play(true);
  EXPECT_EQ(changes, 2) << "a player who takes part already is told again";
  EventManager::Unsubscribe<Marathon_EventChange>(heard);
}

TEST_F(MarathonTest, OnlyTheTargetCountsAndALossBreaksTheStreak) {
  Start();
  const LevelId target = Streak().CurLevelId();
  const LevelId other = target == Paris(0, 0) ? Paris(0, 1) : Paris(0, 0);
  Play(other, true);
  Play(other, false);
  EXPECT_EQ(Streak().CurProgress(), 0);
  Play(target, false);
  EXPECT_EQ(Streak().CurState(), EventState::Active);  // nothing to break at 0

  WinTimes(2);
  Play(false);
  EXPECT_EQ(Streak().CurProgress(), 0);
  EXPECT_EQ(Streak().CurState(), EventState::StreakBreak);
  Streak().ApplyStreakBreakAppear();
  EXPECT_EQ(Streak().CurState(), EventState::Active);

  // A break answered by winning the replayed level at once is not shown.
  Play(true);
  const LevelId lost = Streak().CurLevelId();
  Play(false);
  EventManager::Fire(Replay_InstantReplay{lost});
  Play(lost, true);
  EXPECT_EQ(Streak().CurState(), EventState::Active);
  EXPECT_EQ(Streak().CurProgress(), 1);
}

// Only the replay of the level the streak broke on brings it back: another level replayed at once changes no target.
TEST_F(MarathonTest, AnInstantReplayOfAnotherLevelLeavesTheBrokenStreakAndItsTarget) {
  Start();
  WinTimes(2);
  const LevelId lost = Streak().CurLevelId();
  const LevelId other = lost == Paris(0, 0) ? Paris(0, 1) : Paris(0, 0);
  Play(false);
  ASSERT_EQ(Streak().CurState(), EventState::StreakBreak);
  EventManager::Fire(Replay_InstantReplay{other});
  Play(other, true);
  EXPECT_EQ(Streak().CurLevelId(), lost);
  EXPECT_EQ(Streak().CurState(), EventState::StreakBreak);
  EXPECT_EQ(Streak().CurProgress(), 0);
}

TEST_F(MarathonTest, APrizeShowsTheWinsMarkOnlyBesideAPriceWhileTheEventRuns) {
  Start();
  ASSERT_TRUE(Streak().IsEventActive());
  namespace Prize = Setup_Event_PrizeRewards;
  EXPECT_FALSE(Prize::Reward_Marathon({.MarathonTarget = true}).IsEnabled()) << "a bare mark has nothing beside it";
  const IRewardComponent shown =
      Prize::Reward_Marathon({.Price = PriceInfo::FromGold("Paris", 10), .MarathonTarget = true});
  EXPECT_TRUE(shown.IsEnabled());
  EXPECT_EQ(shown.rewardsType().at(0).Count, 1);

  // In a prize, beside the spoons' own slot, the mark takes the last free one.
  const auto prize = Spawn(R"(<Object><Setup_Event_Prize RewardSets="@Set"/>
      <Object name="Set"><Object name="SlotA" use="cooking/rewards/slot"/>
        <Object name="SlotReal" use="cooking/rewards/slot"/><Object name="SlotC" use="cooking/rewards/slot"/></Object>
    </Object>)")
                         ->GetComponent<Setup_Event_Prize>();
  prize->InitStringFormats("{0}", "+{0}", "x{0}", "");
  std::vector<std::string> taken;
  for (const Ref<RewardItem>& slot : prize->TryInit({.Price = PriceInfo::FromReal(1), .MarathonTarget = true}, 0))
    if (slot->IsSetup()) taken.push_back(slot->Name());
  EXPECT_EQ(taken, (std::vector<std::string>{"SlotReal", "SlotC"}));
  TakeErrors();
}

// Each step's prize carries the pass points of that step alone.
TEST_F(MarathonTest, AStepsPrizeCarriesThePassPointsOfItsStep) {
  AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="ServeStreak2" points="8"/>)"));
  AddFile("Configs/Events/MarathonConfig.xml", Config);
  StartCampaign({}, {}, "cfg_ver='7' battle_pass='true'");
  RunFrames(2);
  ASSERT_TRUE(Controller_Battle_Pass::Instance()->IsEventActive());
  EXPECT_EQ(Streak().GetReward("Streak", 0)->Price.BattlePassPoints, 0);
  EXPECT_EQ(Streak().GetReward("Streak", 1)->Price.BattlePassPoints, 8);
  EXPECT_EQ(Streak().GetReward("Streak", 2)->Price.BattlePassPoints, 0);
}

// A step's prize shows the card's ingredients of its own step, counted from one in the tables, and grants them.
TEST_F(MarathonTest, AStepsPrizeShowsAndGrantsTheIngredientsOfItsStep) {
  AddFile(DropTables::ChefCardPath, DropTables::ChefCard(DropTables::ChefCardSteps("ServeStreak")));
  Start();
  RefreshConfigs();
  Controller_Chef_Card& chef = *Controller_Chef_Card::Instance();
  ASSERT_TRUE(chef.IsCardActive());
  EXPECT_EQ(Streak().GetReward("Streak", 0)->Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 1}}));
  EXPECT_EQ(Streak().GetReward("Streak", 1)->Reward_Chef_Cards, (OrderedMap<std::string, int>{{"Leek", 5}}));
  WinTimes(3);
  Streak().DoRewardChoice(true);
  Streak().CompleteEventWithReward();
  EXPECT_EQ(chef.GetIngredientCount("Leek"), 1);
}

TEST_F(MarathonTest, TheChosenRewardIsGrantedWholeWithItsCoinsInThePlayersCity) {
  Start();
  WinTimes(3);
  Streak().DoRewardChoice(true);
  // The choice outlives a restart, even once the event's time is over.
  RestartCooking(TimeSpan::FromDays(3));
  RunFrames(3);
  ASSERT_EQ(Streak().CurState(), EventState::FinalReward);
  // And once the newest configs have come and the saved event is checked against them.
  RefreshConfigs();
  ASSERT_EQ(Streak().CurState(), EventState::FinalReward);

  const int spoons = Spoons();
  const int gold = Controller_Balance::Instance()->GetGold("Paris");
  const int eco = Controller_Boosters::Instance()->GetBoosterCount(BoosterName::EcoFood);
  Streak().CompleteEventWithReward();
  EXPECT_EQ(Spoons(), spoons + 2);
  EXPECT_EQ(Controller_Balance::Instance()->GetGold("Paris"), gold + 40);
  EXPECT_EQ(Controller_Boosters::Instance()->GetBoosterCount(BoosterName::EcoFood), eco + 1);
  EXPECT_EQ(Streak().SavedState().CompletedEvents.At("Streak"), "FinalReward");
  EXPECT_FALSE(Streak().IsEventActive());
}

// A step's unlimited lives come once, in the prize's booster list.
TEST_F(MarathonTest, AStepsUnlimitedLivesAreGrantedOnce) {
  Start();
  WinTimes(6);
  ASSERT_EQ(Streak().CurState(), EventState::StepChoose);
  Streak().DoRewardChoice(true);
  Streak().CompleteEventWithReward();
  const auto& immortality = *Controller_Immortality::Instance();
  EXPECT_TRUE(immortality.IsImmortal());
  EXPECT_NEAR(immortality.ImmortalTimer().Span.TotalMinutes(), 30, 0.1);
}

// A last step of no wins can never be reached by winning.
TEST_F(MarathonTest, ALastStepOfNoWinsIsNeverReached) {
  Start(Strings::Replace(Config, "level_count=\"10\"", "level_count=\"0\""));
  WinTimes(4);
  EXPECT_EQ(Streak().CurState(), EventState::Active);
}

TEST_F(MarathonTest, TimeOverPaysOnlyTheLastStepOrTheConsolation) {
  Start();
  WinTimes(3);  // a pending choice at step 3 of 3, 6, 10 is not paid
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  EXPECT_EQ(Streak().CurState(), EventState::ConsolationReward);
  const int spoons = Spoons();
  Streak().CompleteEventWithConsolationReward();
  Streak().CompleteEventWithConsolationReward();
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_EQ(Streak().SavedState().CompletedEvents.At("Streak"), "ConsolationReward");
}

// The consolation's minimum counts as reached when the streak stands exactly on it.
TEST_F(MarathonTest, AStreakOnTheConsolationMinimumEarnsItAtTimeOver) {
  Start();
  WinTimes(2);
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  EXPECT_EQ(Streak().CurState(), EventState::ConsolationReward);
}

TEST_F(MarathonTest, WithoutTheConsolationMinimumTimeOverEndsWithNothing) {
  Start(Strings::Replace(Config, "min_level=\"2\"", "min_level=\"0\""));
  WinTimes(3);
  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  EXPECT_FALSE(Streak().IsEventActive());
  EXPECT_EQ(Streak().SavedState().CompletedEvents.At("Streak"), "LoseByTime");
  // An ended event never runs again.
  RestartCooking();
  RunFrames(2);
  EXPECT_FALSE(Streak().IsEventActive());
}

// A streak broken after a step climbs back to that step's choice again.
TEST_F(MarathonTest, AStreakBrokenAfterAStepOffersItsChoiceAgainOnTheWayBack) {
  Start();
  WinTimes(3);
  ASSERT_EQ(Streak().CurState(), EventState::StepChoose);
  Streak().DoRewardChoice(false);
  Play(false);
  ASSERT_EQ(Streak().CurState(), EventState::StreakBreak);
  Streak().ApplyStreakBreakAppear();
  WinTimes(3);
  EXPECT_EQ(Streak().CurState(), EventState::StepChoose);
}

// The event follows the player into a town newly reached: the next target is chosen there.
TEST_F(MarathonTest, TheTargetFollowsThePlayerIntoANewTown) {
  Start();
  ASSERT_EQ(Streak().CurCityName(), "Paris");
  Complete({"Paris", 0});
  Complete({"Paris", 1});
  Campaign().SetFirstCityCompleted(true);
  ASSERT_EQ(Controller_Progress::Instance()->UnlockedMaxLevelId().RegionId().CityName(), "Rome");
  Play(true);
  EXPECT_EQ(Streak().CurCityName(), "Rome");
  EXPECT_EQ(Streak().CurLevelId().RegionId().CityName(), "Rome");
  EXPECT_EQ(Streak().CurProgress(), 1);
  TakeErrors();
}

// A player who has won every tier of every level, with none up for replay, leaves the event no level to aim at: the
// failure is logged and the streak goes on against the target it had.
TEST_F(MarathonTest, WithNoLevelLeftToAimAtTheTargetStaysAndTheFailureIsLogged) {
  Start();
  const LevelId target = Streak().CurLevelId();
  ASSERT_TRUE(target.IsExists());
  for (const char* city : {"Paris", "Rome"}) {
    for (const RegionInfo& region : Cities().GetCityByName(city)->Regions)
      for (const LevelInfo& level : region.Levels) Win(level.Id, 3);
  }
  ASSERT_TRUE(TakeErrors().empty());
  Play(true);
  EXPECT_EQ(TakeErrors(), std::vector<std::string>{"Maraphon: Controller_Marathon: Level is incorrect"});
  EXPECT_EQ(Streak().CurProgress(), 1);
  EXPECT_EQ(ToText(Streak().CurLevelId()), ToText(target));
  EXPECT_TRUE(Streak().IsLevelCorrect(target));
}

// Time that ran out while the game was closed is found at the next start: a streak on the consolation's minimum
// waits for its consolation, whatever the newest configs say, and is paid once.
TEST_F(MarathonTest, TimeThatRanOutWhileClosedLeavesTheConsolationDue) {
  Start();
  WinTimes(2);
  RestartCooking(TimeSpan::FromDays(3));
  RunFrames(3);
  EXPECT_EQ(Streak().CurState(), EventState::ConsolationReward);
  RefreshConfigs();
  EXPECT_EQ(Streak().CurState(), EventState::ConsolationReward);
  const int spoons = Spoons();
  Streak().CompleteEventWithConsolationReward();
  EXPECT_EQ(Spoons(), spoons + 1);
  EXPECT_EQ(Streak().SavedState().CompletedEvents.At("Streak"), "ConsolationReward");
}

// An event starts once its window opens, and only for a player past the unlock level or one who has met it before.
TEST_F(MarathonTest, AnEventStartsAsItsWindowOpens) {
  Start(Strings::Replace(Config, "start=\"2027-01-03 10-00\"", "start=\"2027-01-04 11-00\""));
  EXPECT_FALSE(Streak().IsEventActive());
  Skip(TimeSpan::FromMinutes(61));
  RunFrames(2);
  EXPECT_TRUE(Streak().IsEventActive());
}

class MarathonLockedTest : public MarathonTest {
 protected:
  void Open(bool everAppeared) {
    AddFile("Configs/Events/MarathonConfig.xml",
            Strings::Replace(Config, "unlock_level=\"(Paris,0,0)\"", "unlock_level=\"(Paris,1,1)\""));
    SetCampaignDefs({});
    StartCooking(everAppeared ? R"({"CookSaveData": "<root><marathon ever_appeared='true'/></root>"})" : "{}");
    RunFrames(2);
  }
};

TEST_F(MarathonLockedTest, APlayerShortOfTheUnlockLevelMeetsNoEvent) {
  Open(false);
  EXPECT_FALSE(Streak().IsEventsUnlocked());
  EXPECT_FALSE(Streak().IsEventActive());
}

TEST_F(MarathonLockedTest, APlayerWhoMetTheEventBeforeMeetsItWhateverTheirLevel) {
  Open(true);
  EXPECT_TRUE(Streak().IsEventActive());
}

// The testers' fresh run starts the open event again from nothing; with none open, it brings the events outside
// their windows to now, forgets that they ran, and starts the last of them.
TEST_F(MarathonTest, ATestersFreshRunStartsTheOpenEventAgainOrBringsTheOthersToNow) {
  Start();
  WinTimes(2);
  Streak().SetNewMarathon();
  EXPECT_EQ(Streak().CurEventName(), "Streak");
  EXPECT_EQ(Streak().CurProgress(), 0);
  EXPECT_EQ(Streak().CurState(), EventState::Active);

  Skip(TimeSpan::FromDays(3));
  RunFrames(2);
  ASSERT_FALSE(Streak().IsEventActive());
  ASSERT_TRUE(Streak().SavedState().CompletedEvents.Contains("Streak"));
  Streak().SetNewMarathon();
  EXPECT_TRUE(Streak().IsEventActive());
  EXPECT_EQ(Streak().CurEventName(), "Streak");
  EXPECT_FALSE(Streak().SavedState().CompletedEvents.Contains("Streak"));
  EXPECT_NEAR((Streak().GetCurrentEventEndTime() - TimedEvents::Now()).TotalHours(), 72, 0.1);
  RunFrames(2);
  EXPECT_TRUE(Streak().IsEventActive()) << "and it runs on";
}

// The notices count to the running event's start and length, and once it is over to those of the next one to come.
TEST_F(MarathonTest, TheNearestEventIsTheRunningOneThenTheNextToCome) {
  std::string config = Config;
  config.insert(config.find("</events>"),
                R"(<event name="Later" start="2027-01-20 10-00" duration="24"><steps><step level_count="3">
                   <reward real="1"/></step></steps></event>
                   <event name="Soon" start="2027-01-12 10-00" duration="48"><steps><step level_count="3">
                   <reward real="1"/></step></steps></event>)");
  Start(config);
  ASSERT_TRUE(Streak().IsEventActive());
  EXPECT_NEAR(Streak().GetNearestStartTimeSpan().TotalHours(), -24, 0.1) << "it began a day ago";
  EXPECT_NEAR(Streak().GetNearestDuration().TotalHours(), 72, 0.1);
  Streak().CompleteEventWithConsolationReward();
  ASSERT_FALSE(Streak().IsEventActive());
  EXPECT_NEAR(Streak().GetNearestStartTimeSpan().TotalDays(), 8, 0.01) << "the earliest to come, not the first listed";
  EXPECT_NEAR(Streak().GetNearestDuration().TotalHours(), 48, 0.1);
  TakeErrors();
}

TEST_F(MarathonTest, ASavedEventThatLostItsConfigEndsAsInvalid) {
  AddFile("Configs/Events/MarathonConfig.xml", Config);
  SetCampaignDefs({});
  StartCooking(
      R"({"CookSaveData": "<root><marathon ever_appeared='true'><state name='Gone' progress='4' cur_state='Active'/></marathon></root>"})");
  RunFrames(2);
  EXPECT_EQ(Streak().SavedState().CompletedEvents.At("Gone"), "InvalidConfig");
  EXPECT_EQ(Streak().CurEventName(), "Streak");
  EXPECT_EQ(Streak().CurProgress(), 0);
}

// A prize claimed with the streak below the first step pays nothing and ends the run.
TEST_F(MarathonTest, AClaimBelowTheFirstStepEndsTheRunWithoutAPrize) {
  AddFile("Configs/Events/MarathonConfig.xml", Config);
  SetCampaignDefs({});
  StartCooking(
      R"({"CookSaveData": "<root><marathon ever_appeared='true'><state name='Streak' progress='1' cur_state='FinalReward'/></marathon></root>"})");
  RunFrames(2);
  ASSERT_EQ(Streak().CurState(), EventState::FinalReward);
  ASSERT_EQ(Streak().CurRewardStep(), -1);
  const int spoons = Spoons();
  Streak().CompleteEventWithReward();
  EXPECT_EQ(Spoons(), spoons);
  EXPECT_EQ(Streak().SavedState().CompletedEvents.At("Streak"), "FinalReward");
  EXPECT_FALSE(Streak().IsEventActive());
  TakeErrors();
}

// With no events left in the config, a running record is dropped: no history and no news of it.
TEST_F(MarathonTest, AConfigWithoutEventsClearsTheRunningRecordQuietly) {
  AddFile("Configs/Events/MarathonConfig.xml", R"xml(<root><common unlock_level="(Paris,0,0)"/><events/></root>)xml");
  SetCampaignDefs({});
  int activeChanges = 0;
  const ListenerToken token =
      EventManager::Subscribe<Marathon_EventActiveChange>(this, [&](const auto&) { ++activeChanges; });
  StartCooking(
      R"({"CookSaveData": "<root><marathon ever_appeared='true'><state name='Streak' progress='4' cur_state='Active'/></marathon></root>"})");
  RunFrames(2);
  EventManager::Unsubscribe<Marathon_EventActiveChange>(token);
  EXPECT_EQ(Streak().CurEventName(), "");
  EXPECT_EQ(Streak().SavedState().CompletedEvents.size(), 0u);
  EXPECT_EQ(activeChanges, 0);
}

// An unreadable config is logged; the event counts as off, and a running record is dropped without a history entry.
TEST_F(MarathonTest, AnUnreadableConfigIsLoggedAndDropsTheRunningRecord) {
  AddFile("Configs/Events/MarathonConfig.xml", "<root");
  SetCampaignDefs({});
  StartCooking(
      R"({"CookSaveData": "<root><marathon ever_appeared='true'><state name='Streak' progress='4' cur_state='Active'/></marathon></root>"})");
  RunFrames(2);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_TRUE(std::ranges::find(errors, "Maraphon: Loading embedded config fail!") != errors.end())
      << testing::PrintToString(errors);
  EXPECT_FALSE(Streak().IsEventActive());
  EXPECT_EQ(Streak().SavedState().StateFlags.Name, "");
  EXPECT_EQ(Streak().SavedState().CompletedEvents.size(), 0u);
}

// A saved run of an event that is already over is closed at load, and the event does not start again.
TEST_F(MarathonTest, ASavedRunOfAnEndedEventIsClosed) {
  AddFile("Configs/Events/MarathonConfig.xml", Config);
  SetCampaignDefs({});
  StartCooking(
      R"({"CookSaveData": "<root><marathon ever_appeared='true'><completed name='Streak' value='LoseByTime'/><state name='Streak' progress='4' cur_state='Active'/></marathon></root>"})");
  RefreshConfigs();
  EXPECT_FALSE(Streak().IsEventActive());
  EXPECT_EQ(Streak().SavedState().CompletedEvents.At("Streak"), "Active");
}

}  // namespace
