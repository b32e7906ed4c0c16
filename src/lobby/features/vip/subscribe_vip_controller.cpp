/*
 * Keeps the status and expiry date of the VIP subscription in the profile and derives the perks
 * that depend on them. A date from the payment service or a direct SetSubscription call is
 * compared with the UTC clock and saved. The static perk methods read that saved status through
 * HasVip, so they need a loaded profile but no instance of this service.
 */
#include "lobby/features/vip/subscribe_vip_controller.h"

#include "backend/channel/payment_packets.h"
#include "base/math.h"
#include "base/singleton.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "lobby/data/rows/base_rows.h"
#include "lobby/features/vip/vip_level_data.h"

namespace {

const LobbyController<SubscribeVIPController> Bound{LobbySlot::SubscribeVIPController};

int Perk(int GameData::VipLevelData::* column) {
  // Without a subscription or a table row the perk is 0, and Raised then returns its amount
  // unchanged.
  if (!SubscribeVIPController::HasVip()) return 0;
  const auto* level = GameData::Find<GameData::VipLevelData>(VipLevelData::GetVIPLevel());
  return level ? level->*column : 0;
}

// Multiplying first keeps the product exact, and only the end result is rounded down: 55 raised by
// 10 percent is 55 * 110 / 100 = 60.5, which gives 60.
int Raised(int amount, int percent) { return Math::FloorToInt(amount * (100.0 + percent) / 100); }

}  // namespace

SubscribeVIPController::SubscribeVIPController(Container& container) {
  container.Fill(_user);
  Global<Ref<SubscribeVIPController>>() = this;
  _user->VipPoint.Subscribe(this, &SubscribeVIPController::CalcVip);
  // A saved status of True may have run out since it was stored, so it is judged against the clock
  // at once.
  CheckExpiry();
}

Ref<SubscribeVIPController> SubscribeVIPController::Instance() { return Global<Ref<SubscribeVIPController>>(); }

ReadOnlyReactiveProperty<SubscribeStatus> SubscribeVIPController::VipStatus() const {
  return _user->SubscribeVIP->CacheVipStatus;
}

DateTime SubscribeVIPController::ExpireDate() const { return _user->SubscribeVIP->CacheExpireDate; }

// The level rests on dollars spent as well as on VIP points, but the constructor subscribes to the
// points alone. After a change of the dollars only, this must be called for VipLevel to follow.
void SubscribeVIPController::CalcVip() { _level = VipLevelData::GetVIPLevel(); }

Task<> SubscribeVIPController::AsyncSubscriptionInfo() {
  const auto response = co_await NetWorkController::AsyncPost<PurchaseHistoryResponse>(PurchaseHistoryRequest(true));
  std::optional<DateTime> latest;
  if (response.Result() && response.Iaps) {
    for (const auto& entry : *response.Iaps) {
      // Entries without subscription info are skipped, and the latest expiry wins in whatever
      // order the history comes.
      if (entry.SubscriptionInfo && (!latest || entry.SubscriptionInfo->ExpirationDate > *latest)) {
        latest = entry.SubscriptionInfo->ExpirationDate;
      }
    }
  }
  if (latest) {
    SetSubscription(*latest);
  } else {
    // After a failed request, or with no subscription in the history, the saved date stays and is
    // only checked against the clock.
    CheckExpiry();
  }
}

void SubscribeVIPController::SetSubscription(DateTime expiresUtc) {
  // The date goes in before the status, because subscribers to the status, such as the VIP view,
  // read ExpireDate when they refresh.
  _user->SubscribeVIP->CacheExpireDate = expiresUtc;
  _user->SubscribeVIP->CacheVipStatus = expiresUtc > Clock::UtcNow() ? SubscribeStatus::True : SubscribeStatus::Expired;
}

void SubscribeVIPController::CheckExpiry() {
  // Only True is judged again; otherwise a player who never subscribed would turn from False to
  // Expired.
  if (VipStatus().Value() == SubscribeStatus::True) SetSubscription(ExpireDate());
}

bool SubscribeVIPController::HasVip() {
  const auto& user = UserData::Instance();
  return user && user->SubscribeVIP->CacheVipStatus.Value() == SubscribeStatus::True;
}

int SubscribeVIPController::GetGift() { return Perk(&GameData::VipLevelData::BackpackSpace); }

int SubscribeVIPController::GetWinGold(int gold) { return Raised(gold, Perk(&GameData::VipLevelData::ExtraLevelCoin)); }

int SubscribeVIPController::GetShopDiamond(int amount) {
  return Raised(amount, Perk(&GameData::VipLevelData::ExtraShopDiamond));
}

int SubscribeVIPController::GetPointByBuy() { return GameData::Game_BaseData::ValueOf("VipPoint_ByBuy"); }

int SubscribeVIPController::GetPointByQuest() { return GameData::Game_BaseData::ValueOf("VipPoint_ByQuest"); }

int SubscribeVIPController::GetPointByStage() { return GameData::Game_BaseData::ValueOf("VipPoint_ByStage"); }
