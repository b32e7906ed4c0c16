#pragma once

#include "engine/scene/component.h"

/// Takes the board items that are dropped on the inventory's button.
class BoardInventoryButton final : public Component {
 public:
  /// False, in silence, when the inventory refuses the item.
  bool Drop(Transform& itemView);
};
