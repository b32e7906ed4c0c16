#pragma once

#include <string>
#include <vector>

#include "base/fields.h"
#include "base/ordered_map.h"
#include "ids/region_id.h"
#include "ids/reward_info.h"

/// What an achievement of a kind matches: a stage, a booster, a town, a food in a region.
struct AchievementParam {
  std::string Value;
  ::RegionId RegionId;

  void Describe(Fields& f);
};

/// A step of an achievement. Counts add up over the steps but for `LevelTier`, whose steps count apart.
struct AchievementLevel {
  int MaxValue = 0;
  /// Kept with the level; no platform service is told.
  std::string GameCenterId;
  /// Empty: the shared reward of the step's index.
  RewardInfo Reward;

  void Describe(Fields& f);
};

struct AchievementInfo {
  /// An `AchievementType` name.
  std::string Type;
  std::vector<AchievementParam> Params;
  std::vector<AchievementLevel> Levels;
  /// The key it is listed under.
  std::string Name;

  void Describe(Fields& f);
};

struct AchievementsInfo {
  /// The reward of each step's index, for steps without one of their own.
  std::vector<RewardInfo> Rewards;
  OrderedMap<std::string, AchievementInfo> Achievements;

  void Describe(Fields& f);
};
