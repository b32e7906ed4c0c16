#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ids/item_category.h"

namespace GameData {
struct ItemData;
}

/// Look-ups over the item table. A row that is missing is null; names ignore case.
namespace DataItem {

inline constexpr int CategorySpan = ItemCategorySpan;

constexpr ItemCategory GetCategory(ItemType type) { return CategoryOf(type); }
constexpr int GetLevel(ItemType type) { return static_cast<int>(type) % CategorySpan; }
constexpr ItemType OfLevel(ItemCategory category, int level) {
  return static_cast<ItemType>(static_cast<int>(category) + level);
}
constexpr bool IsFlowerGardenItem(ItemType type) { return static_cast<unsigned>(type) - 33000 < 33000; }
/// The four producers that never leave their cells.
constexpr bool IsFlowerGardenFixedItem(ItemType type) {
  return GetCategory(type) >= ItemCategory::hua_shui_chanpin && GetCategory(type) <= ItemCategory::hua_guang_chanpin;
}

const GameData::ItemData* GetData(ItemType type);
const GameData::ItemData* GetFirstData(ItemCategory category);
const GameData::ItemData* NexItemData(ItemType type);
inline bool HasNextLevelData(ItemType type) { return NexItemData(type) != nullptr; }
const GameData::ItemData* GetDataMergeItem(ItemType type);
/// Logs a name that no item has; `FindDataByName` does not.
const GameData::ItemData* GetDataByName(std::string_view name);
const GameData::ItemData* FindDataByName(std::string_view name);
ItemType GetItemType(std::string_view name);
/// 0 for a text that names none.
ItemCategory GetItemCategoryInfo(std::string_view name);

std::string GetName(ItemType type);
std::string GetNameLocKey(ItemType type);
std::string GetNameLoc(ItemType type);
std::string GetDescLoc(ItemType type);

/// Logs a category without items. Good until other tables are loaded.
const std::vector<ItemType>& GetItemTypes(ItemCategory category);
int GetItemTypeCount(ItemCategory category);
bool IsMaxLevel(ItemType type);
/// Of the lemon board only; `ItemDataUtils` knows all boards.
bool IsEventItem(ItemType type);
/// How many first-level items went into it.
int64_t GetItemLevelTextPoint(ItemType type);
int64_t GetItemLevelTextPoint(const GameData::ItemData& item);
/// Pairs the lists, and drops the names that are no item's.
std::vector<std::pair<ItemType, int>> Parser(const std::vector<std::string>& names, const std::vector<int>& counts);

// The item book. The first two count within the type's chain.
int GetObtainItemCount(ItemType type);
int GetDiscoveredItemCount(ItemType type);
int GetAllDiscoveredItemCount();
/// All that the book has room for.
int GetCurrentAllDiscoveredItemCount();
/// The item that stands for each chain of the tab.
std::vector<ItemType> GetBookTagMap(BookTagType tag);
/// The book's rewards that wait to be collected.
int& AllRedCount();

}  // namespace DataItem
