#pragma once

#include "base/enum.h"
#include "base/unbuilt.h"

class LevelId;
class RegionId;

/// Points the map's camera at something. `force` jumps instead of gliding.
class Map_Centering {
 public:
  UNBUILT("cooking map scenes");

  /// Of the requests of one frame, the one latest in this list wins.
  NAMED_MEMBER_ENUM(Reasons, None, InitNavigation, Recommendation, LastFinished, LastLevel, BillboardReward, ShowNPS,
                    Billboard, Factory, Tutorial, Task, Replay, Collect, SelectedLevel, Navigation, Diner,
                    UpgragableMap);

  static void CenterToLevel(const LevelId&, Reasons, bool /*force*/) {}
  static void CenterToCafe(const RegionId&, Reasons, bool /*force*/) {}
};
