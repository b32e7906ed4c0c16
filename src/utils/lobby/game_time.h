#pragma once

#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"

class Object;

/// How far a tester has moved the lobby ahead of the device clock. A member of the lobby's scene object; never saved.
struct GameTimeOffset {
  /// Makes game time follow these fields until `owner`, which holds them, is destroyed.
  void ApplyWhileAlive(const Object& owner) const;

  bool test_dateTime_enabled = false;
  double test_deltaTimeHour = 0;
  double test_deltaTimeMinute = 0;
};

struct DaysHoursMinutes {
  int Days = 0;
  int Hours = 0;
  int Minutes = 0;
  bool operator==(const DaysHoursMinutes&) const = default;
};

// The lobby's clock and calendar. Weeks begin on Monday unless said otherwise.
namespace AppUtils {

/// The device's local time plus the tester's offset.
DateTime GetGameTime();
DateTime GetGameTimeAddedSecond(float seconds);
DateTime GetGameTimeAddedHourMinute(std::pair<int, int> hoursAndMinutes);
DateTime GetGameTimeAddedDayHour(std::pair<int, int> daysAndHours);
bool IsBiggerThanGameTime(DateTime time);

/// Game time since the year 1; no server is involved.
int GetServerTimeMin();
int64_t GetServerTimeSec();
int64_t GetServerTimeMs();
inline int SecToMin(int seconds) { return seconds / 60; }
/// The week of the year, where weeks begin on Sunday and the first holds January 1.
int GetGameTimeOfWeek();

DateTime GetFlooredTime_Day(DateTime time);
DateTime GetFlooredTime_Week(DateTime time);
DateTime GetFlooredTime_Month(DateTime time);
DateTime GetFlooredGameTime_Day();
/// The floored game day plus the device's UTC offset.
DateTime GetFlooredGameTime_Day_LocalTime();
DateTime GetFlooredGameTime_Week();
DateTime GetFlooredGameTime_Month();
/// Both in days, and positive for a target in the past.
double GetFlooredDiffDays(DateTime target);
double GetFlooredDiffWeeks(DateTime target);

/// Dates are yyMMdd, and a period closes at 00:00 of its last day. Anything else throws `FormatException`.
bool CheckIsOnPeriod(DateTime date, int first, int last);
bool CheckIsOnPeriod(int first, int last);
bool CheckIsOnPeriod(const std::vector<int>& dates);
/// yyyyMMdd. Anything else throws `FormatException`.
DateTime GetDateParse(int date);
DateTime GetDateParse(std::string_view date);

// Time until a moment. Once it has passed, the first unit of a pair goes negative and the others are 0.
DaysHoursMinutes GetCompareTimeTuple(int64_t ticks);
/// Days and hours.
std::pair<int, int> GetCompareTime(DateTime time);
/// Hours and minutes.
std::pair<int, int> GetCompareTimeMinutes(DateTime time);
/// The second of the minute.
int64_t GetCompareTimeSeconds(DateTime time);
double GetCompareTimeTotalSeconds(DateTime time);

// The same for the time since a moment.
std::pair<int, int> GetCompareBeforeTime(DateTime time);
std::pair<int, int> GetCompareBeforeTimeMinutes(DateTime time);
int64_t GetCompareBeforeTimeSeconds(DateTime time);
/// Negative for a moment to come.
int64_t GetCompareBeforeTimeTotalSeconds(DateTime time);

}  // namespace AppUtils
