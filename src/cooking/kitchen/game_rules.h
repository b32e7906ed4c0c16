#pragma once

#include "base/math.h"

/// Small formulas that the kitchen and the level generator must agree on.
namespace GameRules {

namespace Tips {

/// The share of an order's cost that a customer tips at full patience.
constexpr float MaxTipsCoef = 0.2f;

/// An estimate, rounded down. `timeRest` is the share of patience left.
inline int CalculateTipGold(float timeRest, int orderCost) {
  return Math::FloorToInt(timeRest * MaxTipsCoef * orderCost);
}

}  // namespace Tips

namespace Price {

inline int GetFloorMultiplicationGold(int value, float multiplier) { return Math::FloorToInt(value * multiplier); }

}  // namespace Price

}  // namespace GameRules
