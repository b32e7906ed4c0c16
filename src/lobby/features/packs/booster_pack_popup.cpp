/*
 * Readies the popup as it starts to show: it stamps the first view in the profile, then looks up
 * the shop row and hands it to the item's view, or hides that view when the row is missing.
 */
#include "lobby/features/packs/booster_pack_popup.h"

#include "boot/profile/user_data.h"
#include "engine/scene/scene_object.h"
#include "framework/log/debug.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/views/shop_item_view.h"
#include "utils/lobby/game_time.h"
#include "views/view_db.h"

REGISTER_COMPONENT(BoosterPackPopup);

void BoosterPackPopup::Describe(Fields& f) {
  BasePopup::Describe(f);
  f("Item", _item).Required();
}

void BoosterPackPopup::OnStartShow() {
  BasePopup::OnStartShow();
  // Only the first opening writes the time; later ones leave it as it was.
  if (const auto& user = UserData::Instance(); user && !user->FirstViewTime.Find(FirstViewKey))
    user->FirstViewTime.Set(FirstViewKey, AppUtils::GetGameTime());
  const auto row = DataShop::GetData(ShopKey);
  _item->GetObject().SetActive(row.has_value());
  if (!row) return Debug::LogError(std::string("No shop row ") + ShopKey);
  // Named by what it sells, as the shop's cells are.
  _item->GetObject().SetName(row->Key);
  _item->SetShopFrom(ViewDB::BoosterPack);
  _item->SetView(*row);
}
