#pragma once

#include "base/unbuilt.h"
#include "engine/injection/service.h"
#include "lobby/data/item_type.h"

/// The flowers that the player has picked.
class FlowerGardenInventoryController final : public Service {
 public:
  /// None outside the lobby.
  static Ref<FlowerGardenInventoryController> Instance() {
    UNBUILT("flower garden");
    return nullptr;
  }

  int GetCount(ItemType) const {
    UNBUILT("flower garden");
    return 0;
  }
  /// Takes one, if there is one.
  bool RemoveItem(ItemType) {
    UNBUILT("flower garden");
    return false;
  }
};
