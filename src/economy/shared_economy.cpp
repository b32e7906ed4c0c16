/*
 * Passes each call on to the function registered for it, or gives a neutral answer when there is
 * none. Each slot is checked by itself, so some may be filled and others not.
 */
#include "economy/shared_economy.h"

namespace SharedEconomy {

// The reference is writable: whoever registers fills the slots through it.
Answers& Registered() {
  static Answers answers;
  return answers;
}

int VipGift() { return Registered().VipGift ? Registered().VipGift() : 0; }
// An amount comes back unchanged without an answer, so 50 gold stays 50, while gifts and points
// fall to 0.
int VipWinGold(int gold) { return Registered().VipWinGold ? Registered().VipWinGold(gold) : gold; }
int VipShopDiamond(int amount) { return Registered().VipShopDiamond ? Registered().VipShopDiamond(amount) : amount; }
int VipPointByBuy() { return Registered().VipPointByBuy ? Registered().VipPointByBuy() : 0; }
int VipPointByStage() { return Registered().VipPointByStage ? Registered().VipPointByStage() : 0; }

std::optional<ReadOnlyReactiveProperty<SubscribeStatus>> VipStatus() {
  return Registered().VipStatus ? Registered().VipStatus() : std::nullopt;
}

bool HasFund() { return Registered().HasFund && Registered().HasFund(); }

// With nothing registered the stars are dropped, not kept for later.
void AddStar(int value, AnalyticsController::StarEarnedBy reason) {
  if (Registered().AddStar) Registered().AddStar(value, reason);
}

void AddVipPoint(int value, AnalyticsController::VipPointEarnedBy reason) {
  if (Registered().AddVipPoint) Registered().AddVipPoint(value, reason);
}

void GrantLevelRewards(bool grindLevel, bool extraMapLevel) {
  if (Registered().GrantLevelRewards) Registered().GrantLevelRewards(grindLevel, extraMapLevel);
}

}  // namespace SharedEconomy
