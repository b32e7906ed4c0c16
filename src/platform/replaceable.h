#pragma once

#include <memory>
#include <utility>

#include "base/singleton.h"

/// Gives a platform interface one current implementation, which start-up or a test can swap.
/// `T::CreateDefault()` supplies it until then, and again after `ResetGlobals()`.
template <class T>
class Replaceable {
 public:
  static T& Current() { return *Global<Slot>().Instance; }

  template <class U>
  static U& Install(std::unique_ptr<U> implementation) {
    U& installed = *implementation;
    Global<Slot>().Instance = std::move(implementation);
    return installed;
  }

 private:
  struct Slot {
    std::unique_ptr<T> Instance = T::CreateDefault();
  };
};
