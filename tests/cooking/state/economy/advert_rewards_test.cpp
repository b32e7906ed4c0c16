#include "cooking/state/economy/advert_rewards.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "cooking/state/config/defs_common_info.h"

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

}  // namespace
