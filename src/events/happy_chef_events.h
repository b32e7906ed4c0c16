#pragma once

#include "framework/time/time_delta.h"
#include "ids/booster_name.h"

/// A happy-chef event became the current one.
struct HappyChef_StartEvent {};

/// The current happy-chef event ended.
struct HappyChef_EndEvent {
  bool Win = false;
};

/// The streak changed at the end of a level.
struct HappyChef_ProgressChanged {
  bool WinLevel = false;
};

/// Every frame of the running event, with the time left.
struct HappyChef_TimerChanged {
  TimeDelta Time;
};

/// Every frame of a timed booster in the kitchen.
struct HappyChef_ChangeBoosterTimer {
  BoosterName Booster{};
  float CurrentValue = 0;  ///< Seconds since it started.
  float MaxValue = 0;      ///< Its duration in seconds.
};

/// A timed booster ran out and was taken off the kitchen.
struct HappyChef_StopBoosterTimer {
  BoosterName Booster{};
};
