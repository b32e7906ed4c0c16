#pragma once

#include "framework/time/time_delta.h"

/// The number of lives changed, or is announced again.
struct Lives_CountChange {
  int Lives = 0;
};

/// The countdown to the next life moved.
struct Lives_TimerChange {
  bool IsAvailable = false;
  TimeDelta Timer;  ///< Zero while the lives are full.
};

/// A period of unlimited lives began or ended.
struct Immortality_StatusChange {
  bool IsImmortal = false;
};

/// Every frame of unlimited lives, with the time left.
struct Immortality_TimerChange {
  bool IsAvailable = false;
  TimeDelta Timer;
};
