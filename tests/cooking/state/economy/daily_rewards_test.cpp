#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>

#include "base/format.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/economy/controller_balance.h"
#include "cooking/state/economy/controller_daily_rewards.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "events/balance_events.h"
#include "events/chests_events.h"
#include "events/login_reward_events.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"
#include "support/drop_tables.h"
#include "support/profile_writes.h"

namespace {

/// Seven days; the draw has ten different coin prizes, so that two draws are told apart. The first day's fixed prize
/// carries battle-pass points, which only a running pass may keep.
constexpr const char* DailyRewards = R"xml(<daily_rewards min_level="(NewYork,0,0)">
  <cookies><day count="1"/><day count="1"/><day count="2"/><day count="2"/><day count="2"/><day count="3"/><day count="3"/></cookies>
  <reward_groups>
    <reward_group type="Coins">
      <reward count="11"/><reward count="12"/><reward count="13"/><reward count="14"/><reward count="15"/>
      <reward count="16"/><reward count="17"/><reward count="18"/><reward count="19"/><reward count="20"/>
    </reward_group>
  </reward_groups>
  <fixed_rewards><day count="1"><reward real="1" battle_pass_points="5"/></day><day count="7"><reward real="7"/></day></fixed_rewards>
</daily_rewards>)xml";

class DailyRewardsTest : public CookingTest {
 protected:
  // In place of the shipped cycle, which waits past the campaign.
  void SetUp() override { StartWith(DailyRewards); }
  /// Starts the game with `rewards` in place of the shipped daily rewards.
  void StartWith(std::string_view rewards) {
    SetDefsSection("<daily_rewards", "</daily_rewards>", rewards);
    StartCooking();
  }
  static Controller_Daily_Rewards& Daily() { return *Controller_Daily_Rewards::Instance(); }
  static void NextDay(int days = 1) {
    Skip(TimeSpan::FromHours(24.0 * days));
    RunFrames(2);
    Daily().CheckNewReward();
  }
};

TEST_F(DailyRewardsTest, ClaimingEveryDayRunsTheSevenDaysInTurnAndAMissedDayStartsAgain) {
  ASSERT_TRUE(Daily().IsOpened());
  Daily().CheckNewReward();
  std::vector<int> days;
  for (int i = 0; i < 9; ++i) {
    ASSERT_TRUE(Daily().IsAvailableRewards()) << i;
    days.push_back(Daily().LastRewardedDay());
    EXPECT_EQ(static_cast<int>(Daily().Rewards().size()), Daily().GetRewardCountForDays(Daily().LastRewardedDay()));
    Daily().ApplyCombineReward();
    EXPECT_FALSE(Daily().IsAvailableRewards());
    // Claimed, the day stays claimed however often it is checked.
    Daily().CheckNewReward();
    EXPECT_FALSE(Daily().IsAvailableRewards());
    NextDay();
  }
  EXPECT_EQ(days, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 1, 2}));

  NextDay(2);
  EXPECT_EQ(Daily().LastRewardedDay(), 1);
}

TEST_F(DailyRewardsTest, TheDayIsDrawnOnceNotAtEveryCheck) {
  Daily().CheckNewReward();
  Daily().ApplyCombineReward();
  NextDay();
  Daily().ApplyCombineReward();
  NextDay();  // the third day draws two coin prizes
  const std::vector<RewardInfo> drawn = Daily().Rewards();
  ASSERT_EQ(drawn.size(), 2u);
  std::set<int> seen;
  for (int second = 0; second < 120; ++second) {
    Daily().CheckNewReward();
    for (const RewardInfo& reward : Daily().Rewards()) seen.insert(reward.Price.Gold);
  }
  EXPECT_LE(seen.size(), 2u);
  EXPECT_EQ(Daily().Rewards()[0].Price.Gold, drawn[0].Price.Gold);

  // A new day with the prizes still unclaimed keeps the cycle's day and draws again.
  NextDay();
  EXPECT_EQ(Daily().LastRewardedDay(), 3);
  EXPECT_TRUE(Daily().IsAvailableRewards());
}

TEST_F(DailyRewardsTest, TheFirstDayDropsBattlePassPointsFromItsOwnCopyOnly) {
  Daily().CheckNewReward();
  ASSERT_EQ(Daily().Rewards().size(), 1u);
  EXPECT_EQ(Daily().Rewards()[0].Price.Real, 1);
  EXPECT_EQ(Daily().Rewards()[0].Price.BattlePassPoints, 0);
  const auto& fixed = Controller_Defs::Instance()->Defs().DailyRewards->FixedRewards.Days;
  EXPECT_EQ(fixed[0].Reward.Price.BattlePassPoints, 5);
}

