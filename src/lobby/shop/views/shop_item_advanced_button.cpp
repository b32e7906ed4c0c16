/*
 * Keeps a lobby icon in step with one advanced offer and takes the icon away when the offer is
 * over. OpenShopItem binds the key, and OnUpdate then calls Refresh at a fixed interval. Refresh
 * either updates the time left or hands over to Leave, which clears the key, so later updates do
 * nothing until the icon is bound again.
 */
#include "lobby/shop/views/shop_item_advanced_button.h"

#include "base/frame_time.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/scene/ui_pools_manager.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/hud/lobby_hud_button.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "utils/lobby/duration_text.h"
#include "utils/lobby/game_time.h"

REGISTER_COMPONENT(ShopItemAdvancedButton);

namespace {

/// Twice a second is enough for a timer of seconds.
constexpr float RefreshSeconds = 0.5f;

}  // namespace

void ShopItemAdvancedButton::Describe(Fields& f) {
  f("Timer", _timer);
  f("TimerText", _timerText);
}

void ShopItemAdvancedButton::DescribeOperations(Operations& op) { op("OnClick", &ShopItemAdvancedButton::OnClick); }

void ShopItemAdvancedButton::OpenShopItem(const std::string& shopKey) {
  _shopKey = shopKey;
  const auto row = DataShop::GetData(shopKey);
  // Set before Refresh, because Refresh may call Leave at once, and Leave gives this tab to
  // RemoveButton.
  _tabId = row ? row->TabID : std::string();
  _untilRefresh = 0;
  Refresh();
}

void ShopItemAdvancedButton::OnClick() {
  const auto* offer = GameData::Find<GameData::Shop_AdvancedData>(_shopKey);
  const auto shop = ShopController::Instance();
  if (!offer || !shop) return;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  shop->ShowShopAdvancedPopup(offer).Forget();
}

void ShopItemAdvancedButton::OnUpdate() {
  _untilRefresh -= FrameTime::Delta();
  if (_untilRefresh > 0) return;
  // Set afresh instead of added to, so a long frame leads to one refresh and not to several in a
  // row.
  _untilRefresh = RefreshSeconds;
  Refresh();
}

void ShopItemAdvancedButton::Refresh() {
  if (_shopKey.empty()) return;
  const auto shop = ShopController::Instance();
  const auto* offer = GameData::Find<GameData::Shop_AdvancedData>(_shopKey);
  // A missing controller or row counts as an offer that has ended, just like any state other than
  // Appeared.
  if (!shop || !offer || shop->GetAdvancedOpenType(*offer) != ShopAdvancedAppearType::Appeared) return Leave();
  const auto& user = UserData::Instance();
  const DateTime end = user ? user->Shop->GetAdvancedExpiredDate(_shopKey) : DateTime::MinValue();
  const double left = (end - AppUtils::GetGameTime()).TotalSeconds();
  // With less than a second left, or with no user and so an end of MinValue, the timer is hidden;
  // the icon itself stays until the check above fails.
  if (_timer) _timer->SetActive(left >= 1);
  if (_timerText && left >= 1) _timerText->SetText(AppUtils::GetTwoDuration_Sec(static_cast<float>(left)));
}

void ShopItemAdvancedButton::Leave() {
  if (const auto shop = ShopController::Instance()) shop->RemoveButton(_tabId);
  // An empty key is what stops Refresh from leaving a second time.
  _shopKey.clear();
  const auto hud = LobbyUIController::Instance();
  if (hud) hud->RemoveLobbyHUDButton(GetComponent<LobbyHUDButton>());
  // An icon from the pool goes back to it for reuse; one that was not spawned there is merely
  // switched off.
  if (const auto pools = UIPoolsManager::Instance(); pools && pools->IsSpawned(&GetTransform())) {
    pools->Despawn(&GetTransform());
  } else {
    GetObject().SetActive(false);
  }
  // Runs last, when the icon is already off the HUD, so the remaining buttons are laid out without
  // it.
  if (hud) hud->UpdateLayoutGroupBtnPos();
}
