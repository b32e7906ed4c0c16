#pragma once

#include <memory>

#include "base/fields.h"
#include "lobby/data/item_type.h"

NAMED_ENUM(ItemVisibility, Visible, HiddenWithVisibleInside);

/// One saved item on a board, in its stack or in the inventory. Known by its identity, so always shared.
struct MergeItemLocal {
  void Describe(Fields& f);

  /// Neither locked, bubbled, hidden nor disabled.
  bool IsUsable() const { return !Lock && !InsideBubble && Visibility == ItemVisibility::Visible && !IsDisable; }

  ::ItemType ItemType = ::ItemType::None;
  bool InsideBubble = false;
  bool Lock = false;
  ItemVisibility Visibility = ItemVisibility::Visible;
  DateTime CreateTime = Clock::Now();
  /// It lies within the rows in play.
  bool PossibleBoard = true;
  bool IsDisable = false;

 private:
  UnknownMembers _unknown;
};

namespace MergeItemLocalFactory {

/// Visible, free and made now.
std::shared_ptr<MergeItemLocal> CreateDefault(ItemType type);

}  // namespace MergeItemLocalFactory
