/*
 * Keeps the stored shop state: purchase counts and times, the end of a tab's offers, appeared
 * advanced offers, step progress, the guild's package list and payment details. Most item methods
 * start from a shop key: DataShop gives its tab, KindOf sorts the tab into board, limited-time or
 * daily, and that picks the map Board, RepeatItems or ShopItems. End times and refresh counts
 * belong to the whole tab or board, not to one item. Getters that return a reference create what
 * is missing, and the limit and weekly checks may reset run-out counts before they answer, so even
 * a question can change the stored state.
 */
#include "lobby/shop/shop_local.h"

#include <algorithm>

#include "base/exception.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "framework/log/debug.h"
#include "lobby/shop/data_shop.h"
#include "utils/lobby/game_time.h"

namespace {

enum class Kind { Board, Limited, Daily };

DateTime Now() { return AppUtils::GetGameTime(); }

/// The wide test counts the flower and winter flash tabs as board sales; the narrow one does not.
Kind KindOf(std::string_view tab, bool wide) {
  // A tab whose name merely contains "EventSale" is a board sale, but the tab equal to
  // DataShop::EventSale is not one on this ground.
  const bool eventSale = tab.find("EventSale") != std::string_view::npos && tab != DataShop::EventSale;
  // Tested before the limited-time tabs, so a tab that fits both tests is kept with the boards.
  if (eventSale || (wide ? DataShop::IsFlashSaleTab(tab) : tab == DataShop::FlashSale)) return Kind::Board;
  if (DataShop::IsLimitedTimeTab(tab)) return Kind::Limited;
  // The fallback: a tab that neither test knows is handled as a daily one.
  return Kind::Daily;
}

// For callers that cannot go on without the table entry: an unknown key throws here, while methods
// that call DataShop::GetData themselves choose their own answer.
BaseShopData DataOf(const std::string& key) {
  auto data = DataShop::GetData(key);
  if (!data) throw KeyNotFoundException("No shop entry " + key);
  // The move is spelled out because *data is not a plain local variable, so a bare return would
  // copy the entry.
  return std::move(*data);
}

/// Sunday starts a week.
DateTime WeekFloor(DateTime time) { return AppUtils::GetFlooredTime_Week(time.AddDays(1)); }

void LogNoSlot(const std::string& key, MergeBoardIdent board) {
  Debug::LogError(Format("No {0} on board of type {1}!", key, EnumName(board)));
}

template <class T>
std::shared_ptr<T>& Ensure(std::shared_ptr<T>& record) {
  if (!record) record = std::make_shared<T>();
  return record;
}

// A stored null counts as missing and is replaced. The reference stays good only while a shared
// pointer to that record lives, so don't hold it across a call that may replace the entry, such as
// SetBoard.
template <class K, class T>
T& EnsureIn(ReactiveDictionary<K, std::shared_ptr<T>>& map, const K& key) {
  if (!map.GetOr(key)) map.Set(key, std::make_shared<T>());
  return *map.At(key);
}

}  // namespace

void ShopItemLocal::Describe(Fields& f) {
  f("ShopKey", ShopKey);
  f("PurchaseCount", PurchaseCount);
  f("LimitedPurchaseCount", LimitedPurchaseCount);
  f("LatestPurchase", LatestPurchase);
}

// The base fields go first, then those that only a board item has.
void ShopItemBoardLocal::Describe(Fields& f) {
  ShopItemLocal::Describe(f);
  f("Currencies", Currencies);
  f("BoardIdent", BoardIdent);
  f("ItemKey", ItemKey);
}

void ShopItemDailyCollection::Describe(Fields& f) {
  f("End", End);
  f("RefreshCount", RefreshCount);
  f("Items", Items);
}

// The end itself still belongs to the running period: with End at 00:00:00 the collection expires
// just after that moment, not on it.
bool ShopItemDailyCollection::CheckExpire() const { return End < Now(); }

