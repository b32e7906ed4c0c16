/*
 * Writes the player's VIP level and the perks of its table row into the texts. It does not ask
 * whether a subscription runs: the numbers are what the level gives a subscriber, and the host
 * view tells whether they are in force. Nothing is watched here, so the host must call Refresh
 * when it shows or when the level changes.
 */
#include "lobby/features/vip/vip_perks_view.h"

#include "base/fields.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "economy/game_data.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "lobby/features/vip/vip_level_data.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(VipPerksView);

void VipPerksView::Describe(Fields& f) {
  f("Level", _level).Required();
  // The one optional text, hence the null check in Refresh.
  f("Points", _points);
  f("Cakes", _cakes).Required();
  f("Coins", _coins).Required();
  f("Gems", _gems).Required();
}

void VipPerksView::Refresh() {
  const int level = VipLevelData::GetVIPLevel();
  const auto* row = GameData::Find<GameData::VipLevelData>(level);
  _level->SetText(AppUtils::TermFormat(Format("Vip{0}", level)));
  if (_points) {
    const auto& user = UserData::Instance();
    _points->SetText(AppUtils::TermFormat("VipPerk_Points", user ? user->VipPoint.Value() : 0));
  }
  // Without its row the level gives nothing, and the view says so rather than show stale numbers.
  _cakes->SetText(AppUtils::TermFormat("VipPerk_Cakes", row ? row->BackpackSpace : 0));
  _coins->SetText(AppUtils::TermFormat("VipPerk_Coins", row ? row->ExtraLevelCoin : 0));
  _gems->SetText(AppUtils::TermFormat("VipPerk_Gems", row ? row->ExtraShopDiamond : 0));
}
