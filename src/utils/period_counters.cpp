/*
 * Decides by the game time whether a stored stamp belongs to a past day or week, and renews the
 * stamp or counter that carries it. Nothing resets by itself at midnight: a period ends only when
 * someone asks.
 */
#include "utils/period_counters.h"

#include "base/fields.h"
#include "utils/lobby/game_time.h"

namespace {

// Steps back by the number of the weekday, with Sunday as 0, so a Wednesday goes back 3 days.
DateTime SundayOf(DateTime time) {
  // The first days of the calendar have no Sunday before them.
  const int64_t ticks = time.Date().Ticks() - static_cast<int>(time.DayOfWeek()) * TimeSpan::TicksPerDay;
  return ticks < 0 ? DateTime() : DateTime(ticks);
}

}  // namespace

// An unset stamp counts as changed. Only the dates are compared, so 23:59 to 00:01 is a new day,
// while a stamp ahead of the game time is not.
bool HasDayChanged(DateTime stamp) { return stamp == DateTime() || AppUtils::GetGameTime().Date() > stamp.Date(); }

bool HasWeekChanged(DateTime stamp) {
  return stamp == DateTime() || SundayOf(AppUtils::GetGameTime()) > SundayOf(stamp);
}

void DailyData::Describe(Fields& f) { f("DailyTime", DailyTime); }

bool DailyData::TryChangeDay(DateTime& previous) { return RenewIf(HasDayChanged(DailyTime), previous); }

bool DailyData::TryChangeMin(int minutes, DateTime& previous) {
  // Measures time elapsed since the stamp, not calendar minutes.
  return RenewIf((AppUtils::GetGameTime() - DailyTime).TotalMinutes() >= minutes, previous);
}

bool DailyData::TryChangeWeek(DateTime& previous) { return RenewIf(HasWeekChanged(DailyTime), previous); }

bool DailyData::RenewIf(bool isOver, DateTime& previous) {
  // Handed out even when nothing is renewed, and saved first, as the next line overwrites it.
  previous = DailyTime;
  if (isOver) DailyTime = AppUtils::GetGameTime();
  return isOver;
}

void DailyDataLocal::Describe(Fields& f) {
  f("DailyTime", DailyTime);
  f("DailyCount", DailyCount);
}

int DailyDataLocal::GetDailyCount() {
  // Reading the count can write: a new period replaces the whole struct, so every member but the
  // stamp returns to its default.
  if (IsNeedToChange()) *this = {.DailyTime = AppUtils::GetGameTime()};
  return DailyCount;
}

void WeeklyDataLocal::Describe(Fields& f) {
  f("WeeklyTime", WeeklyTime);
  f("WeeklyCount", WeeklyCount);
}

int WeeklyDataLocal::GetWeeklyCount() {
  if (HasWeekChanged(WeeklyTime)) *this = {.WeeklyTime = AppUtils::GetGameTime()};
  return WeeklyCount;
}
