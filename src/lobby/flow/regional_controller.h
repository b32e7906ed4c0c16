#pragma once

#include "base/unbuilt.h"

/// The lobby's way into the cooking regions.
class RegionalController {
 public:
  UNBUILT("cooking entry");

  // What the level that was finished last has opened.
  static bool IsUnlockNewRegion() { return false; }
  static bool IsUnlockNewCity() { return false; }
};