void ShopItemRepeatCollection::Describe(Fields& f) {
  f("End", End);
  f("CoolTime", CoolTime);
  f("Item", Item);
  f("CoolTimeItem", CoolTimeItem);
  f("RefreshCount", RefreshCount);
}

bool ShopItemRepeatCollection::CheckProgress() const { return End > Now(); }

// Both bounds count. With End at 10:00 and CoolTime at 12:00, the cool-down covers 10:00 and 12:00
// themselves; before it the offer is in progress, and after 12:00 it has expired.
bool ShopItemRepeatCollection::CheckCooltime() const {
  const DateTime now = Now();
  return End <= now && now <= CoolTime;
}

bool ShopItemRepeatCollection::CheckExpire() const { return CoolTime < Now(); }

// Progress is asked first, so a slot whose End lies ahead is in progress whatever CoolTime holds.
// Expire is what remains when neither test holds.
ShopItemRepeatCollection::ProgressInfo ShopItemRepeatCollection::GetProgressInfo() const {
  if (CheckProgress()) return ProgressInfo::Progress;
  return CheckCooltime() ? ProgressInfo::Cooltime : ProgressInfo::Expire;
}

// Starts a new offer with a new record, so counts of the previous offer do not carry over. The
// cool-down offer belonged to the previous one and goes with it.
void ShopItemRepeatCollection::SetItem(std::string_view key) {
  Item = std::make_shared<ShopItemDailyLocal>();
  Item->ShopKey = key;
  Item->LimitedPurchaseCount = 0;
  CoolTimeItem = nullptr;
}

// An empty key means that the slot has no cool-down offer. Any other key gets a new record, even
// if the same key was set before.
void ShopItemRepeatCollection::SetCoolTimeItem(std::string_view key) {
  if (key.empty()) {
    CoolTimeItem = nullptr;
    return;
  }
  CoolTimeItem = std::make_shared<ShopItemDailyLocal>();
  CoolTimeItem->ShopKey = key;
  CoolTimeItem->LimitedPurchaseCount = 0;
}

void ShopItemBoardCollection::Describe(Fields& f) {
  f("RefreshCount", RefreshCount);
  f("End", End);
  f("BoardIdent", BoardIdent);
  f("Items", Items);
}

bool ShopItemBoardCollection::CheckExpire() const { return End < Now(); }

// Empties the slots without removing them: the records stay under their shop keys, where later
// lookups still find them. LimitedPurchaseCount and LatestPurchase are left alone, so limits that
// span several boards survive.
void ShopItemBoardCollection::Clear() {
  for (const auto& [key, item] : Items) {
    item->PurchaseCount = 0;
    item->ItemKey.clear();
  }
}

void ShopAdvancedOpen::Describe(Fields& f) {
  f("AppearedCount", AppearedCount);
  f("AppearedTime", AppearedTime);
  f("ExpiredTime", ExpiredTime);
  f("PopupViewTime", PopupViewTime);
  f("AppearIndexes", AppearIndexes);
}

void ShopStepProgress::Describe(Fields& f) {
  f("Progress", Progress);
  f("UpdateTime", UpdateTime);
  f("ExpiredTime", ExpiredTime);
}

// Changes only this object. A record that is not yet in ShopStepProgresses must also be stored
// there, as AddStepProgress does.
void ShopStepProgress::AddReceiveCount() {
  ++Progress;
  UpdateTime = Now();
}

void ShopMultipleItem::Describe(Fields& f) { f("ReceiveCount", ReceiveCount); }

void GuildPackageItem::Describe(Fields& f) { f("SettingTime", SettingTime); }

