#pragma once

#include "base/enum.h"
#include "base/geometry.h"
#include "base/object.h"
#include "ids/coord.h"
#include "ids/merge_board_ident.h"

class ItemContent;
struct ItemSpawnInfo;
DECLARE_NAMED_ENUM(ItemType);

/// What the rules ask of one item's view.
class IItemFacade {
 public:
  virtual Vector3 WorldPosition() const = 0;
  /// The cells have been laid out anew: rest on this one, at full size.
  virtual void SnapTo(Coord cell) = 0;
  /// The item went into that slot of the inventory.
  virtual void MoveToInventory(int slot) = 0;
  /// The item was tapped out of the inventory, and already holds the cell.
  virtual void JumpFromInventory(Coord cell) = 0;
  /// The item is gone, or its board closed.
  virtual void Release() = 0;

 protected:
  ~IItemFacade() = default;
};

/// All that the rules ask of the board's screen; see `MergeBoardController::SetPresenter`. They also run without one.
class IBoardPresenter {
 public:
  virtual void SetCol(int rows, MergeBoardIdent board) = 0;
  /// The item already holds its cell and has its features, which initialise next.
  virtual Ref<IItemFacade> CreateItemView(const Ref<ItemContent>& item, const ItemSpawnInfo& info) = 0;
  virtual Vector3 CellPosition(Coord cell) const = 0;
  /// A crate bursts, or something used up vanishes.
  virtual void PlayDestroyEffect(Coord cell) = 0;
  /// The dragged item slips into its partner.
  virtual void PlayMergeOut(ItemType type, Vector3 from, Vector3 to) = 0;

 protected:
  ~IBoardPresenter() = default;
};
