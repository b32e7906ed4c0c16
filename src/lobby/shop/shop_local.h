#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/date_time.h"
#include "base/fields.h"
#include "base/reactive_dictionary.h"
#include "base/reactive_property.h"
#include "economy/currencies.h"
#include "ids/merge_board_ident.h"
#include "lobby/shop/billing/purchase_data_local.h"

/// What one shop entry has sold in the running period.
struct ShopItemLocal {
  virtual ~ShopItemLocal() = default;
  virtual void Describe(Fields& f);

  void ResetPurchaseCount() { PurchaseCount = 0; }
  void ResetLimitedPurchaseCount() { LimitedPurchaseCount = 0; }
  void AddLimitedPurchaseCount(int count) { LimitedPurchaseCount = LimitedPurchaseCount.value_or(0) + count; }
  DateTime LatestPurchaseTime() const { return DateTime(LatestPurchase); }

  std::string ShopKey;
  ReactiveProperty<int> PurchaseCount;
  /// Against the entry's limited allowance; absent until it has one.
  std::optional<int> LimitedPurchaseCount;
  /// In ticks; 0 when never bought.
  int64_t LatestPurchase = 0;
};

/// An entry of a daily tab, or the offer of a limited-time tab.
struct ShopItemDailyLocal final : ShopItemLocal {};

/// A flash-sale slot with what was rolled for it.
struct ShopItemBoardLocal final : ShopItemLocal {
  void Describe(Fields& f) override;

  ::Currencies Currencies = ::Currencies::None;
  MergeBoardIdent BoardIdent = MergeBoardIdent::None;
  /// Empty after a clear, until the next roll.
  std::string ItemKey;
};

struct ShopItemDailyCollection {
  void Describe(Fields& f);
  bool CheckExpire() const;
  void SetEndTime(DateTime end) { End = end; }

  DateTime End;
  int RefreshCount = 0;
  ReactiveDictionary<std::string, std::shared_ptr<ShopItemDailyLocal>> Items;
};

/// The one offer of a limited-time tab: on sale until `End`, then cooling down until `CoolTime`.
struct ShopItemRepeatCollection {
  enum class ProgressInfo { None, Progress, Cooltime, Expire };

  void Describe(Fields& f);
  bool CheckProgress() const;
  bool CheckCooltime() const;
  bool CheckExpire() const;
  ProgressInfo GetProgressInfo() const;
  void SetItem(std::string_view key);
  void SetCoolTimeItem(std::string_view key);
  void SetEndTime(DateTime end) { End = end; }
  void SetCoolTime(DateTime end) { CoolTime = end; }

  DateTime End;
  DateTime CoolTime;
  std::shared_ptr<ShopItemDailyLocal> Item;
  /// An offer that stays on sale through the cool-down.
  std::shared_ptr<ShopItemDailyLocal> CoolTimeItem;
  int RefreshCount = 0;
};

/// The flash sale of one merge board.
struct ShopItemBoardCollection {
  void Describe(Fields& f);
  bool CheckExpire() const;
  void SetEndTime(DateTime end) { End = end; }
  /// Keeps the slots, and forgets what was rolled for them and sold.
  void Clear();

  int RefreshCount = 0;
  DateTime End;
  MergeBoardIdent BoardIdent = MergeBoardIdent::None;
  ReactiveDictionary<std::string, std::shared_ptr<ShopItemBoardLocal>> Items;
};

struct ShopAdvancedOpen {
  void Describe(Fields& f);

  int AppearedCount = 0;
  DateTime AppearedTime;
  DateTime ExpiredTime;
  DateTime PopupViewTime;
  std::optional<std::vector<int>> AppearIndexes;
};

struct ShopStepProgress {
  void Describe(Fields& f);
  void AddReceiveCount();

  int Progress = 0;
  DateTime UpdateTime;
  DateTime ExpiredTime;
};

struct ShopMultipleItem {
  void Describe(Fields& f);

  int ReceiveCount = 0;
};

struct GuildPackageItem {
  void Describe(Fields& f);

  DateTime SettingTime;
};

/// The player's lobby shop: what each tab sold and when, the rolled flash sales, the offers of the limited-time tabs,
/// the offer bookkeeping and the payer record. Each operation that takes a shop key finds its tab in the tables.
struct ShopLocal {
  void Describe(Fields& f);

  ShopItemDailyCollection& GetDailyItems(const std::string& tabId);
  ShopItemRepeatCollection& GetRepeatItems(const std::string& tabId);
  ShopItemBoardCollection& GetBoard(MergeBoardIdent board);
  void SetBoard(MergeBoardIdent board, std::shared_ptr<ShopItemBoardCollection> collection);
  void AddShopItem(MergeBoardIdent board, const std::string& shopKey, const std::string& itemKey, Currencies currency);
  std::shared_ptr<ShopItemBoardLocal> GetShopItem(MergeBoardIdent board, const std::string& key) const;
  /// Null when it has none, except for a limited-time tab, whose offer record is made.
  std::shared_ptr<ShopItemLocal> GetShopItemLocal(const std::string& key);

