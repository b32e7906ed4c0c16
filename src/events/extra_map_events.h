#pragma once

#include <string>

#include "framework/time/time_delta.h"
#include "ids/level_id.h"
#include "ids/level_type.h"
#include "ids/reward_info.h"

/// An event map started, ended, changed level or got its pictures; listeners ask its controller.
struct ExtraMap_EventActiveChange {
  ::LevelType LevelType{};
};

/// The countdown of an active event map moved.
struct ExtraMap_TimerChange {
  ::LevelType LevelType{};
  bool IsAvailable = false;
  TimeDelta Timer;  ///< Never negative.
};

/// An event map granted a reward step, or ended.
struct ExtraMap_EventComplete {
  ::LevelType LevelType{};
  std::string Name;
  bool IsFinal = false;  ///< Set for the last reward step only, not for the end of the event.
};

/// A diner reward is about to be applied.
struct ExtraMap_ApplyReward {
  RewardInfo Reward;
};

/// The finish reward of a road branch was collected.
struct ExtraMap_BranchCompleted {
  RewardInfo Reward;
};

/// The player leaves the current map by its back button or for the world map.
struct ExtraMap_GoBack {};

/// The map came up again after a lost food-truck or extra-content level.
struct ExtraMap_LevelLose {
  ::LevelId LevelId;
};

/// An event's map is shown for the first time in this run of the event.
struct ExtraMap_MapFirstOpen {};

/// The extra-content event granted a reward step, counted from 0.
struct ExtraContent_StepCompleted {
  int Step = 0;
};
