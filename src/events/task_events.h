#pragma once

#include "framework/time/time_delta.h"
#include "ids/task_id.h"

/// The daily tasks were opened for the player.
struct Task_Open {};

/// A task joined the list; follows that task's `Task_Appear`.
struct Task_Add {};

/// A task is to be shown, or shown again.
struct Task_Appear {
  TaskId Id;
  bool Completed = false;
};

/// A task's progress was set at or above its target.
struct Task_Complete {
  TaskId Id;
};

/// A task ran past its day below its target.
struct Task_Fail {
  TaskId Id;
};

/// The reward of a done task is about to be granted.
struct Task_RewardGiven {};

/// A reward was given and no task is left in progress.
struct Task_DayComplete {};

/// Every frame, with the time left until the tasks' next day.
struct Task_TimerChange {
  TimeDelta Timer;
};
