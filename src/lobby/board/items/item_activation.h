#pragma once

#include "ids/coord.h"
#include "lobby/board/items/item_feature.h"

namespace GameData {
struct ItemTapData;
}

/// Pays out coins, energy, experience or time for a tap, and takes the item away.
class ItemActivation final : public ItemFeature, public IItemTap {
 public:
  ItemActivation(ItemContent& item, const GameData::ItemTapData& data) : ItemFeature(item), _data(data) {}

  ReadOnlyReactiveProperty<bool> PossibleTap() const override { return _possibleTap; }
  void Tap() override;

 private:
  void HandlerProcess(float) override;
  void HandlerInitialize(const ItemSpawnInfo&) override { HandlerProcess(0); }
  void PayResources() const;
  /// Whether an event showed a flight of its own, and whether every event took its points.
  struct EventPayout {
    bool HasPoints = false;
    bool IsComplete = true;
  };
  EventPayout PayEvents() const;
  void FlyToCounter() const;

  const GameData::ItemTapData& _data;
  ReactiveProperty<bool> _possibleTap;
};

/// Once switched on, runs the timers of the items around it a second time, until its own time is over.
class ItemBooster final : public ItemFeature {
 public:
  ItemBooster(ItemContent& item, TimeSpan duration) : ItemFeature(item), _duration(duration) {}

  void Active();
  bool IsActive() const;
  /// Signals when it is switched on, or at once if it already is.
  Observable<> ObservableActive() const;

 private:
  void HandlerInitialize(const ItemSpawnInfo&) override { _active = IsActive(); }
  void HandlerProcess(float seconds) override;

  TimeSpan _duration;
  ReactiveProperty<bool> _active;
};
