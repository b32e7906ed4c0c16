#pragma once

#include "framework/time/time_delta.h"
#include "ids/booster_name.h"

/// The number of boosters owned changed, or is announced again.
struct Booster_CountChange {
  ::BoosterName BoosterName{};
  int Count = 0;
};

/// A booster entered or left its period of unlimited use.
struct Booster_EndlessStatusChange {
  bool IsEndless = false;
  ::BoosterName BoosterName{};
};

/// Every frame for each endless booster, with the time left.
struct Booster_EndlessTimerChange {
  TimeDelta Timer;
  ::BoosterName BoosterName{};
};

/// A booster was switched on or off inside a kitchen level.
struct Booster_StateChange {
  ::BoosterName BoosterName{};
  bool Activated = false;

  static Booster_StateChange Activate(::BoosterName booster) { return {booster, true}; }
  static Booster_StateChange Deactivate(::BoosterName booster) { return {booster, false}; }
};
