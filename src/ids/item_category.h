#pragma once

#include "ids/item_type.h"

/// Item kinds are numbered in chains: a kind's chain is its number rounded down to a multiple of the span, and its
/// level is the rest. The counters that name a chain need this without the item table.
inline constexpr int ItemCategorySpan = 30;

constexpr ItemCategory CategoryOf(ItemType type) {
  return static_cast<ItemCategory>(static_cast<int>(type) / ItemCategorySpan * ItemCategorySpan);
}
