#include "lobby/board/view/expand_board_popup.h"

#include "engine/scene/scene_object.h"
#include "lobby/board/logic/merge_board_content.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/views/shop_item_view.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/views/view_db.h"

REGISTER_COMPONENT(ExpandBoardPopup);

namespace {

// Long enough that the tap that opened the popup cannot also buy.
constexpr double ButtonDelay = 0.5;

}  // namespace

void ExpandBoardPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("shopItem", _shopItem).Required();
}

void ExpandBoardPopup::DescribeOperations(Operations& op) {
  BasePopup::DescribeOperations(op);
  op("OnPurchaseButtonClicked", &ExpandBoardPopup::OnPurchaseButtonClicked);
}

void ExpandBoardPopup::OnStartShow() {
  BasePopup::OnStartShow();
  if (const auto row = DataShop::GetData(MergeBoardContent::ExpansionKey)) _shopItem->SetView(*row);
  _shopItem->SetButtonEnable(false);
  _enabling = EnableLater();
}

Task<> ExpandBoardPopup::EnableLater() {
  co_await Wait::Seconds(ButtonDelay);
  _shopItem->SetButtonEnable(true);
}

void ExpandBoardPopup::OnPurchaseButtonClicked() { Buy().Forget(); }

Task<> ExpandBoardPopup::Buy() {
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  const auto shop = ShopController::Instance();
  if (!shop || !_shopItem->HasData()) co_return;
  if (!co_await shop->TryPurchase(_shopItem->GetShopData(), ViewDB::ExpandBoard)) co_return;
  _shopItem->SetButtonEnable(false);
  Hide();
}
