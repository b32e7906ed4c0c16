#pragma once

#include "ids/item_type.h"

struct ItemMerge;

/// What the flower garden's lessons share with the display that shows them.
namespace FlowerLessons {

/// A flower at the top of its chain that the terrace's first bed asks for.
bool IsFullGrownFlower(ItemType type);
/// Begins the lesson on the basket after a merge made the first full-grown flower.
void OnItemMerge(const ItemMerge& merge);

}  // namespace FlowerLessons
