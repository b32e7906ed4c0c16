#pragma once

#include "framework/time/time_delta.h"

/// A check found at least one daily reward waiting.
struct DailyReward_HasAvailableReward {};

/// A claim finished and no daily reward is waiting.
struct DailyReward_RewardApplied {};

/// Every frame of the running advent calendar, with the time left.
struct AdventCalendar_TimerChanged {
  TimeDelta Time;
};

/// Today's advent gift can be claimed.
struct AdventCalendar_HasAvailableReward {};

/// A claim finished and no advent gift is waiting.
struct AdventCalendar_RewardApplied {};

/// The advent calendar ended.
struct AdventCalendar_EndEvent {
  bool Win = false;  ///< The gift of its last day was claimed.
};
