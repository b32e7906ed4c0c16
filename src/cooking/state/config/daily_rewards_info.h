#pragma once

#include <string>
#include <vector>

#include "cooking/state/model/daily_reward_group_types.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"

/// One prize that a day of the login cycle may draw.
struct Item_Daily_RewardInfo {
  int Count = 0;
  float Weight = 1;
  /// A booster's name, for `Boosts`.
  std::string Name;
  /// Its group's, copied after reading.
  DailyRewardGroupTypes Type = DailyRewardGroupTypes::Coins;

  void Describe(Fields& f);
};

struct DailyRewardsGroupInfo {
  DailyRewardGroupTypes Type = DailyRewardGroupTypes::Coins;
  std::vector<Item_Daily_RewardInfo> Items;

  void Describe(Fields& f);
};

/// What a day of the cycle always brings, besides its draw.
struct DailyFixedRewardsInfo {
  /// The day of the cycle, from 1.
  int Count = 0;
  RewardInfo Reward;

  void Describe(Fields& f);
};

struct DailyFixedRewardsDayInfo {
  std::vector<DailyFixedRewardsInfo> Days;

  void Describe(Fields& f);
};

/// The cycle of login rewards: a day for each cookie entry, drawn from the groups.
struct DailyRewardsInfo {
  struct DayInfo {
    /// How many prizes the day draws.
    int CookiesCount = 0;

    void Describe(Fields& f);
  };

  std::vector<DayInfo> Cookies;
  std::vector<DailyRewardsGroupInfo> RewardsGroup;
  DailyFixedRewardsDayInfo FixedRewards;
  LevelId MinLevel;

  void Describe(Fields& f);
};
