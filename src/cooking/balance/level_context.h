#pragma once

#include <optional>

#include "cooking/state/config/level_target.h"
#include "framework/time/time_delta.h"
#include "ids/sub_level_id.h"

/// What the classic auto-balance needs to know of one sub-level: its first target and limit, and the ranges that it
/// allows.
struct LevelContext {
  ::SubLevelId SubLevelId;
  LevelTarget::Types TargetType = LevelTarget::Types::Tips;
  int TargetCount = 0;
  std::optional<LevelLimit> Limit;
  TimeDelta Timer;
  bool HasTimer = false;
  TimeDelta Spawn, FirstSpawn, MinSpawn, MaxSpawn;
  TimeDelta Wait, MinWait, MaxWait;
  int MinPlusGoal = 0, MaxPlusGoal = 0;
  float MinDensity = 0, MaxDensity = 0;
  float MinComboLvl = 0, MaxComboLvl = 0;
  int MinTipsLvl = 0, MaxTipsLvl = 0;
  /// Combo money that the sub-level fixes; 0 for none.
  int Combo = 0;

  /// All defaults for a sub-level without a balance or a target.
  static LevelContext Of(const ::SubLevelId& id);

  bool IsWhiteSpawn() const;
  bool IsWhiteDensity() const;
  bool HasFixedCombo() const { return Combo != 0 && TargetType != LevelTarget::Types::Combo; }
};
