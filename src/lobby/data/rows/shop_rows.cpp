/*
 * Describes and checks the shop's rows: ordinary offers, store products with their price tiers,
 * flash sale candidates, guild rewards, and the advanced offers with their conditions. Offers and
 * store products share ShopRowBase, whose Describe and Check they call before their own. A store
 * product finds its tier by key, which works because the tier's own check ties that key to its
 * number. The advanced rows also turn their day numbers into times on first use and keep the
 * result.
 */
#include "lobby/data/rows/shop_rows.h"

#include "base/fields.h"
#include "lobby/data/row_check.h"
#include "lobby/data/rows/event_rows.h"
#include "lobby/shop/base_shop_data.h"

namespace GameData {
namespace {

// Nothing names these objects after this point, so their effect lies in their construction; don't
// drop one because it looks idle.
const Kind<ShopData> ShopRows;
const Kind<Shop_InAppData> InAppRows;
const Kind<InAppPriceTierData> PriceTiers;
const Kind<FlashSaleData> FlashSaleRows;
const Kind<Shop_GuildData> GuildRows;
const Kind<Shop_AdvancedConditionData> ConditionRows;
const Kind<Shop_AdvancedData> AdvancedRows;

}  // namespace

void Shop_GuildData::Describe(Fields& f) {
  f("DataKey", DataKey);
  f("ItemKey", ItemKey);
  f("ItemCount", ItemCount);
}

void ShopRowBase::Describe(Fields& f) {
  f("Index", Index);
  f("LobbyEventPoint", LobbyEventPoint);
  f("PurchaseCount", PurchaseCount);
  f("OpenedLevel", OpenedLevel);
  f("LimitedInfo_Cooltime", LimitedInfo_Cooltime);
  f("NameKey", NameKey);
  f("TabID", TabID);
  f("OverrideTabID", OverrideTabID);
  f("ItemIcon", ItemIcon);
  f("PurchaseType", PurchaseType);
  f("PrefabName", PrefabName);
  f("DescKey", DescKey);
  f("StartDate", StartDate);
  f("EndDate", EndDate);
  f("ItemCount", ItemCount);
  f("AfterClearQuest", AfterClearQuest);
  f("MultipleRewardItemCount", MultipleRewardItemCount);
  f("ItemKey", ItemKey);
  f("SaleTypes", SaleTypes);
  f("LocalEvents", LocalEvents);
  f("LobbyEventKeyList", LobbyEventKeyList);
  f("PeriodicalEventKeyList", PeriodicalEventKeyList);
  f("ShopKeyList", ShopKeyList);
  f("MultipleRewardItemKey", MultipleRewardItemKey);
}

void ShopRowBase::Check(RowCheck& check) const {
  for (const std::string& type : SaleTypes) {
    const auto parsed = ParseEnum<SaleType>(type);
    // Text that doesn't parse and the value None are both refused. The parse result must be tested
    // before it is dereferenced.
    check.Require(parsed && *parsed != SaleType::None, type + " is no sale type");
  }
  // An empty PurchaseType is allowed; other text must parse to something besides None. The leading
  // :: picks the enum, since the member of the same name hides it here.
  check.Require(PurchaseType.empty() || ParsePurchaseType(PurchaseType) != ::PurchaseType::None,
                PurchaseType + " is no way to pay");
  // Here the dates are lists, and an empty one passes without a check.
  for (const int date : StartDate) check.Date(date);
  for (const int date : EndDate) check.Date(date);
  check.Term(NameKey);
  // Counts are matched to items by index. Spare counts are allowed, so a row with no ItemKey may
  // still carry an ItemCount.
  check.Require(ItemKey.size() <= ItemCount.size(), "each item needs a count");
}

void ShopData::Describe(Fields& f) {
  ShopRowBase::Describe(f);
  f("Cost", Cost);
  f("FlashGrouping", FlashGrouping);
  f("Cost_IncreasedValue", Cost_IncreasedValue);
  f("Cost_MaxValue", Cost_MaxValue);
  f("LimitedInfo_PurchaseCount", LimitedInfo_PurchaseCount);
  f("PaymentAmount", PaymentAmount);
  f("Cost_IncreasedMultiple", Cost_IncreasedMultiple);
  f("RefreshHours", RefreshHours);
  f("ItemRandomChance", ItemRandomChance);
  f("ItemCountRandom", ItemCountRandom);
}

void ShopData::Check(RowCheck& check) const {
  // Without this call the shared columns, such as sale types and dates, would go unchecked for
  // this kind of row.
  ShopRowBase::Check(check);
  // Midnight is 0; 24 is refused.
  for (const int hour : RefreshHours) check.Require(hour >= 0 && hour < 24, "a refresh hour runs from 0 to 23");
}

void Shop_InAppData::Describe(Fields& f) {
  ShopRowBase::Describe(f);
  f("RepeatInfo_OpenOnCooltime", RepeatInfo_OpenOnCooltime);
  f("RepeatInfo_Duration", RepeatInfo_Duration);
  f("RepeatInfo_Cooltime", RepeatInfo_Cooltime);
  f("DiscountedRate", DiscountedRate);
  f("ChangeToTargetEndTime", ChangeToTargetEndTime);
  f("Tier", Tier);
  f("InAppUSD", InAppUSD);
  f("ChangeToTargetKey", ChangeToTargetKey);
  f("InAppKey", InAppKey);
  f("ServerPurchaseType", ServerPurchaseType);
  f("SalePriceKey", SalePriceKey);
  f("ProductType", ProductType);
  f("GuildReward", GuildReward);
  f("RepeatInfo_LevelCondition", RepeatInfo_LevelCondition);
  f("OnlyQuestOpened", OnlyQuestOpened);
  f("LobbyEventShopOpened", LobbyEventShopOpened);
}

void Shop_InAppData::Check(RowCheck& check) const {
  ShopRowBase::Check(check);
  check.Require(!InAppKey.empty(), "a store product needs its InAppKey");
  // The comparison is exact, so "consumable" in lower case is refused, as is an empty type.
  check.Require(ProductType == "Consumable" || ProductType == "NonConsumable" || ProductType == "Subscription",
                ProductType + " is no store product type");
  // The tier number becomes the key, so Tier 5 looks for the row "5". A missing row is reported by
  // itself, and the price is compared only when there is one.
  if (const auto* tier = Find<InAppPriceTierData>(std::to_string(Tier))) {
    // The price is stored in both rows, so a change to a tier's USD must be made in its products
    // too.
    check.Require(tier->USD == InAppUSD, "InAppUSD differs from its tier's price");
  } else {
    check.Require(false, "its Tier has no price");
  }
  // An empty list or a first entry of 0 sets no window. {5} fails for want of an upper level,
  // while {5, 10} passes. The empty test guards the [0] after it.
  check.Require(
      RepeatInfo_LevelCondition.empty() || RepeatInfo_LevelCondition[0] == 0 || RepeatInfo_LevelCondition.size() >= 2,
      "a level window needs its highest level");
}

void InAppPriceTierData::Describe(Fields& f) {
  f("Tier", Tier);
  f("USD", USD);
  f("PriceText", PriceText);
  f("IsoCurrencyCode", IsoCurrencyCode);
}

void InAppPriceTierData::Check(RowCheck& check) const {
  // Store products look up their tier by this text, so a key that differed from Tier would give
  // them another price or none.
  check.Require(Key == std::to_string(Tier), "the key must be the tier");
  check.Require(USD > 0 && !PriceText.empty(), "a tier needs a price and its text");
  // Only the length is tested, not whether such a currency exists.
  check.Require(IsoCurrencyCode.size() == 3, "the currency is its three-letter code");
}

void FlashSaleData::Describe(Fields& f) {
  f("TabID", TabID);
  f("ItemKey", ItemKey);
  f("AppearStartLevel", AppearStartLevel);
  f("AppearMaxLevel", AppearMaxLevel);
  f("CoinCost", CoinCost);
  f("DiamondCost", DiamondCost);
  f("GroupIndex", GroupIndex);
}

void FlashSaleData::Check(RowCheck& check) const {
  // A stored choice keeps only the item, and finds its price again by the row's key.
  check.Require(Key == ItemKey, "the key must be the item it sells");
  // One price is enough: 0 coins and 5 diamonds pass, while 0 and 0 fail.
  check.Require(CoinCost > 0 || DiamondCost > 0, "a candidate needs a price");
}

void Shop_AdvancedConditionData::Describe(Fields& f) {
  f("Index", Index);
  f("StartDate", StartDate);
  f("EndDate", EndDate);
  f("CanAppliedAgain", CanAppliedAgain);
  f("IgnoredIfAlreadyApplied", IgnoredIfAlreadyApplied);
  f("EnergyOver", EnergyOver);
  f("EnergyLess", EnergyLess);
  f("LevelHigher", LevelHigher);
  f("LevelLower", LevelLower);
  f("ShopVisitDaily", ShopVisitDaily);
  f("ShopVisitWeekly", ShopVisitWeekly);
  f("SpendDollarDaily", SpendDollarDaily);
  f("SpendJewelDaily", SpendJewelDaily);
  f("SpendDollarWeekly", SpendDollarWeekly);
  f("SpendJewelWeekly", SpendJewelWeekly);
  f("ConnectedDaysOver", ConnectedDaysOver);
  f("VIPLevelOver", VIPLevelOver);
  f("VIPLevelLess", VIPLevelLess);
  f("ConnectedDaysLess", ConnectedDaysLess);
  f("LocalEventKey", LocalEventKey);
  f("ShopKey", ShopKey);
  f("ConditionOr", ConditionOr);
  f("ConditionAnd", ConditionAnd);
  f("QuestOpen", QuestOpen);
  f("QuestComplete", QuestComplete);
  f("QuestCanComplete", QuestCanComplete);
  f("BeforeQuestOpen", BeforeQuestOpen);
  f("PurchaseCountList", PurchaseCountList);
  f("PurchaseDelayedList", PurchaseDelayedList);
  f("LobbyEventLevelList", LobbyEventLevelList);
  f("ShowAdvancedKeyDelayedList", ShowAdvancedKeyDelayedList);
  f("GroupsMaxPurchasedPriceDaily", GroupsMaxPurchasedPriceDaily);
  f("StepProgressList", StepProgressList);
  f("StepProgressDelayedList", StepProgressDelayedList);
  f("LobbyEventKeyList", LobbyEventKeyList);
  f("HeldItemList", HeldItemList);
  f("UnheldItemList", UnheldItemList);
  f("PurchaseKeyList", PurchaseKeyList);
  f("ShowAdvancedKeyList", ShowAdvancedKeyList);
  f("LobbyObjectList", LobbyObjectList);
  f("NotShowAdvancedKeyList", NotShowAdvancedKeyList);
  f("NotShowAdvancedKeyList", NotShowAdvancedKeyList);
}

// Works out the time from StartDate on the first call and returns the kept copy afterwards, so a
// StartDate changed after that has no effect. A default DateTime marks the value as not yet worked
// out.
DateTime Shop_AdvancedConditionData::GetStartDate() const {
  if (_start == DateTime()) _start = StartOfDay(StartDate);
  return _start;
}

DateTime Shop_AdvancedConditionData::GetEndDate() const {
  // EndOfDay, where the start uses StartOfDay, keeps the last day inside the period.
  if (_end == DateTime()) _end = EndOfDay(EndDate);
  return _end;
}

void Shop_AdvancedData::Describe(Fields& f) {
  f("EndDate", EndDate);
  f("AppearedHours", AppearedHours);
  f("MaxAppearCount", MaxAppearCount);
  f("ReappearedHours", ReappearedHours);
  f("PopupShowType", PopupShowType);
  f("FirstPopupCooltime", FirstPopupCooltime);
  f("ShowPopupCooltime", ShowPopupCooltime);
  f("ShowPopupCondition", ShowPopupCondition);
  f("PopupType", PopupType);
  f("LobbyIconType", LobbyIconType);
  f("LobbyIconDecoType", LobbyIconDecoType);
  f("LobbyIconDecoType2", LobbyIconDecoType2);
  f("BGType", BGType);
  f("DecoType", DecoType);
  f("TitleType", TitleType);
  f("TitleDecoType", TitleDecoType);
  f("LobbyIconBGScale", LobbyIconBGScale);
  f("TitleKey", TitleKey);
  f("DescKey", DescKey);
  f("ShopKey", ShopKey);
  f("LobbyEventEnd", LobbyEventEnd);
  f("CountConditionList", CountConditionList);
  f("DefaultConditionList", DefaultConditionList);
}

// Keeps its result in the same way as the condition row's dates: EndDate must be filled before the
// first call, because later calls return the stored time.
DateTime Shop_AdvancedData::GetEndDate() const {
  if (_end == DateTime()) _end = EndOfDay(EndDate);
  return _end;
}

}  // namespace GameData
