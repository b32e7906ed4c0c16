/*
 * Turns rows of the two shop tables into `BaseShopData` entries and looks up in-app rows by key or
 * product id. Each `From` copies the columns that both tables share, then those of its own table,
 * and ends in `Finish`, which parses the text columns and derives height and dates.
 * `IsAvailableDate` and `Has` read only those derived fields, so they mean nothing on an entry
 * that skipped that last step. The lookups and dollar totals keep no state and scan the in-app
 * table on each call.
 */
#include "lobby/shop/base_shop_data.h"

#include <algorithm>
#include <cmath>

#include "base/exception.h"
#include "base/strings.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/data/rows/shop_rows.h"
#include "utils/lobby/game_time.h"

namespace {

constexpr float OneRow = 1;
constexpr float ThreeRows = 3;

// Sale types and the way to pay are shared columns too, but they are left out here because
// `Finish` has to parse them.
void CopyCommon(BaseShopData& data, const GameData::ShopRowBase& row) {
  data.Key = row.Key;
  data.TabID = row.TabID;
  data.OverriderTabID = row.OverrideTabID;
  data.Index = row.Index;
  data.PurchaseCount = row.PurchaseCount;
  data.OpenedLevel = row.OpenedLevel;
  data.ItemIcon = row.ItemIcon;
  data.ItemKey = row.ItemKey;
  data.ItemCount = row.ItemCount;
  data.AfterClearQuest = row.AfterClearQuest;
  data.LobbyEventPoint = row.LobbyEventPoint;
  data.StartDate = row.StartDate;
  data.EndDate = row.EndDate;
  data.LocalEvents = row.LocalEvents;
  data.LimitedInfo_Cooltime = row.LimitedInfo_Cooltime;
  data.NameKey = row.NameKey;
  data.DescKey = row.DescKey;
  data.PrefabName = row.PrefabName;
  data.ShopKeyList = row.ShopKeyList;
  data.MultipleRewardItemKey = row.MultipleRewardItemKey;
  data.MultipleRewardItemCount = row.MultipleRewardItemCount;
  data.LobbyEventKeyList = row.LobbyEventKeyList;
  data.PeriodicalEventKeyList = row.PeriodicalEventKeyList;
}

// Must come after the copying: `SetSaleTypes` names `Key` in its error, `SetHeight` reads
// `PrefabName`, and `SetDates` reads `StartDate` and `EndDate`.
void Finish(BaseShopData& data, const std::vector<std::string>& saleTypes, std::string_view purchaseType) {
  data.SetSaleTypes(saleTypes);
  data.SetPurchaseType(purchaseType);
  data.SetHeight();
  data.SetDates();
}

/// An exact match first, so that "Pack_1" finds itself and not "StarterPack_1" listed before it.
template <class Field>
const GameData::Shop_InAppData* FindInApp(std::string_view text, Field field) {
  const GameData::Shop_InAppData* ending = nullptr;
  for (const auto& row : GameData::All<GameData::Shop_InAppData>()) {
    const std::string& value = row.*field;
    if (value == text) return &row;
    // Remembers only the first row that ends with the text and goes on looking, since an exact
    // match further down still wins. An empty text is a suffix of every value, so callers have to
    // keep it out.
    if (!ending && value.ends_with(text)) ending = &row;
  }
  return ending;
}

}  // namespace

// The match is exact and case-sensitive, so "coins" gives `None`.
PurchaseType ParsePurchaseType(std::string_view text) {
  if (text == "Free") return PurchaseType::Free;
  if (text == "Coins") return PurchaseType::Coin;
  if (text == "Diamonds") return PurchaseType::Diamond;
  if (text == "IA") return PurchaseType::InApp;
  if (text == "AD") return PurchaseType::AD;
  return PurchaseType::None;
}

BaseShopData BaseShopData::From(const GameData::ShopData& row) {
  BaseShopData data;
  // Only one of the two row pointers is set, which tells the entry's table. It points into the
  // table and owns nothing.
  data.shopData = &row;
  CopyCommon(data, row);
  data.RefreshHours = row.RefreshHours;
  data.Cost_IncreasedMultiple = row.Cost_IncreasedMultiple;
  data.Cost_IncreasedValue = row.Cost_IncreasedValue;
  data.Cost_MaxValue = row.Cost_MaxValue;
  data.ItemRandomChance = row.ItemRandomChance;
  data.ItemCountRandom = row.ItemCountRandom;
  data.Cost = row.Cost;
  data.FlashGrouping = row.FlashGrouping;
  data.LimitedInfo_PurchaseCount = row.LimitedInfo_PurchaseCount;
  data.PaymentAmount = row.PaymentAmount;
  // Set before `Finish`, as `SetHeight` assigns a size only for the prefabs it knows; with any
  // other prefab this one stays, while an in-app entry stays at 0.
  data.ShopItemSize = OneRow;
  Finish(data, row.SaleTypes, row.PurchaseType);
  return data;
}

