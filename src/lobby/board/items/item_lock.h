#pragma once

#include "lobby/board/items/item_feature.h"

/// The web on a visible item, which jewels can clear.
class ItemLock final : public ItemFeature {
 public:
  explicit ItemLock(ItemContent& item) : ItemFeature(item) {}

  int Jewel() const;
  void TryUnlock();
};
