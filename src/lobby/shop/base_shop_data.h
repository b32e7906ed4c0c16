#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/enum.h"
#include "ids/purchase_type.h"

namespace GameData {
struct ShopData;
struct Shop_InAppData;
struct Shop_GuildData;
}  // namespace GameData

/// The rules that a shop entry follows; a row may name several.
NAMED_ENUM(SaleType, None, TimeRefresh, LevelOpen, IncreaseCost, LimitedRepeat, LimitedPurchase, EventSale, FlashSale,
           LobbyEventShopOpen, ChangeToTarget, OnceOffer, SeasonPass, MultiplePack, TriplePack, Selectable,
           PeriodicalEventPass, WeeklyPurchase, PiggyBank, StepProgress, Subscribe);

/// The table's word for a way to pay ("Coins", "IA"...); `None` for any other.
PurchaseType ParsePurchaseType(std::string_view text);

/// One entry of the lobby's shop, made from a row of either shop table. Each is its caller's own copy, which the
/// shop's stock rules fill with what was rolled for the player.
struct BaseShopData {
  static BaseShopData From(const GameData::ShopData& row);
  static BaseShopData From(const GameData::Shop_InAppData& row);

  /// Throws `InvalidOperationException` for a name that is no sale type, "None" included.
  void SetSaleTypes(const std::vector<std::string>& names);
  void SetPurchaseType(std::string_view text);
  void SetHeight();
  /// Throws `FormatException` for a date that is not yyyyMMdd.
  void SetDates();
  bool IsAvailableDate() const;
  bool Has(SaleType type) const;

  const GameData::ShopData* shopData = nullptr;
  const GameData::Shop_InAppData* shopInAppData = nullptr;
  std::string Key = {};
  std::string TabID = {};
  std::string OverriderTabID = {};
  int Index = 0;
  std::vector<SaleType> SaleTypes = {};
  std::vector<int> RefreshHours = {};
  int PurchaseCount = 0;
  int OpenedLevel = 0;
  float Cost_IncreasedMultiple = 0;
  int Cost_IncreasedValue = 0;
  int Cost_MaxValue = 0;
  std::string ItemIcon = {};
  std::vector<int> ItemRandomChance = {};
  std::vector<std::string> ItemKey = {};
  std::vector<int> ItemCount = {};
  std::vector<int> ItemCountRandom = {};
  ::PurchaseType PurchaseType = ::PurchaseType::None;
  int Cost = 0;
  std::vector<int> OnlyQuestOpened = {};
  std::vector<int> AfterClearQuest = {};
  int FlashGrouping = 0;
  int DiscountedRate = 0;
  int LobbyEventPoint = 0;
  std::vector<int> StartDate = {};
  std::vector<int> EndDate = {};
  std::vector<std::string> LocalEvents = {};
  int LimitedInfo_Cooltime = 0;
  int LimitedInfo_PurchaseCount = 0;
  int PaymentAmount = 0;
  std::vector<int> RepeatInfo_LevelCondition = {};
  int RepeatInfo_Duration = 0;
  int RepeatInfo_Cooltime = 0;
  bool RepeatInfo_OpenOnCooltime = false;
  std::string InAppKey = {};
  std::string SalePriceKey = {};
  std::string NameKey = {};
  std::string DescKey = {};
  std::string PrefabName = {};
  float InAppUSD = 0;
  std::string LobbyEventShopOpenedEventKey = {};
  std::string LobbyEventShopOpenedShopKey = {};
  int LobbyEventShopOpenedPurchasedCount = 0;
  int ChangeToTargetEndTime = 0;
  std::string ChangeToTargetKey = {};
  std::string ServerPurchaseType = {};
  std::vector<std::string> ShopKeyList = {};
  std::vector<std::string> MultipleRewardItemKey = {};
  std::vector<int> MultipleRewardItemCount = {};
  const GameData::Shop_GuildData* GuildReward = nullptr;
  std::vector<std::string> LobbyEventKeyList = {};
  std::vector<std::string> PeriodicalEventKeyList = {};
  /// In rows of a tab, 6 to a row.
  float ShopItemSize = 0;
  /// Rolled just now, so the cell shows its dot.
  bool IsNewItem = false;
  /// Absent without any `StartDate`.
  std::optional<std::vector<DateTime>> StartDateParse = {};
  std::optional<std::vector<DateTime>> EndDateParse = {};
};

/// Looks into the in-app table afresh on each call.
namespace ShopInAppData {

/// The first row whose `InAppKey` is the id, or else the first that ends with it.
const GameData::Shop_InAppData* GetDataByProductId(std::string_view productId);
/// The same by `Key`.
const GameData::Shop_InAppData* GetData(std::string_view key);
std::vector<const GameData::Shop_InAppData*> GetSubsribeDatas();
/// Ids without a row add nothing; an id given twice counts twice.
float TotalUSD(const std::vector<std::string>& productIds);
/// Each price rounded up to a whole dollar; subscriptions add nothing.
int TotalUSD_Ceil(const std::vector<std::string>& productIds);

}  // namespace ShopInAppData
