/*
 * Judges whether one condition of a shop offer holds for the current player. Condition rows are
 * found by offer key and number; CheckCondition applies the row's date window, then tests the
 * single kind asked for against the profile and the running controllers. Helpers handle the kinds
 * that walk parallel lists, where entry i of one list belongs to entry i of the next. Asking is
 * not always a pure read: StepProgress can move an expired offer to its next step.
 */
#include "lobby/shop/advanced_conditions.h"

#include <algorithm>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "boot/profile/user_data.h"
#include "ids/item_type.h"
#include "lobby/data/rows/shop_rows.h"
#include "lobby/economy/energy_controller.h"
#include "lobby/economy/item_data_utils.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/quests/quest_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/map/lobby_object_data_local.h"
#include "lobby/shop/billing/purchase_data_local.h"
#include "lobby/shop/shop_controller.h"
#include "lobby/shop/shop_local.h"
#include "utils/lobby/game_time.h"

namespace ShopDataUtils {
namespace {

using Row = GameData::Shop_AdvancedConditionData;

// An empty list holds, as all_of finds nothing to refuse.
bool AllQuests(const std::vector<int>& ids, auto holds) { return std::ranges::all_of(ids, holds); }

// Compares dates without their time: a first visit at 23:50 counts as one day at 00:10, twenty
// minutes later.
int ConnectedDays(const UserData& user) {
  return static_cast<int>((AppUtils::GetGameTime().Date() - user.FirstAccessDate.Date()).TotalDays());
}

bool PurchaseKeys(const Row& row, ShopLocal& shop) {
  // Unlike the quest lists, an empty key list fails here. Keys and counts must pair up exactly,
  // while the delay list may be shorter.
  if (row.PurchaseKeyList.empty() || row.PurchaseKeyList.size() != row.PurchaseCountList.size()) return false;
  const DateTime now = AppUtils::GetGameTime();
  for (size_t i = 0; i < row.PurchaseKeyList.size(); ++i) {
    const std::string& key = row.PurchaseKeyList[i];
    const int bought = shop.GetPurchaseCount(key);
    // Stays true when the key has no delay entry, no record or no purchase yet, so a delay matters
    // only after a purchase.
    bool delayed = true;
    if (i < row.PurchaseDelayedList.size()) {
      const auto record = shop.GetShopItemLocal(key);
      if (record && record->LatestPurchase != 0) {
        delayed = now > record->LatestPurchaseTime().AddHours(row.PurchaseDelayedList[i]);
      }
    }
    const int code = row.PurchaseCountList[i];
    // The number is a code, not a minimum: 0 asks for no purchase, 1 for exactly one, 2 for two or
    // more. Three purchases fail code 1 and pass code 2; any other code fails.
    const bool counted = (code == 0 && bought == 0) || (code == 1 && bought == 1) || (code == 2 && bought >= 2);
    if (!counted || !delayed) return false;
  }
  return true;
}

bool LobbyEvents(const Row& row) {
  const auto events = LobbyEventController::Instance();
  for (size_t i = 0; i < row.LobbyEventKeyList.size(); ++i) {
    const auto event = ParseEnum<LobbyEvent>(row.LobbyEventKeyList[i]);
    // An unknown event name or an absent controller fails the row, but an empty list never gets
    // here and holds. The checks also guard the dereferences below.
    if (!events || !event || !events->CanEarnEventPoint(*event)) return false;
    // A level that is absent or below 1 asks for no pass step.
    if (i < row.LobbyEventLevelList.size() && row.LobbyEventLevelList[i] >= 1 &&
        events->GetRewardPassStep(LobbyEventController::KeyOf(*event)) < row.LobbyEventLevelList[i]) {
      return false;
    }
  }
  return true;
}

bool ShownOffers(const Row& row, const ShopLocal& shop) {
  const DateTime now = AppUtils::GetGameTime();
  for (size_t i = 0; i < row.ShowAdvancedKeyList.size(); ++i) {
    const DateTime shown = shop.GetAdvancedShowDate(row.ShowAdvancedKeyList[i]);
    const int delay = i < row.ShowAdvancedKeyDelayedList.size() ? row.ShowAdvancedKeyDelayedList[i] : 0;
    // A delay of 24 asks that the show date plus 24 hours lies before now. A delay of 0, also used
    // when the delay list is short, only asks for a recorded date.
    if (delay != 0 ? !(shown.AddHours(delay) < now) : !(shown > DateTime::MinValue())) return false;
  }
  return true;
}

bool StepProgressHolds(const Row& row, ShopLocal& shop) {
  int step = shop.GetStepProgress(row.ShopKey);
  const DateTime expiry = shop.GetStepProgressExpiredTime(row.ShopKey);
  const DateTime now = AppUtils::GetGameTime();
  // An expired step is advanced by the check itself, at most once per call, and this happens even
  // without a controller.
  if (expiry != DateTime::MinValue() && expiry < now) {
    if (const auto controller = ShopController::Instance()) controller->StartGroupChanged(row.ShopKey, false);
    shop.AddStepProgress(row.ShopKey);
    // Keeps the local copy, read before the advance, in line with the stored progress for the
    // search below.
    ++step;
  }
  const auto at = std::ranges::find(row.StepProgressList, step);
  if (at == row.StepProgressList.end()) return false;
  const DateTime updated = shop.GetStepProgressUpdateTime(row.ShopKey);
  // Without a recorded update or any delays there is nothing to wait for.
  if (updated == DateTime::MinValue() || row.StepProgressDelayedList.empty()) return true;
  const auto position = static_cast<size_t>(at - row.StepProgressList.begin());
  // Steps beyond the delay list take its first entry: with steps 0, 1, 2 and delays 5, 24, step 2
  // sits at position 2 and waits 5 hours.
  const int delay = position < row.StepProgressDelayedList.size() ? row.StepProgressDelayedList[position]
                                                                  : row.StepProgressDelayedList.front();
  return now > updated.AddHours(delay);
}

}  // namespace

const GameData::Shop_AdvancedConditionData* GetConditionData(std::string_view offerKey, int n) {
  // Offer key "abc" with n = 2 looks up "abc_2".
  return GameData::Find<Row>(Format("{0}_{1}", offerKey, n));
}

const GameData::Shop_AdvancedConditionData* GetConditionData(const GameData::Shop_AdvancedData& offer, int n) {
  return GetConditionData(offer.ShopKey, n);
}

const GameData::Shop_AdvancedConditionData* GetShowPopupConditionData(const GameData::Shop_AdvancedData& offer) {
  // Zero means the offer has no popup condition, so callers must be ready for null.
  return offer.ShowPopupCondition == 0 ? nullptr : GetConditionData(offer, offer.ShowPopupCondition);
}

// Tests one kind per call, so a row that sets several needs a call for each. The date window
// applies whatever the kind.
bool CheckCondition(const Row& row, ShopAdvancedCondition kind) {
  if (row.HasDate()) {
    const DateTime now = AppUtils::GetGameTime();
    // Both ends belong to the window: a time equal to the start or the end passes.
    if (row.GetStartDate() > now || row.GetEndDate() < now) return false;
  }
  const auto& user = UserData::Instance();
  if (!user) return false;
  ShopLocal& shop = *user->Shop;
  const auto opened = [&](int id) { return user->Quest->Opened.Contains(id); };
  const auto completed = [&](int id) { return user->Quest->Completed.Contains(id); };
  const auto energy = EnergyController::Instance();
  // The running controller's balance is preferred; the profile's value serves when there is none.
  const int balance = energy ? energy->Energy().Value() : user->Energy.Value();
  const int level = user->Level.Value();
  const auto vip = static_cast<int>(user->PurchaseData->VIPTotalAmount);
  const auto item = [](const std::string& name) { return ParseEnum<ItemType>(name); };
  using enum ShopAdvancedCondition;
  switch (kind) {
    case QuestOpen: return AllQuests(row.QuestOpen, opened);
    case QuestComplete: return AllQuests(row.QuestComplete, completed);
    case QuestCanComplete: {
      const auto quests = QuestController::Instance();
      // The quest must be open as well as ready. Without a controller any listed id fails.
      return AllQuests(row.QuestCanComplete,
                       [&](int id) { return opened(id) && quests && quests->IsQuestComplete(id); });
    }
    // Over and Less both include their limit: with 50 in each, a balance of 50 satisfies the two.
    // Level, VIP and connected days work the same way.
    case EnergyOver: return balance >= row.EnergyOver;
    case EnergyLess: return balance <= row.EnergyLess;
    case LevelHigher: return level >= row.LevelHigher;
    case LevelLower: return level <= row.LevelLower;
    case ShopVisitDaily: return user->AppEventData->GetShopVisitDailyCount() >= row.ShopVisitDaily;
    case ShopVisitWeekly: return user->AppEventData->GetShopVisitWeeklyCount() >= row.ShopVisitWeekly;
    case SpendDollarDaily: return shop.GetUSDSpentData().GetSpentDailyUSD() >= row.SpendDollarDaily;
    case SpendJewelDaily: return shop.GetJewelSpentData().GetSpentDailyJewel() >= row.SpendJewelDaily;
    case SpendDollarWeekly: return shop.GetUSDSpentData().GetSpentWeeklyUSD() >= row.SpendDollarWeekly;
    case SpendJewelWeekly: return shop.GetJewelSpentData().GetSpentWeeklyJewel() >= row.SpendJewelWeekly;
    case ConnectedDaysOver: return ConnectedDays(*user) >= row.ConnectedDaysOver;
    case VIPLevelOver: return vip >= row.VIPLevelOver;
    case VIPLevelLess: return vip <= row.VIPLevelLess;
    // A name that does not parse as an item type fails here and in UnheldItemList alike, so a
    // misspelt item is not taken for one the player lacks.
    case HeldItemList:
      return std::ranges::all_of(row.HeldItemList, [&](const std::string& name) {
        const auto type = item(name);
        return type && ItemDataUtils::GetTotalUsableItemCount(*type) > 0;
      });
    case UnheldItemList:
      return std::ranges::all_of(row.UnheldItemList, [&](const std::string& name) {
        const auto type = item(name);
        return type && ItemDataUtils::GetTotalUsableItemCount(*type) == 0;
      });
    case ConnectedDaysLess: return ConnectedDays(*user) <= row.ConnectedDaysLess;
    // An open quest and a completed one both fail, so neither set alone would do.
    case BeforeQuestOpen: return AllQuests(row.BeforeQuestOpen, [&](int id) { return !opened(id) && !completed(id); });
    case PurchaseKeyList: return PurchaseKeys(row, shop);
    case LocalEventKey: {
      const auto events = LocalEventController::Instance();
      return events && events->IsProgress() && events->EventKey() == row.LocalEventKey;
    }
    case LobbyEventKeyList: return LobbyEvents(row);
    case ShowAdvancedKeyList: return ShownOffers(row, shop);
    case LobbyObjectList:
      return std::ranges::all_of(row.LobbyObjectList,
                                 [&](const std::string& key) { return user->LobbyObjectData->HaveObject(key); });
    case GroupsMaxPurchasedPriceDaily:
      // The current value has to be among those listed, so an empty list fails.
      return std::ranges::find(row.GroupsMaxPurchasedPriceDaily, ShopController::GetCurrentMaxPurchasedPriceDaily()) !=
             row.GroupsMaxPurchasedPriceDaily.end();
    case StepProgress: return StepProgressHolds(row, shop);
    case NotShowAdvancedKeyList:
      // Here an empty list holds, and a single listed offer that the shop data contains is enough
      // to fail.
      return std::ranges::none_of(row.NotShowAdvancedKeyList,
                                  [&](const std::string& key) { return shop.ContainsAdvanced(key); });
    // A kind without a case above never holds.
    default: return false;
  }
}

}  // namespace ShopDataUtils
