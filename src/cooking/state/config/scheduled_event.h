#pragma once

#include <string>

#include "base/date_time.h"
#include "framework/time/time_delta.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"

/// The `common` element of a timed event's config.
struct CommonEventInfo {
  /// The event stays hidden until the player has reached this level.
  LevelId UnlockLevel;
  /// Stops all its events, where the feature looks at it.
  bool IsPause = false;

  void Describe(Fields& f);
};

/// Something that runs for a while from a fixed moment.
struct TimeWindow {
  DateTime Start;
  TimeDelta Duration;

  DateTime EndTime() const { return Start + Duration.Span; }
  /// Neither end belongs to the window.
  bool IsActiveAt(DateTime time) const { return Start < time && time - Start < Duration.Span; }

 protected:
  void DescribeWindow(Fields& f, const char* durationUnit = "hr");
};

/// One run of a timed event. Its history and saved progress go by its name.
struct ScheduledEvent : TimeWindow {
  std::string Name;

  /// How messages call it.
  const std::string& ScheduleId() const { return Name; }

 protected:
  void DescribeSchedule(Fields& f, const char* durationUnit = "hr");
};

/// A reward that may come with unlimited lives.
struct EventPrize {
  RewardInfo Reward;
  /// Minutes.
  int Immortality = 0;

  bool HasReward() const { return Immortality > 0 || !Reward.IsEmpty(); }

 protected:
  void DescribePrize(Fields& f);
};

/// The prize for winning this many levels of an event.
struct EventStepInfo : EventPrize {
  int LevelCount = 0;

  void Describe(Fields& f);
};

/// The prize for bringing an event's progress to this value.
struct EventValueStepInfo : EventPrize {
  int Value = 0;

  void Describe(Fields& f);
};
