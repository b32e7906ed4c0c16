/*
 * Shows the player's VIP level, the state of the subscription and the weekly offer, and sells that
 * offer through the shop controller. Refresh rebuilds the view from the current state; it runs
 * when the view starts to show, on a change of status or level while it is shown, and after a
 * successful purchase. A file-local entry also offers the view in the lobby's event column.
 */
#include "lobby/features/vip/vip_popup.h"

#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_perks_view.h"
#include "lobby/shop/billing/billing_controller.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/ui/hud/event_column.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/term_format.h"
#include "views/view_db.h"

REGISTER_COMPONENT(VipPopup);

namespace {

/// The VIP view waits, as the win window's badge does, until the player has made a profile.
bool IsVipLive() {
  const auto& user = UserData::Instance();
  return user && user->GameLockSetting->ProfileTutorialComplete;
}

void OpenVip() {
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::Vip);
}

const EventColumnEntry VipEntry{"Vip", {.IsLive = &IsVipLive, .Open = &OpenVip}};

}  // namespace

void VipPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Perks", _perks).Required();
  f("Status", _status).Required();
  f("Buy", _buy).Required();
  f("Price", _price).Required();
  f("Subscribed", _subscribed);
}

void VipPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("Buy", &VipPopup::Buy);
}

void VipPopup::Inject(Container& container) {
  BasePopup::Inject(container);
  const auto vip = container.Resolve<SubscribeVIPController>();
  // A purchase turns the status only once the payment service has answered, which may be after the sheet closed.
  vip->VipStatus().Subscribe(this, [this](SubscribeStatus) {
    // A hidden view can skip this, since OnStartShow refreshes it at the next opening.
    if (IsShown()) Refresh();
  });
  vip->VipLevel().Subscribe(this, [this](int) {
    if (IsShown()) Refresh();
  });
}

void VipPopup::OnStartShow() {
  BasePopup::OnStartShow();
  Refresh();
}

void VipPopup::Refresh() {
  _perks->Refresh();
  const auto vip = SubscribeVIPController::Instance();
  const SubscribeStatus status = vip ? vip->VipStatus().Value() : SubscribeStatus::False;
  if (status == SubscribeStatus::True) {
    // A status of True can only have come from `vip`, so it is not null here. The time left is
    // that of this refresh and does not count down.
    const double minutes = (vip->ExpireDate() - Clock::UtcNow()).TotalMinutes();
    _status->SetText(
        AppUtils::TermFormat("VipStatus_Active", AppUtils::GetTwoDuration_Min(static_cast<float>(minutes))));
  } else {
    _status->SetText(AppUtils::TermFormat(status == SubscribeStatus::Expired ? "VipStatus_Expired" : "VipStatus_None"));
  }
  const bool subscribed = status == SubscribeStatus::True;
  _buy->GetObject().SetActive(!subscribed);
  if (_subscribed) _subscribed->SetActive(subscribed);
  // The old price watch ends before the early return below. A view that has turned to subscribed
  // thus stops rewriting the price, and repeated refreshes leave no more than one watch.
  _priceWatch.Dispose();
  const auto row = DataShop::GetData(DataShop::Subscribe_Week);
  const auto billing = BillingController::Instance();
  if (subscribed || !row || !billing) return;
  // Only a real price is one "a week"; a store that is off or still loading says so plainly.
  _priceWatch =
      billing->ObsLocalizedPrice(row->InAppKey)
          .Subscribe(this, [this, billing, key = row->InAppKey](const std::string& price) {
            // `billing` and the key are captured by value, because a later price can arrive when
            // Refresh and its locals are long gone.
            _price->SetText(billing->LocalizedPrice(key) > 0 ? AppUtils::TermFormat("SubscriptionPriceInfo_Week", price)
                                                             : price);
          });
}

void VipPopup::Buy() {
  // A second tap during a running purchase is dropped, so `_purchase` is not replaced while its
  // task is still at work.
  if (_purchase.IsRunning()) return;
  _purchase = Purchase();
}

Task<> VipPopup::Purchase() {
  const auto shop = ShopController::Instance();
  const auto row = DataShop::GetData(DataShop::Subscribe_Week);
  // The subscription is asked for again here, so the "Buy" operation sells nothing to a current
  // subscriber, whatever the button shows.
  if (!shop || !row || SubscribeVIPController::HasVip()) co_return;
  LobbyClicks::PlaySound();
  // A purchase that did not go through leaves the view as it was. After one that did, the status
  // may still be the old one at the refresh below; the subscription made in Inject then refreshes
  // the view again once the status turns.
  if (!co_await shop->TryPurchase(*row, ViewDB::Vip)) co_return;
  Refresh();
}
