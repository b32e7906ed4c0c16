#pragma once

#include "base/delegate.h"
#include "base/enum.h"

DECLARE_NAMED_ENUM(ItemType);

/// Offers an advert in place of a wait on the board, to players who never paid, within daily limits.
class TimeSkipRewardAdController {
 public:
  static constexpr int DailyMax = 3;
  static constexpr int WatchDelayMinutes = 200;
  static constexpr int BubbleDailyMax = 3;
  static constexpr int BubbleWatchDelayMinutes = 60;
  /// Players who have come for this many days.
  static constexpr int NonPayingDays = 7;

  /// For a timer: the full price from 10 to 34 jewels, more than a minute left, the current price above 9.
  static bool IsPossible(int fullPrice, double elapsed, double total, bool ignoreWatchDelay);
  static bool IsPossibleBubble(int price, double left, double total, bool ignoreWatchDelay);
  /// Plays the advert; a watched one runs `onSuccess` and is counted.
  static void TrySpeedUpAd(Action<> onSuccess, ItemType itemType, bool isBubble);
};