void ShopLocal::Describe(Fields& f) {
  f("ShopItems", ShopItems);
  f("Board", Board);
  f("RepeatItems", RepeatItems);
  f("MultipleRewardItems", MultipleRewardItems);
  f("ShopStepProgresses", ShopStepProgresses);
  f("RedDotTime", RedDotTime);
  f("IsPayUser", IsPayUser);
  f("PayUserTimer", PayUserTimer);
  f("PayCount", PayCount);
  f("LastPayItem", LastPayItem);
  f("LastPayTime", LastPayTime);
  f("LastPayJewel", LastPayJewel);
  f("LastPayCoin", LastPayCoin);
  f("IsFirstOpenExpandBoard", IsFirstOpenExpandBoard);
  f("UsdSpentDataLocal", UsdSpentDataLocal);
  f("JewelSpentDataLocal", JewelSpentDataLocal);
  f("ShopAdvancedOpen", ShopAdvancedOpen);
  f("GuildPackageItems", GuildPackageItems);
  f.KeepUnknown(_unknown);
}

ShopItemDailyCollection& ShopLocal::GetDailyItems(const std::string& tabId) { return EnsureIn(ShopItems, tabId); }

ShopItemRepeatCollection& ShopLocal::GetRepeatItems(const std::string& tabId) { return EnsureIn(RepeatItems, tabId); }

// The ident is written on each call, so a collection that was just created, or one put in by
// SetBoard, agrees with the key it is stored under.
ShopItemBoardCollection& ShopLocal::GetBoard(MergeBoardIdent board) {
  auto& collection = EnsureIn(Board, board);
  collection.BoardIdent = board;
  return collection;
}

void ShopLocal::SetBoard(MergeBoardIdent board, std::shared_ptr<ShopItemBoardCollection> collection) {
  Board.Set(board, std::move(collection));
}

// A slot already stored under this shop key is replaced by a new record, so its former purchase
// counts are dropped.
void ShopLocal::AddShopItem(MergeBoardIdent board, const std::string& shopKey, const std::string& itemKey,
                            Currencies currency) {
  auto item = std::make_shared<ShopItemBoardLocal>();
  item->BoardIdent = board;
  item->ShopKey = shopKey;
  item->ItemKey = itemKey;
  item->Currencies = currency;
  item->LimitedPurchaseCount = 0;
  GetBoard(board).Items.Set(shopKey, std::move(item));
}

// Read-only: neither the board nor the slot is created, and null means that one of them is
// missing.
std::shared_ptr<ShopItemBoardLocal> ShopLocal::GetShopItem(MergeBoardIdent board, const std::string& key) const {
  const auto collection = Board.GetOr(board);
  return collection ? collection->Items.GetOr(key) : nullptr;
}

namespace {

/// The record that counts for a key of a limited-time tab: its one offer, or the cool-down offer while it runs.
std::shared_ptr<ShopItemLocal> SlotRecord(ShopItemRepeatCollection& slot, const std::string& key) {
  // A slot used for the first time takes the requested key as its offer. This must come before the
  // return below, since callers use the result without a null check.
  if (!slot.Item) slot.SetItem(key);
  // The cool-down record needs both its own key and a running cool-down. In all other cases the
  // tab's one Item record answers, even when its ShopKey differs from the key asked for.
  if (slot.CoolTimeItem && slot.CoolTimeItem->ShopKey == key && slot.CheckCooltime()) return slot.CoolTimeItem;
  return slot.Item;
}

}  // namespace

// Null means that nothing is recorded yet for a board or daily item. A limited-time key always
// yields a record, since SlotRecord creates it. A key without a table entry throws.
std::shared_ptr<ShopItemLocal> ShopLocal::GetShopItemLocal(const std::string& key) {
  const BaseShopData data = DataOf(key);
  switch (KindOf(data.TabID, false)) {
    case Kind::Board: return GetShopItem(DataShop::GetBoardType(data.TabID), key);
    case Kind::Limited: return SlotRecord(GetRepeatItems(data.TabID), key);
    case Kind::Daily: {
      const auto collection = ShopItems.GetOr(data.TabID);
      return collection ? collection->Items.GetOr(key) : nullptr;
    }
  }
  return nullptr;
}

