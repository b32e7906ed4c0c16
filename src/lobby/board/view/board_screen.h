#pragma once

#include "engine/injection/factory.h"
#include "engine/scene/component.h"
#include "lobby/board/board_presenter.h"

class BoardSlotController;
class ItemFacade;

/// Shows whichever merge board is open: content/board/screen.xml.
class BoardScreen final : public Component, public IBoardPresenter {
 public:
  using ViewPool = Injection::Pool<ItemFacade, Ref<ItemContent>, const ItemSpawnInfo&>;

  void Describe(Fields& f) override;
  void Inject(Container& container) override;

  void SetCol(int rows, MergeBoardIdent board) override;
  Ref<IItemFacade> CreateItemView(const Ref<ItemContent>& item, const ItemSpawnInfo& info) override;
  Vector3 CellPosition(Coord cell) const override;
  void PlayDestroyEffect(Coord cell) override;
  void PlayMergeOut(ItemType type, Vector3 from, Vector3 to) override;

  /// Holds the views that rest on a cell.
  const Ref<Transform>& ItemLayer() const { return _itemLayer; }
  /// Holds those that are dragged or in the air.
  const Ref<Transform>& MoveLayer() const { return _moveLayer; }
  /// Holds the views of stored items: out of sight, unless an inventory strip has taken its place.
  const Ref<Transform>& StoredLayer() const { return _storedLayer; }
  void SetStoredLayer(const Ref<Transform>& strip) { _storedLayer = strip; }
  /// The nearest world position that a dragged item may take.
  Vector3 InsideDragZone(Vector3 position) const;

 private:
  Ref<ItemFacade> MakeView();
  void SortItems();

  Ref<ItemFacade> _itemTemplate;
  Ref<BoardSlotController> _slots;
  Ref<Transform> _dragZone;
  Ref<Transform> _itemLayer;
  Ref<Transform> _moveLayer;
  Ref<Transform> _storedLayer;
  Ref<Transform> _effectLayer;

  Ref<Container> _container;
  Ref<ViewPool> _views;
};
