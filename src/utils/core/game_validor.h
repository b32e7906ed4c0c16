#pragma once

#include <iterator>

#include "base/object.h"

/// Whether objects are there and not destroyed, for views that check their wiring.
namespace GameValidor {

inline bool Valid(const ObjectHandle& object) { return static_cast<bool>(object); }

/// Every element of a list, or every value of a map.
template <class Objects>
  requires requires(const Objects& objects) { std::begin(objects); }
bool Valid(const Objects& objects) {
  for (const auto& entry : objects) {
    if constexpr (requires { entry.second; }) {
      if (!entry.second) return false;
    } else if (!entry) {
      return false;
    }
  }
  return true;
}

template <class Objects>
bool ValidCount(const Objects& objects, int count) {
  return std::ssize(objects) == count && Valid(objects);
}

}  // namespace GameValidor