// An item without a record counts as bought 0 times, but a key without a table entry is logged and
// throws.
int ShopLocal::GetPurchaseCount(const std::string& key) {
  const auto data = DataShop::GetData(key);
  if (!data) {
    Debug::LogError("BaseShopData is null " + key);
    throw KeyNotFoundException("No shop entry " + key);
  }
  switch (KindOf(data->TabID, true)) {
    case Kind::Board: {
      const auto item = GetShopItem(DataShop::GetBoardType(data->TabID), key);
      return item ? item->PurchaseCount.Value() : 0;
    }
    case Kind::Limited: return SlotRecord(GetRepeatItems(data->TabID), key)->PurchaseCount.Value();
    case Kind::Daily: {
      const auto collection = ShopItems.GetOr(data->TabID);
      const auto item = collection ? collection->Items.GetOr(key) : nullptr;
      return item ? item->PurchaseCount.Value() : 0;
    }
  }
  return 0;
}

// Overwrites the count and leaves LatestPurchase as it is, so cool-downs still run from the last
// purchase booked by AddPurchaseCount.
void ShopLocal::SetPurchaseCount(const std::string& key, int count) {
  const BaseShopData data = DataOf(key);
  switch (KindOf(data.TabID, false)) {
    case Kind::Board: {
      const MergeBoardIdent board = DataShop::GetBoardType(data.TabID);
      const auto item = GetBoard(board).Items.GetOr(key);
      // Board slots are made by AddShopItem, which also knows the item and currency. They can't be
      // made up here, so a missing one is logged and nothing is written.
      if (!item) return LogNoSlot(key, board);
      item->PurchaseCount = count;
      return;
    }
    case Kind::Limited: SlotRecord(GetRepeatItems(data.TabID), key)->PurchaseCount = count; return;
    case Kind::Daily: {
      auto& items = GetDailyItems(data.TabID).Items;
      if (const auto item = items.GetOr(key)) {
        item->PurchaseCount = count;
        return;
      }
      auto item = std::make_shared<ShopItemDailyLocal>();
      item->ShopKey = key;
      item->PurchaseCount = count;
      // Only a new record gets its limited count from here; for an existing one the branch above
      // changes PurchaseCount alone.
      item->LimitedPurchaseCount = count;
      items.Set(key, std::move(item));
      return;
    }
  }
}

// Books one purchase: the count goes up, the time is stamped, and items with a limit of 1 or more
// also count towards that limit. A missing board slot is logged and the purchase is not booked; a
// missing daily record is created.
void ShopLocal::AddPurchaseCount(const std::string& key) {
  const BaseShopData data = DataOf(key);
  const int64_t now = Now().Ticks();
  std::shared_ptr<ShopItemLocal> record;
  switch (KindOf(data.TabID, true)) {
    case Kind::Board: {
      const MergeBoardIdent board = DataShop::GetBoardType(data.TabID);
      record = GetBoard(board).Items.GetOr(key);
      if (!record) return LogNoSlot(key, board);
      break;
    }
    case Kind::Limited: record = SlotRecord(GetRepeatItems(data.TabID), key); break;
    case Kind::Daily: {
      auto& items = GetDailyItems(data.TabID).Items;
      if (const auto item = items.GetOr(key)) {
        record = item;
        break;
      }
      auto item = std::make_shared<ShopItemDailyLocal>();
      item->ShopKey = key;
      item->PurchaseCount = 1;
      item->LatestPurchase = now;
      // The map and this pointer share one record, so the limited count added on the next line
      // reaches the stored item too.
      items.Set(key, item);
      if (data.LimitedInfo_PurchaseCount >= 1) item->AddLimitedPurchaseCount(1);
      // The new record already holds this purchase; going on to the shared code below would count
      // it twice.
      return;
    }
  }
  record->PurchaseCount = record->PurchaseCount.Value() + 1;
  record->LatestPurchase = now;
  if (data.LimitedInfo_PurchaseCount >= 1) record->AddLimitedPurchaseCount(1);
}

