#include "lobby/features/vip/vip_event_view.h"

#include <cmath>

#include "base/fields.h"
#include "base/format.h"
#include "base/unbuilt.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "lobby/data/game_data.h"
#include "lobby/features/vip/subscribe_vip_controller.h"
#include "lobby/features/vip/vip_level_data.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(VipEventView);

void VipEventView::Describe(Fields& f) {
  f("Point", _point).Required();
  f("Shop", _shop);
  f("ShopText", _shopText);
  f("WinObj", _winObj);
}

void VipEventView::SetVipPoint(float dollars) {
  const int points = static_cast<int>(std::ceil(dollars)) * SubscribeVIPController::GetPointByBuy();
  _point->SetText(AppUtils::TermFormat("VipPoint_Gained", points));
}

void VipEventView::SetShop() {
  if (!_shop || !_shopText) return;
  const int level = VipLevelData::GetVIPLevel();
  const auto* row = GameData::Find<GameData::VipLevelData>(level);
  const bool shown = SubscribeVIPController::HasVip() && row && row->ExtraShopDiamond > 0;
  _shop->SetActive(shown);
  if (shown)
    _shopText->SetText(AppUtils::TermFormat("VipPoint_Level", level) + Format(" +{0}%", row->ExtraShopDiamond));
}

void VipEventView::SetWin(const std::string&) {
  UNBUILT("VIP views: the win window's badge of VipEventView::SetWin");
  if (_winObj) _winObj->SetActive(false);
}
