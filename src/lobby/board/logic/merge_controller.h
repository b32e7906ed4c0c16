#pragma once

#include "base/enum.h"
#include "base/object.h"
#include "ids/coord.h"

class ItemContent;
class MergeBoardContent;
DECLARE_NAMED_ENUM(ItemType);

/// What dropping one item on another does: a merge of equals, a popped bubble, or a fed mixer.
class MergeController {
 public:
  using Item = Ref<ItemContent>;

  explicit MergeController(MergeBoardContent& board) : _board(board) {}

  /// `isWarehouseMerge`: `from` comes from the inventory, and so has no cell.
  bool PossibleMerge(const Item& from, const Item& to, bool isWarehouseMerge = false) const;
  bool PossibleMergeBubblePop(const Item& from, const Item& to) const;
  bool PossibleMergeMixer(const Item& from, const Item& to) const;
  /// Only for a pair that `PossibleMerge` allows.
  void Merge(Item from, Item to);

 private:
  Item Replace(const ItemContent& from, const ItemContent& to, ItemType result, Coord cell);
  Item MergeEquals(const ItemContent& from, const ItemContent& to, Coord cell, int seed);
  void MergeSpawnItem(ItemType type, Coord cell);
  void MergeSpawnBubbleItem(ItemType type, int seed, Coord cell);

  MergeBoardContent& _board;
};
