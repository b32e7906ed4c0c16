/*
 * Decides whether a pack's button must stay off, by testing its shop row against the player's
 * finished quests and, for a multiple pack, against what the shop still sells.
 */
#include "lobby/shop/views/triple_pack_button.h"

#include <algorithm>

#include "boot/profile/user_data.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"

bool TriplePackButton::CantEnable(std::string_view shopKey) {
  if (shopKey.empty()) return true;
  const auto row = DataShop::GetData(shopKey);
  const auto& user = UserData::Instance();
  if (!row || !user || !user->Quest) return true;
  const auto& completed = user->Quest->Completed;
  // A row that lists no quests passes, because all_of holds for an empty list.
  if (!std::ranges::all_of(row->AfterClearQuest, [&](int id) { return completed.Contains(id); })) return true;
  if (!row->Has(SaleType::MultiplePack)) return false;
  const auto shop = ShopController::Instance();
  if (!shop) return true;
  const auto forSale = [&](std::string_view key) {
    const auto listed = DataShop::GetData(key);
    return listed && shop->IsPurchasable(*listed);
  };
  // One purchasable key is enough, and a listed key without a row counts as not for sale.
  return !forSale(row->Key) && std::ranges::none_of(row->ShopKeyList, forSale);
}