BaseShopData BaseShopData::From(const GameData::Shop_InAppData& row) {
  BaseShopData data;
  data.shopInAppData = &row;
  CopyCommon(data, row);
  data.OnlyQuestOpened = row.OnlyQuestOpened;
  data.DiscountedRate = row.DiscountedRate;
  data.RepeatInfo_LevelCondition = row.RepeatInfo_LevelCondition;
  data.RepeatInfo_Duration = row.RepeatInfo_Duration;
  data.RepeatInfo_Cooltime = row.RepeatInfo_Cooltime;
  data.RepeatInfo_OpenOnCooltime = row.RepeatInfo_OpenOnCooltime;
  data.InAppKey = row.InAppKey;
  data.SalePriceKey = row.SalePriceKey;
  data.InAppUSD = row.InAppUSD;
  data.ChangeToTargetEndTime = row.ChangeToTargetEndTime;
  data.ChangeToTargetKey = row.ChangeToTargetKey;
  data.ServerPurchaseType = row.ServerPurchaseType;
  data.GuildReward = row.GuildReward.Get();
  // Read by position: event key, shop key, purchase count. A shorter list leaves the three fields
  // at their defaults, and elements past the third are ignored.
  if (row.LobbyEventShopOpened.size() >= 3) {
    data.LobbyEventShopOpenedEventKey = row.LobbyEventShopOpened[0];
    data.LobbyEventShopOpenedShopKey = row.LobbyEventShopOpened[1];
    const auto count = Strings::TryParseInt(row.LobbyEventShopOpened[2]);
    if (!count) throw FormatException(row.Key + ": the purchase count of LobbyEventShopOpened is no number");
    data.LobbyEventShopOpenedPurchasedCount = *count;
  }
  Finish(data, row.SaleTypes, row.PurchaseType);
  return data;
}

void BaseShopData::SetSaleTypes(const std::vector<std::string>& names) {
  SaleTypes.clear();
  for (const std::string& name : names) {
    const auto type = ParseEnum<SaleType>(name);
    if (!type || *type == SaleType::None) throw InvalidOperationException(Key + ": no sale type " + name);
    SaleTypes.push_back(*type);
  }
}

void BaseShopData::SetPurchaseType(std::string_view text) {
  // An unknown word leaves the field as it was, which is `None` on a new entry.
  if (const auto parsed = ParsePurchaseType(text); parsed != PurchaseType::None) PurchaseType = parsed;
}

void BaseShopData::SetHeight() {
  // The default name matches neither branch below, so it leaves the size alone.
  if (PrefabName.empty()) PrefabName = "ShopItemView";
  if (PrefabName == "ShopLimitedTimeItemView" || PrefabName == "ShopItemViewExpandBoard" ||
      PrefabName == "ShopItemViewExpandEventBoard") {
    ShopItemSize = ThreeRows;
  } else if (PrefabName == "ShopItemView2") {
    ShopItemSize = OneRow;
  }
}

void BaseShopData::SetDates() {
  // Leaves both parsed lists absent, which `IsAvailableDate` takes as no limit in time.
  if (StartDate.empty()) return;
  StartDateParse.emplace();
  EndDateParse.emplace();
  // Dates pair up by position, and one without a partner is dropped: two starts with one end give
  // a single window.
  for (size_t i = 0; i < StartDate.size() && i < EndDate.size(); ++i) {
    StartDateParse->push_back(GameData::StartOfDay(StartDate[i]));
    EndDateParse->push_back(GameData::EndOfDay(EndDate[i]));
  }
}

bool BaseShopData::IsAvailableDate() const {
  if (!StartDateParse || StartDateParse->empty()) return true;
  const DateTime now = AppUtils::GetGameTime();
  for (size_t i = 0; i < StartDateParse->size() && i < EndDateParse->size(); ++i) {
    // Both ends are inclusive, and one matching window is enough.
    if ((*StartDateParse)[i] <= now && now <= (*EndDateParse)[i]) return true;
  }
  return false;
}

bool BaseShopData::Has(SaleType type) const { return std::ranges::find(SaleTypes, type) != SaleTypes.end(); }

namespace ShopInAppData {

const GameData::Shop_InAppData* GetDataByProductId(std::string_view productId) {
  return FindInApp(productId, &GameData::Shop_InAppData::InAppKey);
}

const GameData::Shop_InAppData* GetData(std::string_view key) { return FindInApp(key, &GameData::Row::Key); }

std::vector<const GameData::Shop_InAppData*> GetSubsribeDatas() {
  std::vector<const GameData::Shop_InAppData*> rows;
  for (const auto& row : GameData::All<GameData::Shop_InAppData>()) {
    if (row.ProductType == "Subscription") rows.push_back(&row);
  }
  return rows;
}

float TotalUSD(const std::vector<std::string>& productIds) {
  float total = 0;
  for (const std::string& id : productIds) {
    // An empty id would match some row by suffix in `FindInApp` and add its price.
    if (id.empty()) continue;
    if (const auto* row = GetDataByProductId(id)) total += row->InAppUSD;
  }
  return total;
}

int TotalUSD_Ceil(const std::vector<std::string>& productIds) {
  int total = 0;
  for (const std::string& id : productIds) {
    if (id.empty()) continue;
    const auto* row = GetDataByProductId(id);
    if (!row) continue;
    // Checked before the subscription is left out, so an unknown product type throws instead of
    // being counted or skipped silently.
    if (row->ProductType != "Consumable" && row->ProductType != "NonConsumable" && row->ProductType != "Subscription") {
      throw ArgumentException(row->Key + ": no store product type " + row->ProductType);
    }
    // Rounded per product, not on the sum: prices of 1.5 and 2.5 give 2 + 3 = 5, where `TotalUSD`
    // gives 4.
    if (row->ProductType != "Subscription") total += static_cast<int>(std::ceil(row->InAppUSD));
  }
  return total;
}

}  // namespace ShopInAppData
