#pragma once

#include <optional>

#include "cooking/state/config/level_target.h"
#include "ids/sub_level_id.h"

struct SubLevelBalanceInfo;

/// The records that a sub-level is played with: those of its city, or of the running step for a grind level.
struct SubLevelSetup {
  SubLevelId Id;
  /// Null for an unknown sub-level. Do not keep it: configs are reloaded.
  const SubLevelBalanceInfo* Balance = nullptr;
  /// Only the first of each shapes the balance.
  std::optional<LevelTarget> Target;
  std::optional<LevelLimit> Limit;

  static SubLevelSetup Of(const SubLevelId& id);
};
