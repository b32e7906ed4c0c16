#pragma once

#include <cstdint>

#include "base/singleton.h"

/// Chance for looks and sounds only. It is apart from the game's generator, so a new effect never changes a seeded
/// game.
class Jitter {
 public:
  static float Range(float min, float max) {
    uint32_t& state = Global<Jitter>()._state;
    state = state * 1664525u + 1013904223u;
    return min + (max - min) * static_cast<float>(state >> 8) / (1 << 24);
  }
  /// Below `count`, which must be positive.
  static int Index(int count) { return static_cast<int>(Range(0, static_cast<float>(count))) % count; }

 private:
  uint32_t _state = 1;
};
