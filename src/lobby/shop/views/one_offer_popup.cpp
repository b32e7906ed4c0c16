/*
 * Offer fills the cell and puts its button to sleep, EnableLater wakes the button after the delay,
 * and a tap runs Buy, which closes the popup once the purchase has succeeded.
 */
#include "lobby/shop/views/one_offer_popup.h"

#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/sound/game_sound_controller.h"

namespace {

constexpr double ButtonDelay = 0.5;

}  // namespace

void OneOfferPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("shopItem", _shopItem).Required();
}

void OneOfferPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("OnPurchaseButtonClicked", &OneOfferPopup::OnPurchaseButtonClicked);
}

void OneOfferPopup::Offer(std::string_view key) {
  if (const auto row = DataShop::GetData(key)) _shopItem->SetView(*row);
  _shopItem->SetButtonEnable(false);
  _enabling = EnableLater();
}

Task<> OneOfferPopup::EnableLater() {
  co_await Wait::Seconds(ButtonDelay);
  _shopItem->SetButtonEnable(true);
}

void OneOfferPopup::OnPurchaseButtonClicked() { Buy().Forget(); }

Task<> OneOfferPopup::Buy() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  const auto shop = ShopController::Instance();
  if (!shop || !_shopItem->HasData()) co_return;
  // A copy, so that OnBought still gets the row that was paid for, even if the cell is refilled
  // while the purchase is awaited.
  const BaseShopData offer = _shopItem->GetShopData();
  if (!co_await shop->TryPurchase(offer, BuyFrom())) co_return;
  OnBought(offer);
  // Keeps a second tap from buying again while the popup closes.
  _shopItem->SetButtonEnable(false);
  Hide();
}
