/*
 * Declares a producer that charges a single time and is used up by tapping, fitting its own wait
 * and price into the shared progress and speed-up logic of its base.
 */
#pragma once

#include "lobby/board/items/item_producer.h"

struct DisposableItemProductLocal;
namespace GameData {
struct DisposableProductData;
}

/// Charges once, gives an item a tap, and vanishes with its last use.
class ItemDisposableProduct final : public ItemProducer, public IItemTap {
 public:
  ItemDisposableProduct(ItemContent& item, const GameData::DisposableProductData& data);

  ReadOnlyReactiveProperty<bool> PossibleTap() const override { return _possibleTap; }
  ReadOnlyReactiveProperty<bool> ShowEnergy() const override;
  void Tap() override;

 private:
  void HandlerInitialize(const ItemSpawnInfo& info) override;
  void HandlerProcess(float seconds) override;
  // The reminder would otherwise outlive the item it announces.
  void HandlerItemRemoved() override { CancelReminder(); }
  int WaitSeconds() const override;
  int FullPrice() const override;
  void Consume(Coord cell);

  // The saved state, which the base class reads as well for the time left.
  DisposableItemProductLocal& _local;
  const GameData::DisposableProductData& _data;
  ReactiveProperty<bool> _possibleTap;
};
