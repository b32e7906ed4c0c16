#pragma once

#include "framework/time/time_delta.h"

/// A marathon started or ended.
struct Marathon_EventActiveChange {};

/// The current marathon changed state, or the player's part in it was recorded.
struct Marathon_EventChange {};

/// Every frame of the running marathon, with the time left.
struct Marathon_TimerChange {
  bool IsAvailable = false;
  TimeDelta Timer;
};
