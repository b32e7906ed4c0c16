#pragma once

#include "base/date_time.h"

class Fields;

/// Whether the game clock's date is past that of `stamp`. An unset stamp always is.
bool HasDayChanged(DateTime stamp);
/// The same for weeks, which run from Sunday to Saturday.
bool HasWeekChanged(DateTime stamp);

/// The stamp of a running period. Each `TryChange` gives the stamp it found, and renews it if the period is over.
struct DailyData {
  void Describe(Fields& f);

  bool TryChangeDay(DateTime& previous);
  bool TryChangeMin(int minutes, DateTime& previous);
  bool TryChangeWeek(DateTime& previous);

  DateTime DailyTime;

 private:
  bool RenewIf(bool isOver, DateTime& previous);
};

/// A count that starts again each day.
struct DailyDataLocal {
  void Describe(Fields& f);

  bool IsNeedToChange() const { return HasDayChanged(DailyTime); }
  int AddDailyCount() { return DailyCount = GetDailyCount() + 1; }
  int GetDailyCount();

  DateTime DailyTime;
  int DailyCount = 0;
};

/// A count that starts again each Sunday.
struct WeeklyDataLocal {
  void Describe(Fields& f);

  int AddWeeklyCount() { return WeeklyCount = GetWeeklyCount() + 1; }
  int GetWeeklyCount();

  DateTime WeeklyTime;
  int WeeklyCount = 0;
};
