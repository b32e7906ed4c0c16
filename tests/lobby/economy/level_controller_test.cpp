/*
 * Checks that a level-up pays its kitchen boosters exactly once and that the payment survives a
 * restart. Experience goes in through LevelController, the boosters are read from the kitchen's
 * state, and LevelData gives the expected reward. The second test restarts from the disk as it
 * stood after each write, to show that level and reward are not saved apart.
 */
#include "lobby/economy/level_controller.h"

#include <map>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "boot/profile/user_data.h"
#include "cooking/state/economy/controller_boosters.h"
#include "lobby/data/level_data.h"
#include "support/cooking_test.h"
#include "support/profile_writes.h"

namespace {

class LevelUpTest : public CookingTest {
 protected:
  static int Owned(BoosterName booster) { return Controller_Boosters::Instance()->GetBoosterCount(booster); }
  static void Gain(int experience) { LevelController::Instance()->AddExp(experience); }
};

TEST_F(LevelUpTest, EveryLevelPassedPaysItsBoostersOnceAndTheyOutlastARestart) {
  StartCooking();
  std::map<BoosterName, int> expected;
  for (const int level : {2, 3, 4}) {
    const RewardInfo reward = *LevelData::GetRewardInfo(level);
    for (const RewardBoosterInfo& booster : reward.Boosters) {
      // The owned count is put in only when a booster is first met; later levels add to the same
      // entry, so a booster paid by several levels is summed.
      expected.try_emplace(booster.BoosterName(), Owned(booster.BoosterName())).first->second += booster.Value;
    }
  }
  ASSERT_GT(expected.size(), 1u);

  const int cakes = Owned(BoosterName::Cakes);
  Gain(LevelController::NeedExp(1) - 1);
  EXPECT_EQ(Owned(BoosterName::Cakes), cakes) << "one point short";
  EXPECT_FALSE(User().AppEventData->ContainsFirstProgress(
      static_cast<int>(AnalyticsController::FirstProgress_V2::Receive_Reward_Level2)));

  // The missing point and the next two levels' needs arrive as one gain, which must pay three
  // levels at once. The single point after it reaches no level and must pay nothing.
  Gain(1 + LevelController::NeedExp(2) + LevelController::NeedExp(3));
  Gain(1);
  for (const auto& [booster, count] : expected) EXPECT_EQ(Owned(booster), count) << EnumName(booster);
  EXPECT_TRUE(User().AppEventData->ContainsFirstProgress(
      static_cast<int>(AnalyticsController::FirstProgress_V2::Receive_Reward_Level2)))
      << "the second level's reward is a step of the first-play funnel";

  RunFrames(120);
  RestartCooking();
  EXPECT_EQ(User().Level.Value(), 4);
  for (const auto& [booster, count] : expected) EXPECT_EQ(Owned(booster), count) << EnumName(booster);
}

/// The new level and its kitchen reward reach the disk together: a kill after any write leaves both or neither.
TEST_F(LevelUpTest, AKillAfterAnyWriteOfALevelUpLeavesTheLevelWithItsRewardOrNeither) {
  StartCooking();
  const RewardInfo reward = *LevelData::GetRewardInfo(2);
  ASSERT_FALSE(reward.Boosters.empty());
  const BoosterName booster = reward.Boosters.front().BoosterName();
  const int before = Owned(booster), real = User().Jewel.Value();
  const std::vector<std::string> states = KillStates([] { Gain(LevelController::NeedExp(1)); });
  ASSERT_EQ(User().Level.Value(), 2);
  const int after = Owned(booster), realAfter = User().Jewel.Value();
  ASSERT_GT(after, before);
  ASSERT_GT(states.size(), 1u) << "the level reached the disk";
  // State 0 is the disk before the gain, so the old level with the old counts is a valid outcome
  // too.
  for (size_t k = 0; k < states.size(); ++k) {
    RestartFrom(states[k]);
    RunFrames(2);
    const bool levelled = User().Level.Value() == 2;
    EXPECT_EQ(Owned(booster), levelled ? after : before) << "after write " << k << " of " << states.size() - 1;
    EXPECT_EQ(User().Jewel.Value(), levelled ? realAfter : real) << k;
  }
}

}  // namespace
