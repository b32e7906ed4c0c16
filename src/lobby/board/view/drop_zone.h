#pragma once

#include "engine/scene/component.h"

class InOutEffect;
class ItemFacade;
class ItemInventoryController;

/// Something that a dragged board item can be let go on. Its object must catch the pointer.
class DropZone : public Component {
 public:
  /// The item is held over it, and no longer is.
  virtual void In(ItemFacade& /*dragged*/) {}
  virtual void Out(ItemFacade& /*dragged*/) {}
  /// False sends the item back where it came from.
  virtual bool Drop(ItemFacade& dragged) = 0;
};

/// An item as a target: it merges with the dragged one, makes way for it, or turns it aside.
class MonoFacadeDropZone final : public DropZone {
 public:
  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  bool MergeAble(const ItemFacade& dragged) const;
  void In(ItemFacade& dragged) override;
  void Out(ItemFacade& dragged) override;
  bool Drop(ItemFacade& dragged) override;

 private:
  void OnDisable() override;

  Ref<InOutEffect> _effectMergeAble;
  Ref<ItemFacade> _facade;
  Ref<ItemInventoryController> _inventory;
};
