#pragma once

#include "base/task.h"

/// Shows an advert between two parts of the game, when the player's segment allows one today.
class InterstitialAdsController {
 public:
  /// The segment's placement allows one now, one is loaded, and none is playing.
  static bool InterstitialAdsEnable();
  /// After `delay` seconds, when still allowed.
  static Task<> TryAsyncShowAd(float delay);
};
