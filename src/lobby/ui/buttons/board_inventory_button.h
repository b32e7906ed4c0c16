#pragma once

#include "engine/scene/component.h"

class ItemInventoryController;

/// Opens the inventory, and takes the board items that are dropped on it.
class BoardInventoryButton final : public Component {
 public:
  void Inject(Container& container) override;

  /// False, in silence, when the inventory refuses the item.
  bool Drop(Transform& itemView);

 private:
  void OnClick();

  Ref<ItemInventoryController> _inventory;
};
