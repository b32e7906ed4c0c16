/*
 * Derives the lobby's calendar, periods and countdowns from one clock. Whatever needs the present
 * moment asks `GetGameTime`, which adds the offset registered in the global `ActiveOffset`, so a
 * tester's shift moves them all together. The countdowns subtract in one direction and the
 * "before" functions in the other, sharing the same helpers to split the span.
 */
#include "utils/lobby/game_time.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "base/exception.h"
#include "base/object.h"
#include "base/singleton.h"

namespace {

// `offset` points into the owner, so it may be followed only while the handle still finds that
// object; test the handle first.
struct ActiveOffset {
  ObjectHandle owner;
  const GameTimeOffset* offset = nullptr;
};

TimeSpan Clamped(TimeSpan span) { return std::max(span, TimeSpan::Zero()); }

// Only the hours are clamped. A moment exactly three days past gives {-3, 0}, so the sign shows in
// the first number alone.
std::pair<int, int> DaysAndHours(TimeSpan span) { return {span.Days(), Clamped(span).Hours()}; }

// Hours run on past a day: 1 day, 2 hours and 5 minutes give {26, 5}. A moment 90 minutes past
// gives {-1, 0}, but one 30 minutes past gives {0, 0}.
std::pair<int, int> HoursAndMinutes(TimeSpan span) {
  return {static_cast<int>(span.Ticks() / TimeSpan::TicksPerHour), Clamped(span).Minutes()};
}

// Picks the century by size: 250131 becomes "20250131" and 991231 becomes "19991231". An int loses
// leading zeros, so the years 00 to 09 are refused. The lower bound also stops -12345, which is
// six characters long.
DateTime ParseShortDate(int date) {
  const std::string text = std::to_string(date);
  if (date < 100'000 || text.size() != 6) throw FormatException("\"" + text + "\" is not a date of the form yyMMdd.");
  return AppUtils::GetDateParse((date < 300'000 ? "20" : "19") + text);
}

}  // namespace

// Stores the address and not the values, so later edits to the fields show at the next reading. A
// second call replaces the earlier owner.
void GameTimeOffset::ApplyWhileAlive(const Object& owner) const {
  Global<ActiveOffset>() = {ObjectHandle(&owner), this};
}

namespace AppUtils {

DateTime GetGameTime() {
  const auto& [owner, offset] = Global<ActiveOffset>();
  if (!owner || !offset->test_dateTime_enabled) return Clock::Now();
  return Clock::Now()
      .AddMilliseconds(std::round(offset->test_deltaTimeHour * 3'600'000))
      .AddMilliseconds(std::round(offset->test_deltaTimeMinute * 60'000));
}

DateTime GetGameTimeAddedSecond(float seconds) { return GetGameTime().AddSeconds(seconds); }

DateTime GetGameTimeAddedHourMinute(std::pair<int, int> hoursAndMinutes) {
  return GetGameTime().AddHours(hoursAndMinutes.first).AddMinutes(hoursAndMinutes.second);
}

DateTime GetGameTimeAddedDayHour(std::pair<int, int> daysAndHours) {
  return GetGameTime().AddDays(daysAndHours.first).AddHours(daysAndHours.second);
}

bool IsBiggerThanGameTime(DateTime time) { return time > GetGameTime(); }

// Minutes since the year 1 come to a little over a billion and fit an int; seconds do not, hence
// the wider types below.
int GetServerTimeMin() { return static_cast<int>(GetGameTime().Ticks() / TimeSpan::TicksPerMinute); }
int64_t GetServerTimeSec() { return GetGameTime().Ticks() / TimeSpan::TicksPerSecond; }
int64_t GetServerTimeMs() { return GetGameTime().Ticks() / TimeSpan::TicksPerMillisecond; }

int GetGameTimeOfWeek() {
  const DateTime now = GetGameTime();
  // Shifts the day by the weekday of January 1. If that is a Wednesday (3), January 4 gives (3 +
  // 3) / 7 + 1 = 1 and Sunday the 5th gives 2.
  return (now.DayOfYear() - 1 + static_cast<int>(DateTime(now.Year(), 1, 1).DayOfWeek())) / 7 + 1;
}

DateTime GetFlooredTime_Day(DateTime time) { return time.Date(); }
DateTime GetFlooredTime_Week(DateTime time) {
  // Sunday is 0 and becomes 6 days back; Monday is 1 and becomes 0.
  return time.Date().AddDays(-((static_cast<int>(time.DayOfWeek()) + 6) % 7));
}
DateTime GetFlooredTime_Month(DateTime time) { return {time.Year(), time.Month(), 1}; }
DateTime GetFlooredGameTime_Day() { return GetGameTime().Date(); }
DateTime GetFlooredGameTime_Day_LocalTime() { return GetFlooredGameTime_Day() + Clock::UtcOffset(); }
DateTime GetFlooredGameTime_Week() { return GetFlooredTime_Week(GetGameTime()); }
DateTime GetFlooredGameTime_Month() { return GetFlooredTime_Month(GetGameTime()); }
double GetFlooredDiffDays(DateTime target) { return (GetFlooredGameTime_Day() - target.Date()).Days(); }
double GetFlooredDiffWeeks(DateTime target) { return (GetFlooredGameTime_Week() - GetFlooredTime_Week(target)).Days(); }

// Both dates are parsed before comparing, so a malformed last date throws even when the first
// already rules the moment out.
bool CheckIsOnPeriod(DateTime date, int first, int last) {
  const DateTime start = ParseShortDate(first);
  const DateTime end = ParseShortDate(last);
  return start <= date && date <= end;
}

bool CheckIsOnPeriod(int first, int last) { return CheckIsOnPeriod(GetGameTime(), first, last); }
// Fewer than two dates mean no period, and entries after the second are ignored.
bool CheckIsOnPeriod(const std::vector<int>& dates) { return dates.size() >= 2 && CheckIsOnPeriod(dates[0], dates[1]); }
DateTime GetDateParse(int date) { return GetDateParse(std::to_string(date)); }
DateTime GetDateParse(std::string_view date) { return DateTime::ParseExact(date, "yyyyMMdd"); }

DaysHoursMinutes GetCompareTimeTuple(int64_t ticks) {
  // Zero ticks mean no moment was set; without this the result would be a huge negative number of
  // days.
  if (ticks == 0) return {};
  const TimeSpan left = DateTime(ticks) - GetGameTime();
  return {left.Days(), Clamped(left).Hours(), Clamped(left).Minutes()};
}

std::pair<int, int> GetCompareTime(DateTime time) { return DaysAndHours(time - GetGameTime()); }
std::pair<int, int> GetCompareTimeMinutes(DateTime time) { return HoursAndMinutes(time - GetGameTime()); }
int64_t GetCompareTimeSeconds(DateTime time) { return Clamped(time - GetGameTime()).Seconds(); }
double GetCompareTimeTotalSeconds(DateTime time) { return Clamped(time - GetGameTime()).TotalSeconds(); }

std::pair<int, int> GetCompareBeforeTime(DateTime time) { return DaysAndHours(GetGameTime() - time); }
std::pair<int, int> GetCompareBeforeTimeMinutes(DateTime time) { return HoursAndMinutes(GetGameTime() - time); }
int64_t GetCompareBeforeTimeSeconds(DateTime time) { return Clamped(GetGameTime() - time).Seconds(); }
int64_t GetCompareBeforeTimeTotalSeconds(DateTime time) {
  return (GetGameTime() - time).Ticks() / TimeSpan::TicksPerSecond;
}

}  // namespace AppUtils
