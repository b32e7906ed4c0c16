#pragma once

#include <optional>

#include "analytics/reasons.h"
#include "base/reactive_property.h"
#include "economy/subscribe_vip_data_local.h"

/// The lobby's VIP subscription and fund as the kitchens reach them, from below the lobby. The lobby registers the
/// answers with its controllers; what needs a controller answers as its absent `Instance` would, outside the lobby.
namespace SharedEconomy {

struct Answers {
  int (*VipGift)() = nullptr;
  int (*VipWinGold)(int gold) = nullptr;
  int (*VipShopDiamond)(int amount) = nullptr;
  int (*VipPointByBuy)() = nullptr;
  int (*VipPointByStage)() = nullptr;
  std::optional<ReadOnlyReactiveProperty<SubscribeStatus>> (*VipStatus)() = nullptr;
  bool (*HasFund)() = nullptr;
  void (*AddStar)(int value, AnalyticsController::StarEarnedBy reason) = nullptr;
  void (*AddVipPoint)(int value, AnalyticsController::VipPointEarnedBy reason) = nullptr;
  void (*GrantLevelRewards)(bool grindLevel, bool extraMapLevel) = nullptr;
};

/// Filled once, before the game starts, and never reset: they are code, not state.
Answers& Registered();

// With nothing registered there is no perk, no point and no fund.
/// The room a running subscription adds to the kitchens' backpack.
int VipGift();
/// A level's gold, raised by a running subscription.
int VipWinGold(int gold);
int VipShopDiamond(int amount);
/// VIP points for a dollar and for a won level.
int VipPointByBuy();
int VipPointByStage();
/// None outside the lobby.
std::optional<ReadOnlyReactiveProperty<SubscribeStatus>> VipStatus();
/// Whether the lobby's fund is up to take stars.
bool HasFund();
void AddStar(int value, AnalyticsController::StarEarnedBy reason);
void AddVipPoint(int value, AnalyticsController::VipPointEarnedBy reason);
/// What a won kitchen level adds in the lobby: the piggy bank's share and, but on an event map, VIP points.
void GrantLevelRewards(bool grindLevel, bool extraMapLevel);

}  // namespace SharedEconomy
