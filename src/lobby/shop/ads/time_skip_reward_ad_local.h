#pragma once

#include "base/date_time.h"
#include "base/fields.h"
#include "utils/period_counters.h"

/// The adverts watched in place of a wait on the board: those of timers and those of bubbles, each by the day.
struct TimeSkipRewardAdLocal {
  DailyDataLocal Watched;
  DateTime LastWatchTime;
  DailyDataLocal BubbleWatched;
  DateTime LastBubbleWatchTime;

  void Describe(Fields& f) {
    f("Watched", Watched);
    f("LastWatchTime", LastWatchTime);
    f("BubbleWatched", BubbleWatched);
    f("LastBubbleWatchTime", LastBubbleWatchTime);
  }
};