class DailyRewardsWithPassTest : public DailyRewardsTest {
 protected:
  void SetUp() override {
    AddFile(DropTables::PassPath, DropTables::Pass(R"(<event_drop name="DailyReward" points="3"/>
      <event_drop name="FinishCity" points="99"/>)"));
    DailyRewardsTest::SetUp();
  }
};

// While a pass runs, the day's prize carries the login's drop in place of the points the day names itself.
TEST_F(DailyRewardsWithPassTest, TheDaysPrizeCarriesTheLoginsPassPoints) {
  ASSERT_TRUE(Controller_Battle_Pass::Instance()->IsEventActive());
  Daily().CheckNewReward();
  const auto combined = Daily().CombineAvailableRewards();
  ASSERT_TRUE(combined);
  EXPECT_EQ(combined->Price.BattlePassPoints, 3);
}

TEST_F(DailyRewardsTest, AKillAfterAnyWriteOfAClaimLeavesTheDayPaidOnceOrNotAtAll) {
  Daily().CheckNewReward();
  const auto& balance = *Controller_Balance::Instance();
  const std::string city = Controller_Progress::Instance()->GetLastCityName();
  const int spoons = balance.GetReal(), gold = balance.GetGold(city);
  const std::vector<std::string> states = KillStates([] { Daily().ApplyCombineReward(); });
  ASSERT_EQ(Controller_Balance::Instance()->GetReal(), spoons + 1);
  ASSERT_GT(states.size(), 1u) << "the claim reached the disk";

  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    // The player opens the gifts again, and takes whatever is still offered.
    Daily().CheckNewReward();
    Daily().ApplyCombineReward();
    const auto& after = *Controller_Balance::Instance();
    EXPECT_EQ(after.GetReal(), spoons + 1) << "after write " << k << " of " << states.size() - 1;
    // One coin prize of 11 to 20; two would be 22 or more. A kill may cost the first draw, never its payment.
    EXPECT_GE(after.GetGold(city), gold + 11) << k;
    EXPECT_LE(after.GetGold(city), gold + 20) << k;
    EXPECT_FALSE(Daily().IsAvailableRewards()) << k;
  }
}

}  // namespace

namespace {

// A clock one day behind the last check is taken for a day already seen: nothing changes and nothing is announced.
TEST_F(DailyRewardsTest, AClockOneDayBehindChangesNothing) {
  Daily().CheckNewReward();
  ASSERT_TRUE(Daily().IsAvailableRewards());
  const int playing = Daily().LastPlayingDay();
  const std::vector<RewardInfo> drawn = Daily().Rewards();
  int told = 0;
  const ListenerToken token = EventManager::Subscribe<DailyReward_HasAvailableReward>(
      this, [&told](const DailyReward_HasAvailableReward&) { ++told; });
  Controller_Time::Instance()->SetTimeCheatOffsetInSeconds(-24 * 3600);
  RunFrames(2);
  Daily().CheckNewReward();
  EventManager::Unsubscribe<DailyReward_HasAvailableReward>(token);
  EXPECT_EQ(told, 0);
  EXPECT_EQ(Daily().LastPlayingDay(), playing);
  EXPECT_EQ(Daily().LastRewardedDay(), 1);
  ASSERT_EQ(Daily().Rewards().size(), drawn.size());
  EXPECT_EQ(Daily().Rewards()[0].Price.Gold, drawn[0].Price.Gold);
}

/// What the daily rewards announce, in order, as "has" for a waiting reward and "applied" for a finished claim.
class DailyRewardNotices {
 public:
  DailyRewardNotices() {
    _tokens = {EventManager::Subscribe<DailyReward_HasAvailableReward>(
                   this, [this](const DailyReward_HasAvailableReward&) { Heard.emplace_back("has"); }),
               EventManager::Subscribe<DailyReward_RewardApplied>(
                   this, [this](const DailyReward_RewardApplied&) { Heard.emplace_back("applied"); }),
               // The grant tells of the balance too; one line stands for a run of them.
               EventManager::Subscribe<UpdateUI_Balance>(this,
                                                         [this](const UpdateUI_Balance&) {
                                                           if (Heard.empty() || Heard.back() != "balance")
                                                             Heard.emplace_back("balance");
                                                         }),
               EventManager::Subscribe<ChestsTicketEventCompleteReward>(
                   this, [this](const ChestsTicketEventCompleteReward& e) {
                     const bool daily = e.RewardLevel == -1 && e.Type == Chests::ScoringEventType::DailyReward;
                     Heard.emplace_back(daily ? "tickets" : "other tickets");
                   })};
  }
  ~DailyRewardNotices() {
    EventManager::Unsubscribe<DailyReward_HasAvailableReward>(_tokens[0]);
    EventManager::Unsubscribe<DailyReward_RewardApplied>(_tokens[1]);
    EventManager::Unsubscribe<UpdateUI_Balance>(_tokens[2]);
    EventManager::Unsubscribe<ChestsTicketEventCompleteReward>(_tokens[3]);
  }
  std::vector<std::string> Take() { return std::exchange(Heard, {}); }

  std::vector<std::string> Heard;

