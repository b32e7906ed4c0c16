#pragma once

#include <algorithm>

#include "cooking/state/model/off_timer.h"

/// Minutes of something unlimited. They run from the moment that they are granted, even while the game is closed,
/// but take effect only once they are no longer pending.
struct GrantedSpan {
  bool IsActive() const { return Minutes - PendingMinutes > 0; }
  bool IsTimerEmpty() const { return Timer.DeltaTime.MsLong() < 1; }
  TimeDelta Remaining() const {
    return IsActive() ? std::max(Timer.NextTickDelta() - TimeDelta::FromMin(PendingMinutes), TimeDelta()) : TimeDelta();
  }

  /// True when this begins a span, rather than lengthening one.
  bool Grant(int minutes) {
    const bool begins = !IsActive() && IsTimerEmpty();
    if (begins) Timer = OffTimer();
    Timer.UpdateDelta(Timer.DeltaTime + TimeDelta::FromMin(minutes));
    Minutes += minutes;
    PendingMinutes += minutes;
    return begins;
  }
  void End() {
    Timer = OffTimer::Zero();
    Minutes = 0;
  }

  OffTimer Timer;
  /// Counted from the timer's start.
  int Minutes = 0;
  // These two are not saved.
  int PendingMinutes = 0;
  bool WasAnnouncedActive = false;
};
