#pragma once

#include <vector>

#include "base/disposable.h"
#include "base/reactive_property.h"
#include "engine/tween/tween.h"
#include "lobby/board/view/board_screen.h"

class FacadePart;
class Graphic;
class ItemSelectController;
struct MergeItemLocal;

/// The pooled view of one board item, content/board/item.xml. It moves itself; its `FacadePart`s do the rest.
class ItemFacade final : public Component, public IItemFacade {
 public:
  enum class Motion { Resting, Dragged, Sliding, Jumping };

  void Describe(Fields& f) override;
  void Inject(Container& container) override;
  void Construct(BoardScreen& screen);
  void OnSpawned(const Ref<ItemContent>& item, const ItemSpawnInfo& info, const Ref<BoardScreen::ViewPool>& pool);
  void OnDespawned() { _item = nullptr; }

  /// None while the view is in the pool. A view that is released may show another item within the same call.
  const Ref<ItemContent>& Item() const { return _item; }
  BoardScreen& Screen() const { return *_screen; }
  ReadOnlyReactiveProperty<bool> IsSelected() const { return _isSelected; }
  ReadOnlyReactiveProperty<Motion> CurrentMotion() const { return _motion; }
  /// Subscriptions that end when the item goes.
  CompositeDisposable& PerItem() { return _perItem; }

  /// Stops any move, and lifts the view above the others for the pointer to carry.
  void PickUp();
  /// Gives the item the cell, and slides there.
  void MoveTo(Coord cell);
  void SlideTo(Coord cell);

  Vector3 WorldPosition() const override;
  void SnapTo(Coord cell) override;
  void MoveToInventory(int slot) override;
  void JumpFromInventory(Coord cell) override;
  void Release() override;

 private:
  void Appear(const ItemSpawnInfo& info);
  void JumpTo(Vector3 from, Coord cell);
  void SetMotion(Motion motion, const Ref<Transform>& layer);
  void Land(Coord cell);

  Ref<Graphic> _touch;
  Ref<SceneObject> _landingEffect;

  Ref<BoardScreen> _screen;
  Ref<BoardScreen::ViewPool> _pool;
  Ref<ItemSelectController> _selection;
  std::vector<Ref<FacadePart>> _parts;
  Ref<ItemContent> _item;
  ReactiveProperty<bool> _isSelected;
  ReactiveProperty<Motion> _motion;
  CompositeDisposable _perItem;
  TweenSequence _move;
};

/// A component anywhere in an item's view, which serves each item that the view shows in turn.
class FacadePart : public Component {
 protected:
  ItemFacade& Facade() const { return *_facade; }
  ItemContent& Item() const { return *_facade->Item(); }
  const MergeItemLocal& Local() const;

  /// Subscribes for as long as the view shows this item.
  template <class T, class F>
  void Watch(const Observable<T>& stream, F next) {
    stream.Subscribe(std::move(next)).AddTo(_facade->PerItem());
  }
  void ShowWhile(const Observable<bool>& stream, SceneObject& mark);

  /// Once, when the pooled view is made.
  virtual void Construct() {}
  virtual void Initialize(const ItemSpawnInfo&) {}
  virtual void HandlerDispose() {}

 private:
  friend class ItemFacade;
  Ref<ItemFacade> _facade;
};
