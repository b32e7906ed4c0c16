#pragma once

#include "lobby/board/view/drop_zone.h"

class ItemInventoryController;

/// Opens the inventory, and takes the board items that are dropped on it.
class BoardInventoryButton final : public DropZone {
 public:
  void Inject(Container& container) override;

  /// False, in silence, when the inventory refuses the item.
  bool Drop(ItemFacade& dragged) override;

 private:
  void OnClick();

  Ref<ItemInventoryController> _inventory;
};
