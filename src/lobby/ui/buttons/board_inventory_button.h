#pragma once

#include "base/task.h"
#include "lobby/board/view/drop_zone.h"

class InOutEffect;
class ItemInventoryController;
class SceneObject;

/// Opens the inventory, and takes the board items that are dropped on it.
class BoardInventoryButton final : public DropZone {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  /// A glow while an item that it would take is held over it.
  void In(ItemFacade& dragged) override;
  void Out(ItemFacade& dragged) override;
  /// False, in silence, when the inventory refuses the item.
  bool Drop(ItemFacade& dragged) override;

 private:
  void OnDisable() override;
  void OnClick();
  Task<> PointAtTheSlotOffer();

  Ref<InOutEffect> _effectInOut;
  Ref<SceneObject> _effectStore;
  /// Shown while the stack asks for room: it can take an item into the backpack.
  Ref<SceneObject> _hand;
  Ref<ItemInventoryController> _inventory;
};
