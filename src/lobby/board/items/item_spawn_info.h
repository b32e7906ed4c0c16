#pragma once

#include <memory>

#include "base/enum.h"
#include "base/object.h"
#include "ids/coord.h"

class Transform;
struct MergeItemLocal;

NAMED_ENUM(ItemSpawnType, Exist, Merge, Inventory, Coord, Stack, Bubble, UndoSale, Consumed, Unhidden, Unlock,
           SelfLevelUp, FlowerFactory, Replace, Warehouse);

/// Where a new live item comes from and goes to. Copy what you need: it lasts only while the item is made.
struct ItemSpawnInfo {
  std::shared_ptr<MergeItemLocal> ItemLocal;
  /// `Invalid` for `Warehouse`.
  ::Coord Coord;
  ItemSpawnType SpawnType = ItemSpawnType::Exist;
  /// `Coord`: the cell that it flies out of.
  ::Coord FromCoord = {};
  /// `Merge`: the dragged item and its target.
  std::shared_ptr<MergeItemLocal> From = {};
  std::shared_ptr<MergeItemLocal> To = {};
  /// `FlowerFactory`: what it flies out of.
  Ref<Transform> Factory = {};
};