 private:
  std::array<ListenerToken, 4> _tokens;
};

using Heard = std::vector<std::string>;

// Every check tells of a waiting reward again, changed or not; every claim ends by saying none waits, also one with
// nothing to claim, and a claim that pays tells of the balance and the day's tickets first.
TEST_F(DailyRewardsTest, EveryCheckTellsOfAWaitingRewardAndEveryClaimEndsSayingNoneWaits) {
  DailyRewardNotices notices;
  Daily().CheckNewReward();
  Daily().CheckNewReward();
  EXPECT_EQ(notices.Take(), (Heard{"has", "has"}));
  Daily().ApplyCombineReward();
  EXPECT_EQ(notices.Take(), (Heard{"balance", "tickets", "applied"}));
  Daily().ApplyCombineReward();
  Daily().CheckNewReward();
  EXPECT_EQ(notices.Take(), (Heard{"applied"}));
}

/// The daily rewards open at a level the new player has not reached.
class DailyRewardsShutTest : public DailyRewardsTest {
 protected:
  void SetUp() override {
    std::string later = DailyRewards;
    StartWith(later.replace(later.find("(NewYork,0,0)"), 13, "(NewYork,0,9)"));
  }
};

// Before the level that opens them, a check neither draws a reward nor tells of one.
TEST_F(DailyRewardsShutTest, BeforeTheirLevelACheckDrawsAndTellsNothing) {
  ASSERT_FALSE(Daily().IsOpened());
  DailyRewardNotices notices;
  Daily().CheckNewReward();
  EXPECT_TRUE(notices.Heard.empty());
  EXPECT_FALSE(Daily().IsAvailableRewards());
  EXPECT_EQ(Daily().LastPlayingDay(), 0);
}

/// The time service does not answer at first.
class DailyRewardsNoTimeTest : public DailyRewardsTest {
 protected:
  void SetUp() override {
    _http.Answer("/time", {.Status = 500});
    DailyRewardsTest::SetUp();
  }
};

// Without the server's time no day is counted; the first check after it comes draws the first day.
TEST_F(DailyRewardsNoTimeTest, WithoutTheServersTimeNoDayIsCounted) {
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  DailyRewardNotices notices;
  Daily().CheckNewReward();
  EXPECT_TRUE(notices.Heard.empty());
  EXPECT_FALSE(Daily().IsAvailableRewards());
  EXPECT_EQ(Daily().LastPlayingDay(), 0);

  _http.ClearAnswers();
  RunSeconds(70);
  ASSERT_TRUE(Controller_Time::Instance()->IsAvailable());
  Daily().CheckNewReward();
  EXPECT_EQ(notices.Heard, Heard{"has"});
  EXPECT_EQ(Daily().LastRewardedDay(), 1);
  EXPECT_EQ(Daily().LastPlayingDay(), Controller_Time::Instance()->TimeZoneInterpolatedDay());
}

// A clock two days behind the last check is logged, the last day played becomes yesterday, and the check goes on.
TEST_F(DailyRewardsTest, AClockTwoDaysBehindIsLoggedAndTheCheckGoesOn) {
  Daily().CheckNewReward();
  Daily().ApplyCombineReward();
  NextDay();
  ASSERT_EQ(Daily().LastRewardedDay(), 2);
  const int playing = Daily().LastPlayingDay();
  DailyRewardNotices notices;
  Controller_Time::Instance()->SetTimeCheatOffsetInSeconds(-2 * 24 * 3600);
  RunFrames(2);
  Daily().CheckNewReward();
  const std::string logged =
      Format("LastPlayingDay is incorrect (max is {0}, but was {1}, diff: -2)!", playing - 2, playing);
  const std::vector<std::string> errors = TakeErrors();
  EXPECT_EQ(std::ranges::count_if(errors, [&](const std::string& e) { return e.find(logged) != e.npos; }), 1) << logged;
  EXPECT_EQ(notices.Heard, Heard{"has"}) << "the unclaimed day, drawn again";
  EXPECT_EQ(Daily().LastPlayingDay(), playing - 2);
  EXPECT_EQ(Daily().LastRewardedDay(), 2) << "not taken for a missed day";
}

/// A day of three prizes drawn only from boosters that the draw leaves out.
class DailyBoostersTest : public DailyRewardsTest {
 protected:
  void SetUp() override {
    StartWith(R"xml(<daily_rewards min_level="(NewYork,0,0)"><cookies><day count="3"/><day count="3"/></cookies>
  <reward_groups><reward_group type="Boosts"><reward name="Cakes" count="1"/><reward name="Friend" count="1"/>
    <reward name="SecondChance" count="1"/></reward_group></reward_groups></daily_rewards>)xml");
  }
};

TEST_F(DailyBoostersTest, BoostersTheDrawLeavesOutGiveNoPrize) {
  Daily().CheckNewReward();
  EXPECT_EQ(Daily().LastRewardedDay(), 1);
  EXPECT_TRUE(Daily().Rewards().empty());
}

}  // namespace
