#pragma once

#include "base/enum.h"
#include "lobby/board/items/item_feature.h"

DECLARE_NAMED_ENUM(ItemType);

/// Holds a copy of a merge's result for a minute. Popped in time it frees the item; otherwise it leaves coins.
class ItemBubble final : public ItemSpeedUpAd {
 public:
  explicit ItemBubble(ItemContent& item) : ItemSpeedUpAd(item) {}

  TimeSpan Left() const;
  int Jewel() const;
  bool IsPossibleSpeedUpAd() const { return _possibleSpeedUpAd.Value(); }
  /// Pops it for jewels.
  void TryUnlock();
  void SpeedUp() override;

 private:
  void HandlerInitialize(const ItemSpawnInfo&) override { HandlerProcess(0); }
  void HandlerProcess(float) override;
  void RemoveAndCreate(ItemType type, bool isUnlock);
};
