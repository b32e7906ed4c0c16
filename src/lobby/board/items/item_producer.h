#pragma once

#include <optional>

#include "base/enum.h"
#include "ids/coord.h"
#include "lobby/board/items/item_feature.h"

DECLARE_NAMED_ENUM(ItemType);
struct ProductLocal;
namespace GameData {
struct ProducerRow;
}

/// What producers and chests share: a wait that shows its progress and can be skipped, and then items.
class ItemProducer : public ItemSpeedUpAd {
 public:
  /// 0 to 1 while a wait shows, 1 otherwise, and -1 when the item may not run.
  ReadOnlyReactiveProperty<float> Progress() const { return _progress; }
  ReadOnlyReactiveProperty<bool> ActiveProgress() const { return _activeProgress; }
  ReadOnlyReactiveProperty<bool> PossibleSpeedUp() const { return _possibleSpeedUp; }
  TimeSpan LeftTime() const;
  /// The price of the time that is left.
  int JewelSpeedUp() const;
  /// Does nothing unless `PossibleSpeedUp`.
  void TrySpeedUp();
  void SpeedUp() override;

 protected:
  ItemProducer(ItemContent& item, ProductLocal& local, const GameData::ProducerRow& row);

  /// The running wait, in seconds, and the price of all of it.
  virtual int WaitSeconds() const = 0;
  virtual int FullPrice() const = 0;
  virtual bool IsSpeedUpFree() const { return false; }
  virtual void OnSpeedUpBought() {}

  void ShowWaiting(bool ignoreWatchDelay = false);
  void ShowIdle(float progress = 1);
  /// The nearest free cell. In the flower garden, the lack of one is announced.
  std::optional<Coord> FindRoom(Coord from) const;
  ItemType SeededProduct() const;
  void ReportProduct(ItemType product) const;
  void ReportIfOutOfEnergy() const;
  void RemindIn(TimeSpan wait) const;
  void CancelReminder() const;

  ReactiveProperty<bool> _possibleSpeedUp;

 private:
  ProductLocal& _product;
  const GameData::ProducerRow& _row;
  ReactiveProperty<float> _progress;
  ReactiveProperty<bool> _activeProgress;
};
