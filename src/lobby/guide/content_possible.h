#pragma once

#include "base/unbuilt.h"

/// Which features the player has come far enough to see.
class IContentPossible {
 public:
  static bool PossibleFriends() { return IsOpen(); }
  static bool PossibleShopSale() { return IsOpen(); }
  static bool PossibleGuild() { return IsOpen(); }
  static bool PossibleBook() { return IsOpen(); }
  /// With the guides, this opens together with `PossibleShopSale`.
  static bool PossibleItemSale() { return IsUnguided(); }
  static bool PossibleBubble() { return IsUnguided(); }
  static bool PossibleUnlockItem() { return IsUnguided(); }

 private:
  /// For what only the guide itself holds back.
  static bool IsUnguided() {
    UNBUILT("lobby guides: feature unlocks");
    return true;
  }
  static bool IsOpen() {
    UNBUILT("lobby guides: feature unlocks");
    return false;
  }
};
