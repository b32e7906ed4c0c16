/*
 * Fills several separate VIP tags from one component. Each Set method serves one tag and does
 * nothing when that tag's main part is not wired, so a host needs only the fields of its own tag.
 * Level, table row and subscription are read at the call, and a tag keeps showing that state until
 * its method is called again.
 */
#include "lobby/features/vip/vip_event_view.h"

#include <cmath>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/state/flow/controller_sprite_setup.h"
#include "economy/game_data.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_level_data.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

REGISTER_COMPONENT(VipEventView);

void VipEventView::Describe(Fields& f) {
  f("Point", _point);
  f("Shop", _shop);
  f("ShopText", _shopText);
  f("WinObj", _winObj);
  f("WinText", _winText);
  f("WinReceived", _winReceived);
  f("WinOffer", _winOffer);
  f("WinOfferText", _winOfferText);
  f("WinButton", _winButton);
  f("WinIcon", _winIcon);
  f("Gift", _gift);
  f("GiftText", _giftText);
}

void VipEventView::SetVipPoint(float dollars) {
  if (!_point) return;
  // The price is rounded up to whole dollars before it is multiplied: at 10 points a dollar, 4.99
  // counts as 5 and brings 50 points.
  const int points = static_cast<int>(std::ceil(dollars)) * SubscribeVIPController::GetPointByBuy();
  _point->SetText(AppUtils::TermFormat("VipPoint_Gained", points));
}

void VipEventView::SetShop() {
  if (!_shop || !_shopText) return;
  const int level = VipLevelData::GetVIPLevel();
  const auto* row = GameData::Find<GameData::VipLevelData>(level);
  // A bonus of 0 hides the tag as well, so "+0%" is never shown. When `shown` is true, `row` is
  // known to exist, which the text below relies on.
  const bool shown = SubscribeVIPController::HasVip() && row && row->ExtraShopDiamond > 0;
  _shop->SetActive(shown);
  if (shown)
    _shopText->SetText(AppUtils::TermFormat("VipPoint_Level", level) + Format(" +{0}%", row->ExtraShopDiamond));
}

void VipEventView::SetWin(const std::string& city) {
  if (!_winObj) return;
  const int level = VipLevelData::GetVIPLevel();
  const auto* row = GameData::Find<GameData::VipLevelData>(level);
  // A level table without this level has no bonus to name.
  _winObj->SetActive(row != nullptr);
  if (!row) return;
  // Paid only with a subscription: without one the level's name stands alone, and the ribbon says what one would add.
  const bool paid = SubscribeVIPController::HasVip();
  const std::string name = AppUtils::TermFormat(Format("Vip{0}", level));
  // A subscriber with a 20 percent bonus reads the level's name followed by " +20%".
  if (_winText) _winText->SetText(paid ? name + Format(" +{0}%", row->ExtraLevelCoin) : name);
  if (_winOfferText) _winOfferText->SetText(AppUtils::TermFormat("VipWin_OfferBonus", row->ExtraLevelCoin));
  if (_winReceived) _winReceived->SetActive(paid);
  if (_winOffer) _winOffer->SetActive(!paid);
  if (_winButton) {
    // The VIP view is a lobby view; where none runs, a tap would lead nowhere.
    _winButton->GetObject().SetActive(UIViewController::Instance() != nullptr);
  }
  const Ref<Controller_Sprite_Setup>& sprites = Controller_Sprite_Setup::Instance();
  // The icon is optional and comes last, so the texts and switches above are set even when no
  // sprites can be loaded.
  if (!_winIcon || !sprites) return;
  sprites->GetSetup_SpriteAsync(
      city, {this, [this](const Ref<Setup_Sprite>& setup) {
               // The callback may run after SetWin has returned, so the sprite controller is
               // looked up afresh, and the setup and the icon are checked before use.
               const Ref<Controller_Sprite_Setup>& current = Controller_Sprite_Setup::Instance();
               if (setup && current && _winIcon)
                 _winIcon->SetSprite(current->GetSprite_Depend(setup, Sprite_DependType::MoneyIcon_White));
             }});
}

void VipEventView::SetGift() {
  if (!_gift) return;
  // GetGift already gives 0 without a subscription, so the single test on `room` hides the tag
  // both for non-subscribers and for levels without extra room.
  const int room = SubscribeVIPController::GetGift();
  _gift->SetActive(room > 0);
  if (_giftText && room > 0) _giftText->SetText(Format("+{0}", room));
}

void VipEventView::OnWake() {
  if (_winButton) _winButton->OnClick.Add(this, &VipEventView::OpenVip);
}

void VipEventView::OpenVip() {
  // The button's visibility dates from the last SetWin, so the tap checks again that a view
  // controller exists before it plays the sound or opens the view.
  if (!UIViewController::Instance()) return;
  LobbyClicks::PlaySound();
  UIViewController::ShowView(ViewDB::Vip);
}