void ShopLocal::AddRefreshCount(const std::string& tabId, int count) {
  switch (KindOf(tabId, false)) {
    case Kind::Board: GetBoard(DataShop::GetBoardType(tabId)).RefreshCount += count; return;
    case Kind::Limited: GetRepeatItems(tabId).RefreshCount += count; return;
    case Kind::Daily: GetDailyItems(tabId).RefreshCount += count; return;
  }
}

// Asking for a daily tab creates nothing and gives 0 when it has no collection, while board and
// limited-time tabs get an empty one on the way.
int ShopLocal::GetRefreshCount(const std::string& tabId) {
  switch (KindOf(tabId, false)) {
    case Kind::Board: return GetBoard(DataShop::GetBoardType(tabId)).RefreshCount;
    case Kind::Limited: return GetRepeatItems(tabId).RefreshCount;
    case Kind::Daily: {
      const auto collection = ShopItems.GetOr(tabId);
      return collection ? collection->RefreshCount : 0;
    }
  }
  return 0;
}

// The key only serves to find the tab: all items of a tab share one end. DateTime::MinValue()
// stands for a daily tab that has no collection yet.
DateTime ShopLocal::GetEndTime(const std::string& key) {
  const BaseShopData data = DataOf(key);
  switch (KindOf(data.TabID, false)) {
    case Kind::Board: return GetBoard(DataShop::GetBoardType(data.TabID)).End;
    case Kind::Limited: return GetRepeatItems(data.TabID).End;
    case Kind::Daily: {
      const auto collection = ShopItems.GetOr(data.TabID);
      return collection ? collection->End : DateTime::MinValue();
    }
  }
  return {};
}

// Moves the end for the whole tab or board of this item, not for the item alone.
void ShopLocal::SetEndTime(const std::string& key, DateTime end) {
  const BaseShopData data = DataOf(key);
  switch (KindOf(data.TabID, false)) {
    case Kind::Board: GetBoard(DataShop::GetBoardType(data.TabID)).End = end; return;
    case Kind::Limited: GetRepeatItems(data.TabID).End = end; return;
    case Kind::Daily: GetDailyItems(data.TabID).End = end; return;
  }
}

namespace {

struct LimitState {
  bool used = false;
  double hours = 0;
};

// Measures a record against its limit without changing it. With limit 0, a single purchase in
// PurchaseCount uses the item up; with limit 3, LimitedPurchaseCount must reach 3. A negative
// limit is never used up.
LimitState Limit(ShopItemLocal& record, int limit) {
  LimitState state;
  state.hours = (Now() - record.LatestPurchaseTime()).TotalHours();
  const int limited = record.LimitedPurchaseCount.value_or(0);
  state.used = (limit == 0 && record.PurchaseCount.Value() > 0) || (limit >= 1 && limited >= limit);
  return state;
}

}  // namespace

// True means that the item can't be bought now. With limit 2, a cool-down of 24 hours and 2
// purchases, it is true 5 hours after the last one; at 25 hours the limited count is reset first
// and the limit is judged again. With a cool-down of 0, a used-up limit has no waiting time that
// ends it.
bool ShopLocal::CheckLimitedPurchase(const std::string& key, int coolTimeHours) {
  const auto record = GetShopItemLocal(key);
  if (!record) return false;
  const int limit = DataOf(key).LimitedInfo_PurchaseCount;
  // The count is optional and is dereferenced in the test below, so it must hold a value first.
  if (!record->LimitedPurchaseCount) record->LimitedPurchaseCount = 0;
  LimitState state = Limit(*record, limit);
  // Only items with a limit of 1 or more need this reset. With limit 0 the count stays, and the
  // elapsed hours alone free the item in the return below.
  if (state.hours >= coolTimeHours && coolTimeHours >= 1 && limit >= 1 && *record->LimitedPurchaseCount >= limit) {
    record->ResetLimitedPurchaseCount();
    // The state was computed from the old count, so it has to be taken again after the reset.
    state = Limit(*record, limit);
  }
  return state.used && (coolTimeHours == 0 || state.hours < coolTimeHours);
}

