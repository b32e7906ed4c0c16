#pragma once

#include "base/unbuilt.h"

/// Points at the place of the next quest on the map.
class QuestArrow {
 public:
  static void SetQuestArrowHand(bool /*show*/) { UNBUILT("quest arrows"); }
};
