#include "cooking/state/economy/advert_rewards.h"

#include <gtest/gtest.h>

#include <array>
#include <set>
#include <vector>

#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/controller_defs.h"
#include "support/cooking_test.h"

namespace {

/// Draws `count` times and counts how often each prize came, by the spoons it names.
std::array<int, 3> Draws(const std::vector<float>& chances, int count) {
  std::vector<ChestTicketsRewardedVideoInfo> prizes;
  for (size_t i = 0; i < chances.size(); ++i) {
    prizes.push_back({.Reward = RewardInfo::FromPrice("NewYork", 0, static_cast<int>(i)), .Chance = chances[i]});
  }
  std::array<int, 3> drawn{};
  for (int k = 0; k < count; ++k) {
    const auto prize = AdvertRewards::GetRandomReward(prizes);
    EXPECT_TRUE(prize) << "a draw over prizes always gives one";
    if (prize) ++drawn.at(static_cast<size_t>(prize->Price.Real));
  }
  return drawn;
}

// A prize of chance 0 never comes; the others come in the share of their chances.
TEST(AdvertRewards, APrizeComesInTheShareOfItsChanceAndNeverAtNone) {
  EXPECT_EQ(Draws({0, 1, 0}, 200), (std::array<int, 3>{0, 200, 0}));
  const std::array<int, 3> shared = Draws({1, 1, 2}, 400);
  EXPECT_GT(shared[2], 150) << "half of the draws";
  EXPECT_LT(shared[2], 250);
  EXPECT_GT(shared[0], 50);
  EXPECT_GT(shared[1], 50);
  EXPECT_FALSE(AdvertRewards::GetRandomReward({})) << "no prizes, no reward";
}

class AdvertRewardsInPlay : public CookingTest {
 protected:
  void SetUp() override { StartCooking(); }
};

// The spoons' advert pays from its least to its most spoons, both included; the gold's pays its coins and no spoons;
// other placements pay nothing here.
TEST_F(AdvertRewardsInPlay, EachPlacementPaysWhatTheKitchensSettingsGiveIt) {
  const DefsCommonInfo& common = Controller_Defs::Instance()->Common();
  ASSERT_LT(common.SpoonsRewardedVideoMin, common.SpoonsRewardedVideoMax);
  std::set<int> spoons;
  for (int i = 0; i < 300; ++i) {
    const auto reward = AdvertRewards::GetReward(AnalyticsController::RewardAdsType::Gem);
    ASSERT_TRUE(reward);
    EXPECT_EQ(reward->Price.Gold, 0);
    spoons.insert(reward->Price.Real);
  }
  EXPECT_EQ(*spoons.begin(), common.SpoonsRewardedVideoMin);
  EXPECT_EQ(*spoons.rbegin(), common.SpoonsRewardedVideoMax);
  const auto gold = AdvertRewards::GetReward(AnalyticsController::RewardAdsType::Gold);
  ASSERT_TRUE(gold);
  EXPECT_EQ(gold->Price.Gold, common.Reward_CoinsedVideo);
  EXPECT_EQ(gold->Price.Real, 0);
  for (const auto type :
       {AnalyticsController::RewardAdsType::LiveLack, AnalyticsController::RewardAdsType::Interstitial}) {
    EXPECT_FALSE(AdvertRewards::GetReward(type)) << EnumName(type);
  }
}

}  // namespace
