#pragma once

#include "base/fields.h"
#include "base/reactive_property.h"

/// The saved windows of unlimited energy and of the raised maximum. A bound at the minimum date means none.
struct EnergyBuffLocal {
  void Describe(Fields& f) {
    f("huoli_wuqiongStart", huoli_wuqiongStart);
    f("huoli_wuqiongEnd", huoli_wuqiongEnd);
    f("EnergyIncMaxCountStart", EnergyIncMaxCountStart);
    f("EnergyIncMaxCountEnd", EnergyIncMaxCountEnd);
  }

  ReactiveProperty<DateTime> huoli_wuqiongStart;
  ReactiveProperty<DateTime> huoli_wuqiongEnd;
  ReactiveProperty<DateTime> EnergyIncMaxCountStart;
  ReactiveProperty<DateTime> EnergyIncMaxCountEnd;
};
