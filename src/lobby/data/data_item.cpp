/*
 * Finds items by type, name or category, and derives names, chains and item book counts from them.
 * Look-ups by type go straight to GameData; those by name or category go through an index built on
 * first use and rebuilt when the tables' generation changes. Book counts combine these chains with
 * the tab of their category row and with what ItemCollectionController says was collected. Chains
 * keep the order of the table's rows, which some functions here rely on.
 */
#include "lobby/data/data_item.h"

#include <algorithm>
#include <unordered_map>

#include "base/singleton.h"
#include "base/strings.h"
#include "framework/log/debug.h"
#include "lobby/board/item_collection_controller.h"
#include "lobby/data/rows/item_rows.h"
#include "utils/lobby/term_format.h"

namespace DataItem {
namespace {

using GameData::ItemCategoryData;
using GameData::ItemData;

struct ItemIndex {
  // Differs from a loaded generation, so that the first call builds the index.
  int generation = -1;
  /// By the name in lower case.
  std::unordered_map<std::string, const ItemData*> byName;
  std::unordered_map<ItemCategory, std::vector<ItemType>> byCategory;
};

struct BookBadge {
  int count = 0;
};

// The maps hold pointers into the item table, so they must not outlive its generation. Callers
// should fetch the index anew rather than keep it.
const ItemIndex& Index() {
  ItemIndex& index = Global<ItemIndex>();
  if (index.generation == GameData::Generation()) return index;

  // Built aside and moved in at the end: if a duplicate name throws, the old index and its
  // generation stay, and the next call tries again.
  ItemIndex fresh{.generation = GameData::Generation()};
  for (const ItemData& item : GameData::All<ItemData>()) {
    // Names are compared in lower case, so "Box" and "box" would count as duplicates.
    if (!fresh.byName.emplace(Strings::ToLower(item.Name), &item).second) {
      throw ArgumentException("Two items are named " + item.Name);
    }
    // Rows of a category must come in rising level: IsMaxLevel takes the last entry as the
    // highest, and GetBookTagMap picks by position.
    fresh.byCategory[GetCategory(item.ItemType())].push_back(item.ItemType());
  }
  return index = std::move(fresh);
}

const std::vector<ItemType>& ChainOf(ItemCategory category) {
  // Static, because the function returns a reference and an unknown category needs something that
  // outlives the call.
  static const std::vector<ItemType> none;
  const auto& chains = Index().byCategory;
  const auto found = chains.find(category);
  return found == chains.end() ? none : found->second;
}

BookTagType TabOf(ItemCategory category) {
  const auto* row = GameData::Find<ItemCategoryData>(EnumName(category));
  return row ? row->BookTagType : BookTagType::None;
}

// Counts the items that pass the test, over the chains that have a book tab; a chain without a tab
// adds nothing.
int CountInBook(bool (*counts)(ItemType)) {
  int count = 0;
  for (const auto& [category, chain] : Index().byCategory) {
    if (TabOf(category) != BookTagType::None) count += std::ranges::count_if(chain, counts);
  }
  return count;
}

}  // namespace

const ItemData* GetData(ItemType type) { return GameData::Find<ItemData>(static_cast<int>(type)); }

const ItemData* GetFirstData(ItemCategory category) { return GetData(OfLevel(category, 1)); }

// Null at the end of a chain, where no row has the next level; HasNextLevelData rests on this.
const ItemData* NexItemData(ItemType type) { return GetData(OfLevel(GetCategory(type), GetLevel(type) + 1)); }

const ItemData* GetDataMergeItem(ItemType type) {
  const ItemData* item = GetData(type);
  return item ? GetDataByName(item->Merge) : nullptr;
}

const ItemData* GetDataByName(std::string_view name) {
  const ItemData* item = FindDataByName(name);
  // An empty name is not logged, as GetDataMergeItem passes an item's Merge text on unchecked.
  if (!item && !name.empty()) Debug::LogErrorFormat("not found ItemData by name : {0}", name);
  return item;
}

const ItemData* FindDataByName(std::string_view name) {
  if (name.empty()) return nullptr;
  const auto& items = Index().byName;
  const auto found = items.find(Strings::ToLower(name));
  return found == items.end() ? nullptr : found->second;
}

ItemType GetItemType(std::string_view name) {
  const ItemData* item = FindDataByName(name);
  return item ? item->ItemType() : ItemType::None;
}

ItemCategory GetItemCategoryInfo(std::string_view name) {
  return ParseEnum<ItemCategory>(name).value_or(ItemCategory());
}

std::string GetName(ItemType type) {
  const ItemData* item = GetData(type);
  return item ? item->Name : "";
}

// For a missing item the name is empty, and the key is just "ItemName_".
std::string GetNameLocKey(ItemType type) { return "ItemName_" + GetName(type); }

std::string GetNameLoc(ItemType type) { return AppUtils::TermFormat(GetNameLocKey(type)); }

std::string GetDescLoc(ItemType type) { return AppUtils::TermFormat("ItemDesc_" + GetName(type)); }

const std::vector<ItemType>& GetItemTypes(ItemCategory category) {
  const auto& chain = ChainOf(category);
  if (chain.empty()) Debug::LogErrorFormat("not found ItemCategory : {0}", category);
  return chain;
}

int GetItemTypeCount(ItemCategory category) { return static_cast<int>(ChainOf(category).size()); }

bool IsMaxLevel(ItemType type) {
  const auto& chain = ChainOf(GetCategory(type));
  return !chain.empty() && chain.back() == type;
}

bool IsEventItem(ItemType type) {
  const ItemData* item = GetData(type);
  return item && item->EventKey == "Lemon";
}

int64_t GetItemLevelTextPoint(ItemType type) {
  const ItemData* item = GetData(type);
  return item ? GetItemLevelTextPoint(*item) : 0;
}

int64_t GetItemLevelTextPoint(const ItemData& item) {
  // Each level doubles the count: level 1 gives 1 and level 4 gives 8. Levels below 1 count as
  // level 1, which keeps the shift from going negative.
  return int64_t{1} << std::clamp(item.Level - 1, 0, CategorySpan);
}

std::vector<std::pair<ItemType, int>> Parser(const std::vector<std::string>& names, const std::vector<int>& counts) {
  std::vector<std::pair<ItemType, int>> items;
  for (size_t i = 0; i < std::min(names.size(), counts.size()); ++i) {
    if (const ItemType type = GetItemType(names[i]); type != ItemType::None) items.emplace_back(type, counts[i]);
  }
  return items;
}

int GetObtainItemCount(ItemType type) {
  // A chain outside the book counts as 0, even if its items were collected.
  if (TabOf(GetCategory(type)) == BookTagType::None) return 0;
  return std::ranges::count_if(ChainOf(GetCategory(type)), ItemCollectionController::HasCollection);
}

// Also counts items known only through a quest, and does not ask whether the chain has a tab.
int GetDiscoveredItemCount(ItemType type) {
  return std::ranges::count_if(ChainOf(GetCategory(type)), [](ItemType item) {
    return ItemCollectionController::HasCollection(item) || ItemCollectionController::HasCollectionQuest(item);
  });
}

int GetAllDiscoveredItemCount() { return CountInBook(ItemCollectionController::HasCollection); }

int GetCurrentAllDiscoveredItemCount() {
  // The test accepts any item, so the result is the size of all chains that have a tab.
  return CountInBook([](ItemType) { return true; });
}

std::vector<ItemType> GetBookTagMap(BookTagType tag) {
  constexpr size_t ShownLevel = 5;
  std::vector<ItemType> covers;
  for (const ItemCategoryData& row : GameData::All<ItemCategoryData>()) {
    if (tag == BookTagType::None || row.BookTagType != tag) continue;
    const auto& chain = ChainOf(GetItemCategoryInfo(row.Key));
    // Takes the fifth item, or the last of a shorter chain: 8 items give index 4, and 3 items give
    // index 2.
    if (!chain.empty()) covers.push_back(chain[std::min(ShownLevel, chain.size()) - 1]);
  }
  return covers;
}

// Returned by reference, so callers change the shared count directly.
int& AllRedCount() { return Global<BookBadge>().count; }

}  // namespace DataItem
