/*
 * Works out which rewards of the item book are waiting and pays them. An item leads to its
 * category row, a row to the rows that share its tab, and those to a list of items with something
 * to claim. Both claims check first, then pay, record the claim, refresh the book's red marks and
 * start the flight. No state is kept here: what has been found or claimed is asked of
 * ItemCollectionController.
 */
#include "lobby/board/info/item_book.h"

#include <algorithm>

#include "analytics/app_event_data_local.h"
#include "base/format.h"
#include "lobby/board/info/book_popup.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/board/logic/board_feedback.h"
#include "lobby/data/data_item.h"
#include "lobby/data/item_calculators.h"
#include "lobby/data/rows/item_rows.h"
#include "lobby/economy/fund_controller.h"
#include "lobby/economy/get_effect_controller.h"
#include "lobby/ui/lobby_clicks.h"

using GameData::ItemCategoryData;

namespace {

constexpr int DatingTab = 11;

// Climbs one enumerator at a time and stops before the first pile worth more than `count`, so the
// piles must be numbered without gaps and rise in worth. If they were worth 1, 5 and 20, a count
// of 7 would stop at the second. A count below the smallest pile's worth still gives the smallest.
ItemType PileFor(int count, ItemType smallest, ItemType largest, int (*worth)(ItemType)) {
  ItemType pile = smallest;
  while (pile != largest) {
    const auto next = static_cast<ItemType>(static_cast<int>(pile) + 1);
    if (count < worth(next)) break;
    pile = next;
  }
  return pile;
}

void OnRefreshBookPopupRed(ItemCategory category) {
  const auto book = BookPopup::Instance();
  const auto* row = GameData::Find<ItemCategoryData>(EnumName(category));
  if (book && row) book->SetItemRed(*row);
}

}  // namespace

namespace ItemBook {

const ItemCategoryData* PageOf(ItemType item) {
  return GameData::Find<ItemCategoryData>(EnumName(DataItem::GetCategory(item)));
}

ItemCategory CategoryOf(const ItemCategoryData& page) { return DataItem::GetItemCategoryInfo(page.Key); }

Pages TabOf(const ItemCategoryData& page) {
  if (page.BookTagType == BookTagType::None) return {&page};
  Pages tab;
  // Gathers pointers to the table's own rows, so that the popup can find a page again by comparing
  // addresses.
  for (const auto& row : GameData::All<ItemCategoryData>()) {
    if (row.BookTagType == page.BookTagType) tab.push_back(&row);
  }
  return tab;
}

std::string TitleOf(const ItemCategoryData& page) {
  if (page.BookTagType == BookTagType::None) return page.NameKey;
  const int tab = static_cast<int>(page.BookTagType);
  // Tab 3 gives Handbook_Ver01_Tips_3; DatingTab has a term outside that numbering.
  return tab == DatingTab ? "CategoryName_City_Dating" : Format("Handbook_Ver01_Tips_{0}", tab);
}

bool CanClaim(ItemType item) {
  return ItemCollectionController::HasCollection(item) && !ItemCollectionController::HasCollectionReward(item);
}

bool CanClaim(ItemCategory category) {
  return !ItemCollectionController::HasCollectionReward(category) &&
         ItemCollectionController::CheckPerfectCollection(category);
}

std::vector<ItemType> Rewards(const Pages& pages) {
  std::vector<ItemType> rewards;
  for (const ItemCategoryData* page : pages) {
    const auto& chain = DataItem::GetItemTypes(CategoryOf(*page));
    std::ranges::copy_if(chain, std::back_inserter(rewards), [](ItemType item) { return CanClaim(item); });
    // Comes after the chain's coins, so the first item can be listed twice: with coins waiting on
    // the first and third members and the jewels too, the result is first, third, first.
    if (CanClaim(CategoryOf(*page))) rewards.push_back(chain.front());
  }
  return rewards;
}

std::vector<ItemType> Rewards() {
  Pages book;
  for (const auto& row : GameData::All<ItemCategoryData>()) {
    if (row.BookTagType != BookTagType::None && ParseEnum<ItemCategory>(row.Key)) book.push_back(&row);
  }
  // Stable, so that the pages of one tab keep their table order and the result begins with the
  // earliest reward of the lowest tab.
  std::ranges::stable_sort(book, {}, &ItemCategoryData::BookTagType);
  return Rewards(book);
}

bool ClaimCoins(ItemType item, Vector3 from) {
  if (!CanClaim(item)) return false;
  const int coins = DataItem::GetData(item)->InfoUnlockCoin;
  LobbyClicks::Count(MissiongameButtonCategory::CoinCollection);
  BoardFeedback::Play(SFX::xu_qingqiao_yingbi);
  FundController::Instance()->AddGold(coins, AnalyticsController::CoinEarnedBy::ItemInfo_Unlock);
  // Recorded before the red marks are refreshed; from here on CanClaim refuses the item, so a
  // second press pays nothing.
  ItemCollectionController::Instance()->AddCollectionReward(item);
  OnRefreshBookPopupRed(DataItem::GetCategory(item));
  GetEffectController::Instance()->Get(GetCoinType(coins), from);
  return true;
}

bool ClaimJewels(const ItemCategoryData& page, Vector3 from) {
  const ItemCategory category = CategoryOf(page);
  if (!CanClaim(category)) return false;
  LobbyClicks::Count(MissiongameButtonCategory::JewelCollection);
  BoardFeedback::Play(SFX::xu_qingqiao_baoshi);
  FundController::Instance()->AddJewel(page.CollectionJewel,
                                       AnalyticsController::JewelEarnedBy::Object_Collection_Reward);
  ItemCollectionController::Instance()->AddCollectionReward(category);
  OnRefreshBookPopupRed(category);
  GetEffectController::Instance()->Get(GetJewelType(page.CollectionJewel), from);
  return true;
}

ItemType GetCoinType(int count) { return PileFor(count, ItemType::Gold_01, ItemType::Gold_06, CalcItem::GetGold); }
ItemType GetJewelType(int count) { return PileFor(count, ItemType::Jewel_01, ItemType::Jewel_04, CalcItem::GetJewel); }

}  // namespace ItemBook
