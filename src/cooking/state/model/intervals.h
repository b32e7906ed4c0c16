#pragma once

#include <algorithm>
#include <type_traits>

#include "base/fields.h"
#include "framework/time/time_delta.h"

/// The range within which the auto-balance steps a tuning value, and where the value begins.
template <class T>
struct NumberInterval {
  T Start = 0, Min = 0, Max = 0, Step = 0;

  T IncreaseValue(T value) const { return std::min(value + Step, Max); }
  T DecreaseValue(T value) const { return std::max(value - Step, Min); }

  void Describe(Fields& f) {
    f.Record(std::is_integral_v<T> ? "int_interval" : "float_interval");
    f("start", Start).AlwaysWritten();
    f("min", Min).AlwaysWritten();
    f("max", Max).AlwaysWritten();
    f("step", Step).AlwaysWritten();
  }
};

using IntInterval = NumberInterval<int>;
using FloatInterval = NumberInterval<float>;

/// The same for a duration.
struct TimeInterval {
  TimeDelta Start, Min, Max, Step;

  TimeDelta IncreaseValue(TimeDelta value) const;
  TimeDelta DecreaseValue(TimeDelta value) const;
  TimeDelta LimitValue(TimeDelta value) const;

  void Describe(Fields& f);
};
