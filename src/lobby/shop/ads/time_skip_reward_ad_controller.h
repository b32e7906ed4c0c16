#pragma once

#include "base/delegate.h"
#include "base/unbuilt.h"

enum class ItemType : int;

/// Offers an advert in place of a wait on the board, within daily limits.
class TimeSkipRewardAdController {
 public:
  static bool IsPossible(int /*fullPrice*/, double /*elapsed*/, double /*total*/, bool /*ignoreWatchDelay*/) {
    UNBUILT("adverts: time skips");
    return false;
  }
  static bool IsPossibleBubble(int /*price*/, double /*left*/, double /*total*/, bool /*ignoreWatchDelay*/) {
    UNBUILT("adverts: time skips");
    return false;
  }
  static void TrySpeedUpAd(Action<> /*onSuccess*/, ItemType, bool /*isBubble*/) { UNBUILT("adverts: time skips"); }
};
