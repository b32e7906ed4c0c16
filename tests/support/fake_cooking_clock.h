#pragma once

#include "cooking/state/model/cooking_clock.h"

/// Server time that a test sets by hand, in force while it lives.
struct FakeCookingClock final : ICookingClock {
  bool Available = true;
  bool Unavailable = false;
  DateTime Now{2027, 1, 4, 10};
  int ZoneHours = 0;

  bool IsAvailable() const override { return Available; }
  bool IsUnavailable() const override { return Unavailable; }
  DateTime InterpolatedTime() const override { return Now; }
  DateTime TimeZoneTime() const override { return Now.AddHours(ZoneHours); }
};
