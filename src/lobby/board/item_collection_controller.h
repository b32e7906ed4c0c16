#pragma once

#include "base/unbuilt.h"
#include "engine/injection/service.h"
#include "lobby/data/item_type.h"

/// The item book's record of what the player has found.
class ItemCollectionController final : public Service {
 public:
  static bool HasCollection(ItemType) {
    UNBUILT("merge board");
    return false;
  }
  /// Found, with its reward still waiting.
  static bool HasCollectionQuest(ItemType) {
    UNBUILT("merge board");
    return false;
  }
};
