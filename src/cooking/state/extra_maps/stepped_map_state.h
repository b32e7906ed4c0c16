#pragma once

#include <cstdint>
#include <string>

#include "base/ordered_map.h"
#include "cooking/state/model/off_timer.h"
#include "framework/xml/xml_node.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"

namespace SteppedMap {

/// What an unfinished run reached, kept for a later run of the same name.
struct Node_Saved_Progress {
  int Progress = 0;
  int RewardLevel = -1;
  int StartedMaxLevel = -1;
};

/// What the large food truck and the diner keep between starts: a road of levels with prizes at steps along it.
struct State {
  bool Active = false;
  OffTimer Timer;
  /// Its index is the number of the road's levels won.
  LevelId CurLevelId;
  std::string CurEventName;
  /// Unix seconds.
  int64_t CurEventStart = 0;
  bool Appeared = false;
  bool EverAppeared = false;
  bool NoticeShown = false;
  bool LastEventEnd = true;
  std::string LastEventName;
  bool MapVisited = false;
  bool LevelStarted = false;
  bool AnyLevelStarted = false;
  /// The last step granted.
  int RewardLevel = -1;
  int StartedMaxLevel = -1;
  /// Outlives the runs.
  int MaxCompletedLevel = -1;
  /// Ended runs to their starts.
  OrderedMap<std::string, int64_t> LoseEvents;
  OrderedMap<std::string, int64_t> WinEvents;
  OrderedMap<std::string, Node_Saved_Progress> SavedProgress;
  /// A granted step whose prize is shown but not collected yet (the diner's).
  RewardInfo LastReward;
  int LastImmortality = 0;

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

}  // namespace SteppedMap
