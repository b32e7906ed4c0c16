#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "ids/item_type.h"

namespace GameData {
struct ItemCategoryData;
}

/// The handbook's tabs and its two rewards: coins for each item found, and jewels for each chain completed.
namespace ItemBook {

using Pages = std::vector<const GameData::ItemCategoryData*>;

/// Null for a chain without a row.
const GameData::ItemCategoryData* PageOf(ItemType item);
ItemCategory CategoryOf(const GameData::ItemCategoryData& page);
/// The pages that share the tab, in table order. A chain outside the book stands alone.
Pages TabOf(const GameData::ItemCategoryData& page);
/// The term for the title of that tab.
std::string TitleOf(const GameData::ItemCategoryData& page);

bool CanClaim(ItemType item);
bool CanClaim(ItemCategory category);
/// An item for each waiting reward; a chain's jewels go by its first.
std::vector<ItemType> Rewards(const Pages& pages);
/// Those of the whole book, tab by tab.
std::vector<ItemType> Rewards();

/// These pay, and fly the reward from a place in the world. False if there is nothing to claim.
bool ClaimCoins(ItemType item, Vector3 from);
bool ClaimJewels(const GameData::ItemCategoryData& page, Vector3 from);

/// The grandest pile that is worth no more than `count`.
ItemType GetCoinType(int count);
ItemType GetJewelType(int count);

}  // namespace ItemBook
