#pragma once

#include <vector>

#include "framework/time/time_delta.h"
#include "ids/price_info.h"

/// What combos pay while a quick super combo runs.
struct BoostLevelReward {
  std::vector<PriceInfo> Rewards;

  void Describe(Fields& f);
};

/// How long a combo stays open, and what each of its levels pays, level 1 first.
struct ComboInfo {
  TimeDelta Time;
  std::vector<PriceInfo> LevelRewards;
  ::BoostLevelReward BoostLevelReward;

  const std::vector<PriceInfo>& BoostLevelRewards() const { return BoostLevelReward.Rewards; }
  void Describe(Fields& f);
};

/// The waiter booster's timings, in seconds.
struct AutoserveInfo {
  float AfterCombainDelay = 1;
  float MinTreshold = 2;
  float ApplyDelay = 0.5f;

  void Describe(Fields& f);
};

/// A region offers one replay level for every so many completed ones, up to a maximum.
struct ReplayInfo {
  int MaxRandLevels = 0;
  int EveryCompleteLevels = 0;

  void Describe(Fields& f);
};
