#pragma once

#include "base/task.h"
#include "base/unbuilt.h"

/// Shows an advert between two parts of the game, when the player's segment allows one.
class InterstitialAdsController {
 public:
  static Task<> TryAsyncShowAd(float /*delay*/) {
    UNBUILT("adverts: interstitial adverts");
    co_return;
  }
};
