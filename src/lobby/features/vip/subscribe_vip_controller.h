#pragma once

#include <memory>

#include "economy/subscribe_vip_data_local.h"
#include "engine/injection/service.h"

struct UserData;

/// The VIP subscription and level. The static operations serve the kitchens too, from what the profile last knew.
class SubscribeVIPController final : public Service {
 public:
  explicit SubscribeVIPController(Container& container);
  /// None outside the lobby.
  static Ref<SubscribeVIPController> Instance();

  ReadOnlyReactiveProperty<SubscribeStatus> VipStatus() const;
  ReadOnlyReactiveProperty<int> VipLevel() const { return _level; }
  /// In UTC.
  DateTime ExpireDate() const;
  void CalcVip();
  /// Asks the payment service again.
  Task<> AsyncSubscriptionInfo();
  void SetSubscription(DateTime expiresUtc);

  static bool HasVip();
  /// These three add the level's perk while the subscription runs.
  static int GetGift();
  static int GetWinGold(int gold);
  static int GetShopDiamond(int amount);

  /// VIP points for a dollar, a quest and a won level.
  static int GetPointByBuy();
  static int GetPointByQuest();
  static int GetPointByStage();

 private:
  void CheckExpiry();

  std::shared_ptr<UserData> _user;
  ReactiveProperty<int> _level;
};
