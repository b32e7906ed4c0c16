#pragma once

#include "base/unbuilt.h"

class LevelId;

/// Shows a won tier on its level's node of the map.
class Effect_Level_Progress {
 public:
  static void AnimateLevel(const LevelId&) { UNBUILT("cooking map scenes"); }
};
