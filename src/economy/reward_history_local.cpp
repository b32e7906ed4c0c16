/*
 * Keeps rolling lists of the player's latest gains and balances, and names their fields for the
 * saved profile. Every Add method appends through `Push`, which drops the oldest entries beyond a
 * limit, so the newest stands last. Balances and shop items are stamped with the game's time.
 */
#include "economy/reward_history_local.h"

#include "base/fields.h"
#include "utils/lobby/game_time.h"

namespace {

constexpr size_t ShortHistory = 5;
constexpr size_t LongHistory = 20;

template <class T>
void Push(std::vector<T>& history, T entry, size_t limit) {
  history.push_back(std::move(entry));
  // Keeps the last `limit` entries, even if a longer list was loaded: of eight with a limit of
  // five, the first three go. Without the check, a shorter list would give an iterator before its
  // beginning.
  if (history.size() > limit) history.erase(history.begin(), history.end() - limit);
}

void PushBalance(std::vector<CurrencyHistoryData>& history, int balance) {
  Push(history, {balance, AppUtils::GetGameTime()}, ShortHistory);
}

}  // namespace

void CurrencyHistoryData::Describe(Fields& f) {
  f("value", value);
  f("dateTime", dateTime);
}

void RewardHistoryData::Describe(Fields& f) {
  f("key", key);
  f("value", value);
}

void ShopPurchasedItem::Describe(Fields& f) {
  f("item", item);
  f("shopKey", shopKey);
  f("dateTime", dateTime);
}

void RewardHistoryLocal::Describe(Fields& f) {
  // The texts name the members in the profile, so a changed one would no longer match what was
  // saved under it.
  f("RewardQueue", RewardQueue);
  f("ItemQueue", ItemQueue);
  f("ShopItemQueue", ShopItemQueue);
  f("JewelQueue", JewelQueue);
  f("CoinQueue", CoinQueue);
  f("StarQueue", StarQueue);
  f("VipPointQueue", VipPointQueue);
  f("EnergyQueue", EnergyQueue);
}

void RewardHistoryLocal::AddRewardQueue(std::vector<RewardHistoryData> rewards) {
  // One entry is a whole popup, so the limit counts popups and not their lines.
  Push(RewardQueue, std::move(rewards), ShortHistory);
}

void RewardHistoryLocal::AddItemQueueHistory(std::string itemName) {
  Push(ItemQueue, std::move(itemName), LongHistory);
}

void RewardHistoryLocal::AddShopItemQueueHistory(std::string item, std::string shopKey) {
  // The list is absent until the first shop item, and must exist before it is dereferenced below.
  if (!ShopItemQueue) ShopItemQueue.emplace();
  Push(*ShopItemQueue, {std::move(item), std::move(shopKey), AppUtils::GetGameTime()}, LongHistory);
}

void RewardHistoryLocal::AddJewelHistory(int balance) { PushBalance(JewelQueue, balance); }

void RewardHistoryLocal::AddCoinHistory(int balance) { PushBalance(CoinQueue, balance); }

void RewardHistoryLocal::AddStarHistory(int balance) { PushBalance(StarQueue, balance); }

void RewardHistoryLocal::AddVipPointHistory(int balance) { PushBalance(VipPointQueue, balance); }

void RewardHistoryLocal::AddEnergyAddedHistory(int balance) { PushBalance(EnergyQueue, balance); }
