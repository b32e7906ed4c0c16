/*
 * Computes likes, tips and restored patience from the arguments alone, except that the like
 * threshold comes from the shared definitions.
 */
#include "cooking/kitchen/game_rules.h"

#include <algorithm>

#include "cooking/state/config/defs_common_info.h"
#include "cooking/state/core/controller_defs.h"

namespace GameRules {

bool Likes::CalculateLike(float timeRest) {
  return timeRest * 100 > static_cast<float>(Controller_Defs::Instance()->Common().LikeCoef);
}

PriceInfo Tips::CalculateTip(float timeRest, const PriceInfo& orderCost) {
  return orderCost.GetCeilMultiplication(timeRest * MaxTipsCoef);
}

float Visitors::RestoreWait(float waitTimer, float maxWaitTimer, float restoreWaitCoef, bool isAllOrdersCompleted,
                            bool isLastVisitor) {
  if (isAllOrdersCompleted && !isLastVisitor) return waitTimer;
  // Lowering the timer gives patience back: 30 of 40 at 50 percent becomes 10, while 5 stops at 0.
  return std::max(0.0f, waitTimer - maxWaitTimer * restoreWaitCoef / 100);
}

}  // namespace GameRules