// Tells sold out for good from merely cooling down: an item with any cool-down other than 0 is
// never out of stock here. Unlike CheckLimitedPurchase it resets nothing.
bool ShopLocal::CheckLimitedPurchaseOutOfStock(const std::string& key, int coolTimeHours) {
  const auto record = GetShopItemLocal(key);
  if (!record) return false;
  return Limit(*record, DataOf(key).LimitedInfo_PurchaseCount).used && coolTimeHours == 0;
}

namespace {

// The table is asked first, so a missing entry gives false instead of the exception that
// CheckLimitedPurchase would throw.
bool CheckLimitedOf(ShopLocal& shop, const std::string& key) {
  const auto data = DataShop::GetData(key);
  return data && shop.CheckLimitedPurchase(key, data->LimitedInfo_Cooltime);
}

}  // namespace

bool ShopLocal::CheckBoardExpand() { return CheckLimitedOf(*this, "BoardExpand_0"); }
bool ShopLocal::CheckEventBoardExpand() { return CheckLimitedOf(*this, "EventBoardExpand_0"); }
bool ShopLocal::CheckEnergyBooster() { return CheckLimitedOf(*this, "EnergyBooster_0"); }

// The booster runs from its latest purchase for the cool-down hours: bought at 10:00 with a
// cool-down of 3, it ends at 13:00. DateTime::MinValue() means that there is no purchase to count
// from.
DateTime ShopLocal::GetEnergyBoosterExpiredTime() {
  const std::string key = "EnergyBooster_0";
  const auto data = DataShop::GetData(key);
  // A record is looked up only when the table entry exists, so the null check on the record also
  // covers the use of data in the last line.
  const auto record = data ? GetShopItemLocal(key) : nullptr;
  if (!record || record->PurchaseCount.Value() < 1) return DateTime::MinValue();
  return record->LatestPurchaseTime().AddHours(data->LimitedInfo_Cooltime);
}

// True means that the item may still be bought this week. With 3 allowed, the count 2 passes and 3
// does not; a new week resets the count before it is compared.
bool ShopLocal::CheckWeeklyPurchase(const std::string& key) {
  const auto data = DataShop::GetData(key);
  // An item the tables no longer hold cannot be sold, whatever was bought of it.
  if (!data) return false;
  const auto record = GetShopItemLocal(key);
  if (!record) return true;
  // WeekFloor results serve only to tell weeks apart. A purchase on Saturday and a check on the
  // Sunday after it give different values, so the count starts again. LatestPurchase 0 means no
  // purchase time, and MinValue then differs from the current week.
  const DateTime last = record->LatestPurchase == 0 ? DateTime::MinValue() : WeekFloor(record->LatestPurchaseTime());
  if (last != WeekFloor(Now())) record->ResetPurchaseCount();
  return record->PurchaseCount.Value() < data->PurchaseCount;
}

// Does nothing until the tab's End has passed. The new End is counted from today, not from the old
// End, so after several days away there is one reset and not one for each missed day.
void ShopLocal::RollOverDailyTab(const std::string& tab, bool limitedToo, bool everyItem) {
  ShopItemDailyCollection& daily = GetDailyItems(tab);
  if (!daily.CheckExpire()) return;
  daily.End = AppUtils::GetFlooredGameTime_Day().AddDays(1);
  for (const auto& [key, item] : daily.Items) {
    const auto data = DataShop::GetData(key);
    // Unless everyItem is set, only items on sale by TimeRefresh are reset, and items no longer in
    // the tables keep their counts. With everyItem both are reset too.
    if (!everyItem && (!data || !data->Has(SaleType::TimeRefresh))) continue;
    item->ResetPurchaseCount();
    if (limitedToo) item->ResetLimitedPurchaseCount();
  }
}

int ShopLocal::GetAdvancedAppearedCount(const std::string& key) const {
  const auto record = ShopAdvancedOpen.GetOr(key);
  return record ? record->AppearedCount : 0;
}

