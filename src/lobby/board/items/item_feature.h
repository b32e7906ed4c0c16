#pragma once

#include "base/date_time.h"
#include "base/object.h"
#include "base/reactive_property.h"

class ItemContent;
class MergeBoardContent;
struct ItemSpawnInfo;
struct MergeItemLocal;

/// One ability of a live item. It is destroyed with the item, which ends its subscriptions.
class ItemFeature : public Object {
 public:
  ItemContent& Item() const { return _item; }

 protected:
  explicit ItemFeature(ItemContent& item) : _item(item) {}

  MergeItemLocal& Local() const;
  MergeBoardContent& Board() const;

  virtual void HandlerInitialize(const ItemSpawnInfo&) {}
  virtual void HandlerProcess(float /*seconds*/) {}
  /// After every item has been processed.
  virtual void HandlerLateProcess() {}
  /// The item left the board, or the board closed.
  virtual void HandlerDispose() {}
  /// The item left for good.
  virtual void HandlerItemRemoved() {}

 private:
  friend class ItemContent;
  ItemContent& _item;
};

/// A feature that answers a tap on the selected item.
class IItemTap {
 public:
  virtual ReadOnlyReactiveProperty<bool> PossibleTap() const = 0;
  virtual void Tap() = 0;
  /// Whether the item wears the mark of an energy cost.
  virtual ReadOnlyReactiveProperty<bool> ShowEnergy() const { return {}; }

 protected:
  ~IItemTap() = default;
};

/// A feature whose wait an advert may end.
class ItemSpeedUpAd : public ItemFeature {
 public:
  ReadOnlyReactiveProperty<bool> PossibleSpeedUpAd() const { return _possibleSpeedUpAd; }
  void TrySpeedUpAd();
  /// Ends the wait for nothing.
  virtual void SpeedUp() = 0;

 protected:
  using ItemFeature::ItemFeature;

  ReactiveProperty<bool> _possibleSpeedUpAd;
};
