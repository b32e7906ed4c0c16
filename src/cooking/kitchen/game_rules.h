#pragma once

#include "base/math.h"
#include "ids/price_info.h"

/// Small formulas that the kitchen and the level generator must agree on.
namespace GameRules {

namespace Likes {

/// A served customer likes the meal when more than the configured share of patience is left.
bool CalculateLike(float timeRest);

}  // namespace Likes

namespace Tips {

/// The share of an order's cost that a customer tips at full patience.
constexpr float MaxTipsCoef = 0.2f;
/// How many sizes the coin stack on a table comes in.
constexpr int GoldStackSizeCount = 2;

/// Each part of the cost, rounded up, so that any payment earns a coin.
PriceInfo CalculateTip(float timeRest, const PriceInfo& orderCost);

/// An estimate, rounded down. `timeRest` is the share of patience left.
inline int CalculateTipGold(float timeRest, int orderCost) {
  return Math::FloorToInt(timeRest * MaxTipsCoef * orderCost);
}

/// 0 for the small stack, 1 for the large.
inline int GetSizeGoldStack(const PriceInfo& tipValue) { return tipValue.Gold > 4 ? 1 : 0; }

}  // namespace Tips

namespace Price {

inline int GetFloorMultiplicationGold(int value, float multiplier) { return Math::FloorToInt(value * multiplier); }

}  // namespace Price

namespace Visitors {

/// The wait after an order is served: a share of the patience comes back, except after a customer's last order,
/// unless that customer is the level's last.
float RestoreWait(float waitTimer, float maxWaitTimer, float restoreWaitCoef, bool isAllOrdersCompleted,
                  bool isLastVisitor);

}  // namespace Visitors

}  // namespace GameRules