// A missing record and a record without indexes both give an empty list, so callers need not tell
// them apart.
std::vector<int> ShopLocal::GetAdvancedAppearConditionIndexes(const std::string& key) const {
  const auto record = ShopAdvancedOpen.GetOr(key);
  return record && record->AppearIndexes ? *record->AppearIndexes : std::vector<int>{};
}

DateTime ShopLocal::GetAdvancedExpiredDate(const std::string& key) const {
  const auto record = ShopAdvancedOpen.GetOr(key);
  return record ? record->ExpiredTime : DateTime::MinValue();
}

DateTime ShopLocal::GetAdvancedShowDate(const std::string& key) const {
  const auto record = ShopAdvancedOpen.GetOr(key);
  return record ? record->PopupViewTime : DateTime::MinValue();
}

// Lists the offers that are still running; one whose ExpiredTime is exactly now is already left
// out.
std::vector<std::string> ShopLocal::GetAdvancedAppearedKeys() const {
  std::vector<std::string> keys;
  const DateTime now = Now();
  for (const auto& [key, record] : ShopAdvancedOpen) {
    if (record->ExpiredTime > now && std::ranges::find(keys, key) == keys.end()) keys.push_back(key);
  }
  return keys;
}

namespace {

// Here ShopAdvancedOpen is the type; inside ShopLocal's methods the same name is the map of these
// records. Adding an index twice keeps one entry, in the order of first appearance.
void AddIndex(ShopAdvancedOpen& record, int index) {
  // value_or makes its copy before emplace replaces the old list, so earlier indexes are kept and
  // a record without a list gets an empty one.
  auto& indexes = record.AppearIndexes.emplace(record.AppearIndexes.value_or(std::vector<int>{}));
  if (std::ranges::find(indexes, index) == indexes.end()) indexes.push_back(index);
}

}  // namespace

// Records an appearance with its end. The count rises on each call while indexes stay unique: two
// calls with index 1 leave a count of 2 and the list [1].
void ShopLocal::SetAdvancedExpiredDate(const std::string& key, DateTime date, int conditionIndex) {
  auto& record = EnsureIn(ShopAdvancedOpen, key);
  record.AppearedTime = Now();
  record.ExpiredTime = date;
  AddIndex(record, conditionIndex);
  ++record.AppearedCount;
}

// Counts an appearance without touching its times, so a running offer keeps its end and a new
// record is given none.
void ShopLocal::AddAdvancedAppearedCount(const std::string& key, int index) {
  auto& record = EnsureIn(ShopAdvancedOpen, key);
  ++record.AppearedCount;
  AddIndex(record, index);
}

// Moves the end of a known offer only. A key without a record is ignored, so no offer arises that
// never appeared.
void ShopLocal::SetJustAdvancedExpiredDate(const std::string& key, DateTime date) {
  if (const auto record = ShopAdvancedOpen.GetOr(key)) record->ExpiredTime = date;
}

// Unlike SetJustAdvancedExpiredDate this creates a missing record, so the date is kept even for an
// offer with no appearance. The appearance count is not raised.
void ShopLocal::SetAdvancedPurchase(const std::string& key, DateTime date) {
  EnsureIn(ShopAdvancedOpen, key).ExpiredTime = date;
}

void ShopLocal::SetAdvancedPopupViewDate(const std::string& key) {
  EnsureIn(ShopAdvancedOpen, key).PopupViewTime = Now();
}

// Progress is stored by tab, so all items of a tab share it. When nothing is stored, the caller
// gets a blank record that is not in the map; changes to it are lost unless it is stored with Set.
std::shared_ptr<ShopStepProgress> ShopLocal::GetStepProgressData(const std::string& key) {
  const auto data = DataShop::GetData(key);
  const auto stored = data ? ShopStepProgresses.GetOr(data->TabID) : nullptr;
  return stored ? stored : std::make_shared<ShopStepProgress>();
}