  /// These throw `KeyNotFoundException` for a key that no shop table holds.
  int GetPurchaseCount(const std::string& key);
  void SetPurchaseCount(const std::string& key, int count);
  void AddPurchaseCount(const std::string& key);
  void AddRefreshCount(const std::string& tabId, int count);
  int GetRefreshCount(const std::string& tabId);
  DateTime GetEndTime(const std::string& key);
  void SetEndTime(const std::string& key, DateTime end);

  /// Sold out and still cooling down.
  bool CheckLimitedPurchase(const std::string& key, int coolTimeHours);
  /// Sold out for good.
  bool CheckLimitedPurchaseOutOfStock(const std::string& key, int coolTimeHours);
  bool CheckBoardExpand();
  bool CheckEventBoardExpand();
  bool CheckEnergyBooster();
  DateTime GetEnergyBoosterExpiredTime();
  /// Starts the count again in a new week, which begins on Sunday.
  bool CheckWeeklyPurchase(const std::string& key);
  /// Once the tab's day is over: its next ends tomorrow, and its daily entries count from 0, the limited count too
  /// if asked.
  /// On a new day: the counts of the tab's time-refreshed items, or of all of them, start again.
  void RollOverDailyTab(const std::string& tab, bool limitedToo, bool everyItem = false);

  bool ContainsAdvanced(const std::string& key) const { return ShopAdvancedOpen.Contains(key); }
  int GetAdvancedAppearedCount(const std::string& key) const;
  std::vector<int> GetAdvancedAppearConditionIndexes(const std::string& key) const;
  DateTime GetAdvancedExpiredDate(const std::string& key) const;
  DateTime GetAdvancedShowDate(const std::string& key) const;
  std::vector<std::string> GetAdvancedAppearedKeys() const;
  void SetAdvancedExpiredDate(const std::string& key, DateTime date, int conditionIndex);
  void AddAdvancedAppearedCount(const std::string& key, int index);
  void SetJustAdvancedExpiredDate(const std::string& key, DateTime date);
  void SetAdvancedPurchase(const std::string& key, DateTime date);
  void SetAdvancedPopupViewDate(const std::string& key);
  void RemoveAdvanced(const std::string& key) { ShopAdvancedOpen.Remove(key); }

  /// A new record, not stored, when the key or its tab has none.
  std::shared_ptr<ShopStepProgress> GetStepProgressData(const std::string& key);
  int GetStepProgress(const std::string& key);
  DateTime GetStepProgressUpdateTime(const std::string& key);
  DateTime GetStepProgressExpiredTime(const std::string& key);
  void AddStepProgress(const std::string& key);
  void SetStepProgressExpiredTime(const std::string& key, DateTime date);

  bool IsReceivedMultipleRewards(const std::string& tabId) const;
  void AddReceivedMultipleItems(const std::string& tabId);

  void SetGuildPackageDatas(const std::vector<std::string>& keys);
  std::optional<std::vector<std::string>> GetGuildPackageList() const;
  DateTime GetGuildPackageSettingTime() const;

  /// Records a payment of real money.
  void SetPayInfo(const std::string& shopKey);
  void AddUSDSpentData(float usd);
  void AddJewelSpentData(int jewels);
  USDSpentDataLocal& GetUSDSpentData();
  JewelSpentDataLocal& GetJewelSpentData();

  ReactiveDictionary<std::string, std::shared_ptr<ShopItemDailyCollection>> ShopItems;
  ReactiveDictionary<MergeBoardIdent, std::shared_ptr<ShopItemBoardCollection>> Board;
  ReactiveDictionary<std::string, std::shared_ptr<ShopItemRepeatCollection>> RepeatItems;
  ReactiveDictionary<std::string, std::shared_ptr<ShopMultipleItem>> MultipleRewardItems;
  ReactiveDictionary<std::string, std::shared_ptr<ShopStepProgress>> ShopStepProgresses;
  DateTime RedDotTime;
  bool IsPayUser = false;
  DateTime PayUserTimer;
  int PayCount = 0;
  std::optional<std::string> LastPayItem;
  DateTime LastPayTime;
  int LastPayJewel = 0;
  int LastPayCoin = 0;
  bool IsFirstOpenExpandBoard = false;
  std::shared_ptr<USDSpentDataLocal> UsdSpentDataLocal;
  std::shared_ptr<JewelSpentDataLocal> JewelSpentDataLocal;
  ReactiveDictionary<std::string, std::shared_ptr<::ShopAdvancedOpen>> ShopAdvancedOpen;
  ReactiveDictionary<std::string, std::shared_ptr<GuildPackageItem>> GuildPackageItems;

 private:
  UnknownMembers _unknown;
};
