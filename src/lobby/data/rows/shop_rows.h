#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "economy/game_data.h"

namespace GameData {

/// The guild's share of an in-app pack.
struct Shop_GuildData final : Row {
  static constexpr std::string_view Schema = "Shop_Guild";
  void Describe(Fields& f) override;

  std::string DataKey;
  std::vector<std::string> ItemKey;
  std::vector<int> ItemCount;
};

/// The columns that both shop tables have.
struct ShopRowBase : Row {
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Index = 0;
  int LobbyEventPoint = 0;
  int PurchaseCount = 0;
  int OpenedLevel = 0;
  int LimitedInfo_Cooltime = 0;
  std::string NameKey;
  std::string TabID;
  std::string OverrideTabID;
  std::string ItemIcon;
  std::string PurchaseType;
  std::string PrefabName;
  std::string DescKey;
  std::vector<int> StartDate;
  std::vector<int> EndDate;
  std::vector<int> ItemCount;
  std::vector<int> AfterClearQuest;
  std::vector<int> MultipleRewardItemCount;
  std::vector<std::string> ItemKey;
  std::vector<std::string> SaleTypes;
  std::vector<std::string> LocalEvents;
  std::vector<std::string> LobbyEventKeyList;
  std::vector<std::string> PeriodicalEventKeyList;
  std::vector<std::string> ShopKeyList;
  std::vector<std::string> MultipleRewardItemKey;
};

/// A shop entry priced in coins or gems, or free, or for an advert.
struct ShopData final : ShopRowBase {
  static constexpr std::string_view Schema = "Shop";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Cost = 0;
  int FlashGrouping = 0;
  int Cost_IncreasedValue = 0;
  int Cost_MaxValue = 0;
  int LimitedInfo_PurchaseCount = 0;
  int PaymentAmount = 0;
  float Cost_IncreasedMultiple = 0;
  std::vector<int> RefreshHours;
  std::vector<int> ItemRandomChance;
  std::vector<int> ItemCountRandom;
};

/// A store product, bought with real money.
struct Shop_InAppData final : ShopRowBase {
  static constexpr std::string_view Schema = "Shop_InApp";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  bool RepeatInfo_OpenOnCooltime = false;
  int RepeatInfo_Duration = 0;
  int RepeatInfo_Cooltime = 0;
  int DiscountedRate = 0;
  int ChangeToTargetEndTime = 0;
  /// The price step of the store; `InAppPriceTier` gives its prices.
  int Tier = 0;
  float InAppUSD = 0;
  std::string ChangeToTargetKey;
  std::string InAppKey;
  std::string ServerPurchaseType;
  std::string SalePriceKey;
  /// "Consumable", "NonConsumable" or "Subscription".
  std::string ProductType;
  Link<Shop_GuildData> GuildReward;
  std::vector<int> RepeatInfo_LevelCondition;
  std::vector<int> OnlyQuestOpened;
  /// Event key, event shop key and a count of its purchases.
  std::vector<std::string> LobbyEventShopOpened;
};

/// What the store charges at one price step, keyed by the step.
struct InAppPriceTierData final : Row {
  static constexpr std::string_view Schema = "InAppPriceTier";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  int Tier = 0;
  float USD = 0;
  /// As the store shows it, such as "$4.99".
  std::string PriceText;
  std::string IsoCurrencyCode = "USD";
};

/// A candidate of a flash-sale slot, keyed by the reward key it sells.
struct FlashSaleData final : Row {
  static constexpr std::string_view Schema = "FlashSale";
  void Describe(Fields& f) override;
  void Check(RowCheck& check) const override;

  std::string TabID;
  std::string ItemKey;
  int AppearStartLevel = 0;
  /// 0 for any level.
  int AppearMaxLevel = 0;
  /// 0 or less: not sold for coins.
  int CoinCost = 0;
  int DiamondCost = 0;
  int GroupIndex = 0;
};

/// One condition row of an advanced offer, keyed by the offer's shop key and its number.
struct Shop_AdvancedConditionData final : Row {
  static constexpr std::string_view Schema = "Shop_AdvancedCondition";
  void Describe(Fields& f) override;

  bool HasDate() const { return StartDate != 0 && EndDate != 0; }
  DateTime GetStartDate() const;
  DateTime GetEndDate() const;

  int Index = 0;
  int StartDate = 0;
  int EndDate = 0;
  int CanAppliedAgain = 0;
  int IgnoredIfAlreadyApplied = 0;
  int EnergyOver = 0;
  int EnergyLess = 0;
  int LevelHigher = 0;
  int LevelLower = 0;
  int ShopVisitDaily = 0;
  int ShopVisitWeekly = 0;
  int SpendDollarDaily = 0;
  int SpendJewelDaily = 0;
  int SpendDollarWeekly = 0;
  int SpendJewelWeekly = 0;
  int ConnectedDaysOver = 0;
  int VIPLevelOver = 0;
  int VIPLevelLess = 0;
  int ConnectedDaysLess = 0;
  std::string LocalEventKey;
  std::string ShopKey;
  std::vector<int> ConditionOr;
  std::vector<int> ConditionAnd;
  std::vector<int> QuestOpen;
  std::vector<int> QuestComplete;
  std::vector<int> QuestCanComplete;
  std::vector<int> BeforeQuestOpen;
  std::vector<int> PurchaseCountList;
  std::vector<int> PurchaseDelayedList;
  std::vector<int> LobbyEventLevelList;
  std::vector<int> ShowAdvancedKeyDelayedList;
  std::vector<int> GroupsMaxPurchasedPriceDaily;
  std::vector<int> StepProgressList;
  std::vector<int> StepProgressDelayedList;
  std::vector<std::string> LobbyEventKeyList;
  std::vector<std::string> HeldItemList;
  std::vector<std::string> UnheldItemList;
  std::vector<std::string> PurchaseKeyList;
  std::vector<std::string> ShowAdvancedKeyList;
  std::vector<std::string> LobbyObjectList;
  std::vector<std::string> NotShowAdvancedKeyList;

 private:
  mutable DateTime _start;
  mutable DateTime _end;
};

/// A personal offer of one shop entry, shown while its conditions hold.
struct Shop_AdvancedData final : Row {
  static constexpr std::string_view Schema = "Shop_Advanced";
  void Describe(Fields& f) override;

  DateTime GetEndDate() const;

  int EndDate = 0;
  int AppearedHours = 0;
  int MaxAppearCount = 0;
  int ReappearedHours = 0;
  int PopupShowType = 0;
  int FirstPopupCooltime = 0;
  int ShowPopupCooltime = 0;
  int ShowPopupCondition = 0;
  int PopupType = 0;
  int LobbyIconType = 0;
  int LobbyIconDecoType = 0;
  int LobbyIconDecoType2 = 0;
  int BGType = 0;
  int DecoType = 0;
  int TitleType = 0;
  int TitleDecoType = 0;
  float LobbyIconBGScale = 0;
  std::string TitleKey;
  std::string DescKey;
  std::string ShopKey;
  std::string LobbyEventEnd;
  std::vector<int> CountConditionList;
  std::vector<int> DefaultConditionList;

 private:
  mutable DateTime _end;
};

}  // namespace GameData