int ShopLocal::GetStepProgress(const std::string& key) { return GetStepProgressData(key)->Progress; }
DateTime ShopLocal::GetStepProgressUpdateTime(const std::string& key) { return GetStepProgressData(key)->UpdateTime; }
DateTime ShopLocal::GetStepProgressExpiredTime(const std::string& key) { return GetStepProgressData(key)->ExpiredTime; }

void ShopLocal::AddStepProgress(const std::string& key) {
  const auto data = DataShop::GetData(key);
  if (!data) return;
  const auto record = GetStepProgressData(key);
  record->AddReceiveCount();
  // Must come before the next call, which looks the record up again. If a first record were not
  // stored yet, that call would get another blank one and store it, and the step just counted
  // would be lost.
  ShopStepProgresses.Set(data->TabID, record);
  SetStepProgressExpiredTime(key, DateTime::MinValue());
}

void ShopLocal::SetStepProgressExpiredTime(const std::string& key, DateTime date) {
  const auto data = DataShop::GetData(key);
  if (!data) return;
  const auto record = GetStepProgressData(key);
  record->ExpiredTime = date;
  ShopStepProgresses.Set(data->TabID, record);
}

bool ShopLocal::IsReceivedMultipleRewards(const std::string& tabId) const {
  const auto record = MultipleRewardItems.GetOr(tabId);
  return record && record->ReceiveCount > 0;
}

void ShopLocal::AddReceivedMultipleItems(const std::string& tabId) {
  ++EnsureIn(MultipleRewardItems, tabId).ReceiveCount;
}

// Replaces the whole list, and a repeated key ends up as one entry. An empty list leaves the map
// empty, which GetGuildPackageList reports as no list, so ShopController::GetGuildShopItems
// chooses again on its next request.
void ShopLocal::SetGuildPackageDatas(const std::vector<std::string>& keys) {
  GuildPackageItems.Clear();
  for (const std::string& key : keys) {
    auto item = std::make_shared<GuildPackageItem>();
    item->SettingTime = Now();
    GuildPackageItems.Set(key, std::move(item));
  }
}

std::optional<std::vector<std::string>> ShopLocal::GetGuildPackageList() const {
  if (GuildPackageItems.empty()) return std::nullopt;
  return GuildPackageItems.Keys();
}

// The entries are written together by SetGuildPackageDatas, so the first one's time stands for the
// whole list.
DateTime ShopLocal::GetGuildPackageSettingTime() const {
  return GuildPackageItems.empty() ? DateTime::MinValue() : GuildPackageItems.begin()->second->SettingTime;
}

void ShopLocal::SetPayInfo(const std::string& shopKey) {
  const auto& user = UserData::Instance();
  // Has to be read before IsPayUser is set below. On a first payment that flag is still false, so
  // the details are recorded whatever version was installed first.
  const bool earlyPayer = IsPayUser && PayCount == 0 && user && user->FirstInstallVersion <= 1025;
  if (!earlyPayer) {
    LastPayItem = shopKey;
    ++PayCount;
    LastPayTime = Now();
    // The player's jewel and gold balances at this moment, not the price paid; both are 0 when
    // there is no user data.
    LastPayJewel = user ? user->Jewel.Value() : 0;
    LastPayCoin = user ? user->Gold.Value() : 0;
  }
  // Set by the first payment only, to the next start of a game day; later payments leave it alone.
  // The test must stay ahead of the line that sets IsPayUser, or the timer would never be set.
  if (!IsPayUser) PayUserTimer = AppUtils::GetFlooredGameTime_Day().AddDays(1);
  IsPayUser = true;
}

void ShopLocal::AddUSDSpentData(float usd) { GetUSDSpentData().AddSpentUSD(usd); }
void ShopLocal::AddJewelSpentData(int jewels) { GetJewelSpentData().AddSpentJewel(jewels); }
// Both spending records are created on first use, so the references are valid even before anything
// was spent.
USDSpentDataLocal& ShopLocal::GetUSDSpentData() { return *Ensure(UsdSpentDataLocal); }
JewelSpentDataLocal& ShopLocal::GetJewelSpentData() { return *Ensure(JewelSpentDataLocal); }
