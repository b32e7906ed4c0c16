#pragma once

#include <optional>

#include "lobby/board/items/item_producer.h"

struct ReachingItemProductLocal;
namespace GameData {
struct ReachingProductData;
}

/// A producer whose charges come back, order by order.
class ItemReachingProductBase : public ItemProducer {
 protected:
  ItemReachingProductBase(ItemContent& item, ReachingItemProductLocal& local, const GameData::ReachingProductData& data,
                          bool isBuffed);

  void HandlerProcess(float seconds) override;
  int WaitSeconds() const override;
  int FullPrice() const override;
  void OnSpeedUpBought() override;
  void SpendCharge();

  ReachingItemProductLocal& _local;
  const GameData::ReachingProductData& _data;

 private:
  int Buffed(int amount) const;

  bool _isBuffed;
};

/// Gives an item for a tap, a charge and a point of energy.
class ItemReachingProduct final : public ItemReachingProductBase, public IItemTap {
 public:
  ItemReachingProduct(ItemContent& item, const GameData::ReachingProductData& data);

  ReadOnlyReactiveProperty<bool> PossibleTap() const override { return _possibleTap; }
  ReadOnlyReactiveProperty<bool> ShowEnergy() const override { return _possibleTap; }
  void Tap() override;

 private:
  void HandlerInitialize(const ItemSpawnInfo& info) override;
  void HandlerProcess(float seconds) override;
  void HandlerItemRemoved() override { CancelReminder(); }
  void RefreshPossibleTap();
  ItemType RandomSelect() const;

  ReactiveProperty<bool> _possibleTap;
  /// The guide's hold on producers; none outside the lobby.
  std::optional<ReadOnlyReactiveProperty<bool>> _possibleReaching;
};

/// Spends its charges by itself, one a frame, on the free cells around it.
class ItemSelfReachingProduct final : public ItemReachingProductBase {
 public:
  ItemSelfReachingProduct(ItemContent& item, const GameData::ReachingProductData& data);

 private:
  void HandlerInitialize(const ItemSpawnInfo& info) override;
  void RequestCheck();
  void CheckSpawn();

  bool _isCheckDue = false;
};
