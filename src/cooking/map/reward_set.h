#pragma once

#include <optional>

#include "ids/booster_name.h"

/// One card of a reward screen: some spoons, or some of one booster.
struct RewardSet {
  static RewardSet SpoonsSet(int count) { return {count, {}}; }
  static RewardSet BoosterSet(BoosterName booster, int count) { return {count, booster}; }
  bool operator==(const RewardSet&) const = default;

  int Count = 0;
  /// Absent for spoons.
  std::optional<BoosterName> Booster;
};
