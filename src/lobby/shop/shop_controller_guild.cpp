// The guild's weekly shop of the shop controller: its opening days and this week's packages.

#include <algorithm>

#include "lobby/data/rows/base_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/features/guild/guild_id_controller.h"
#include "lobby/shop/advanced_conditions.h"
#include "lobby/shop/data_shop.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "utils/lobby/game_time.h"

namespace {

constexpr std::string_view GuildPack = "GuildPack";

}  // namespace

DateTime ShopController::GetGuildShopEndDate() {
  const auto* row = GameData::Find<GameData::Shop_BaseData>("GuildShop_DayOfWeek");
  if (!row) return DateTime::MinValue();
  const std::vector<int>& days = row->Var_2;
  const int today = static_cast<int>(AppUtils::GetGameTime().DayOfWeek());
  const auto found = std::ranges::find(days, today);
  if (found == days.end()) return DateTime::MinValue();
  // The run of days that follow one another from today, Saturday running on to Sunday.
  auto last = found;
  while (last + 1 != days.end() && *(last + 1) == (*last + 1) % 7) ++last;
  const int run = static_cast<int>(last - found) + 1;
  return AppUtils::GetFlooredGameTime_Day().AddDays(run).AddSeconds(-1);
}

bool ShopController::CanBuyGuildShopItems() {
  if (GuildIdController::Instance()->EmptyId() || GetGuildShopEndDate() == DateTime::MinValue()) return false;
  const auto items = GetGuildShopItems();
  return items && std::ranges::any_of(*items, [&](const BaseShopData& item) { return IsPurchasable(item); });
}

std::optional<std::vector<BaseShopData>> ShopController::GetGuildShopItems() {
  if (GuildIdController::Instance()->EmptyId()) return std::nullopt;
  ShopLocal& shop = Shop();
  const auto week = [](DateTime time) { return AppUtils::GetFlooredTime_Week(time); };
  std::vector<std::string> keys;
  const auto stored = shop.GetGuildPackageList();
  if (stored && !stored->empty() && week(shop.GetGuildPackageSettingTime()) >= week(AppUtils::GetGameTime())) {
    keys = *stored;
  } else {
    // Chosen once a week, on the first request that finds no list of this week.
    for (const GameData::Shop_InAppData* row : DataShop::GetShopInAppDatas()) {
      if (row->TabID == GuildPack && CheckCanOpen(ShopDataUtils::GetConditionData(row->Key, 0))) {
        keys.push_back(row->Key);
      }
    }
    shop.SetGuildPackageDatas(keys);
  }
  std::vector<BaseShopData> items;
  for (const std::string& key : keys) {
    if (auto data = DataShop::GetData(key)) items.push_back(std::move(*data));
  }
  return items;
}
