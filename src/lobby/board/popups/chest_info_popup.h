#pragma once

#include <utility>
#include <vector>

#include "base/enum.h"

DECLARE_NAMED_ENUM(ItemType);

/// What an item can give, as the chest window lists it: its disposable producer's products, or else its chest's, or
/// else its producer's, each with whether it comes in a web.
std::vector<std::pair<ItemType, bool>> ChestInfoItems(ItemType item);
/// The garden's four producers, which the chest window leaves out.
bool ExceptedReachingProduct(ItemType type);
