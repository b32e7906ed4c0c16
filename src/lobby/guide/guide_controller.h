#pragma once

#include "base/singleton.h"
#include "base/unbuilt.h"

enum class GuideStep { QuestClear1040 = 22 };

/// Leads a new player through the lobby, one step at a time.
class GuideController {
 public:
  static GuideController* Instance() { return &Global<GuideController>(); }

  bool IsFinish(GuideStep) const {
    UNBUILT("lobby guides");
    return true;
  }
};
