#pragma once

#include "base/unbuilt.h"

/// Which features the player has come far enough to see.
class IContentPossible {
 public:
  static bool PossibleFriends() { return IsOpen(); }
  static bool PossibleShopSale() { return IsOpen(); }
  static bool PossibleGuild() { return IsOpen(); }
  static bool PossibleBook() { return IsOpen(); }

 private:
  static bool IsOpen() {
    UNBUILT("lobby guides: feature unlocks");
    return false;
  }
};
