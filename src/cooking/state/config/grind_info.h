#pragma once

#include <vector>

#include "cooking/state/config/level_info.h"
#include "cooking/state/model/time_reward.h"
#include "framework/time/time_delta.h"
#include "ids/price_info.h"

/// A city's grind settings.
struct GrindCityInfo {
  /// Between two plays.
  TimeDelta Wait;

  bool operator==(const GrindCityInfo&) const = default;
  void Describe(Fields& f);
};

/// A region's grind level.
struct GrindLevelInfo {
  /// The region has one when this is above 0.
  int MinLevel = -1;
  /// Scales its prices, rounding up.
  float CostMultiplier = 1;

  bool IsDefault() const;
  void Describe(Fields& f);
};

/// The rules of grind levels: endless ones that can be played again after a wait.
struct GrindInfo {
  bool Enabled = false;
  TimeDelta LevelTime;
  std::vector<TimeReward> Rewards;
  TimeDelta Wait;
  /// Skipping the wait costs between these, by how much of it remains.
  PriceInfo MinPrice, MaxPrice;
  /// What grind levels are built from.
  std::vector<SubLevelInfo> Templates;
  /// A speed-up is offered during this many last minutes of the wait.
  int SpeedUpTime = 0;
  TimeDelta TipTimer = TimeDelta::FromMsLong(250);

  void Describe(Fields& f);
};
