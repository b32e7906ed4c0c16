#pragma once

#include <string>

#include "framework/time/time_delta.h"

/// A charity event started or ended.
struct CharityEvent_EventActiveChange {};

/// The current charity event changed state, or the player's part in it was recorded.
struct CharityEvent_EventChange {};

/// Every frame of the running charity event, with the time left.
struct CharityEvent_TimerChange {
  bool IsAvailable = false;
  TimeDelta Timer;
};

/// A charity event was completed with its last step's reward.
struct CharityEvent_Completed {
  std::string Name;
};
