#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/observable.h"

/// The device clock, which the tester's offset does not move, and the lobby's shared ticks.
namespace TimeUtil {

inline DateTime Now() { return Clock::Now(); }
inline DateTime Midnight(DateTime date, int addDays = 0) { return date.Date().AddDays(addDays); }
inline DateTime MidnightFromToday(int addDays) { return Midnight(Now(), addDays); }

/// These speak UTC.
inline int64_t ToEpochSeconds(DateTime time) { return time.ToUnixSeconds(); }
inline int64_t GetEpochTimestamp() { return ToEpochSeconds(Clock::UtcNow()); }
inline DateTime FromEpochSeconds(int64_t seconds) { return DateTime::FromUnixSeconds(seconds); }

/// yyyyMMdd; the minimum date for anything else.
DateTime ParseIntToDateTime(int date);
inline bool IsInside(DateTime date, DateTime min, DateTime max) { return min <= date && date <= max; }
/// Whether two periods overlap or touch.
bool IsCollapsed(DateTime aStart, DateTime aEnd, DateTime bStart, DateTime bEnd);
bool IsCollapsedAny(DateTime start, DateTime end, const std::vector<DateTime>& starts,
                    const std::vector<DateTime>& ends);

/// These signal within a second of local midnight, or of the full hour; never on subscribing.
Observable<> IntervalDay();
Observable<> IntervalHour();
/// Signals on subscribing and then every second, for labels that count down.
Observable<> IntervalRemainTime();
/// `count` at once and one less each second, down to 1.
Observable<int> CountDown(int count, bool ignoreTimeScale = false);

/// The lobby's usual countdown label: the two largest units, or seconds in the last minute.
std::string ToDayTimeString(TimeSpan time);
/// Such as "26h 05m 03s", "02h 05m" or "03s"; "00:00" when no time is left.
std::string ToTimeString(TimeSpan time);

}  // namespace TimeUtil

/// Unix time, and the next whole unit.
namespace DateTimeAssistant {

/// A date-time does not know its zone, so the caller says.
enum class Zone { Local, Utc };

/// These round halves to even.
int64_t ToUnixTime(DateTime date, Zone zone = Zone::Local);
int64_t ToUnixTimeMilliseconds(DateTime date, Zone zone = Zone::Local);
/// Local time.
DateTime UnixTimeToDateTime(int64_t milliseconds);
DateTime GetNextWholeHour(DateTime date);
DateTime GetNextWholeMinute(DateTime date);

}  // namespace DateTimeAssistant

namespace AppUtils {

/// `time` at once and one less each second, down to 0.
Observable<float> createCountDownObservable(int time);
Observable<float> createCountDownObservable_Unscaled(int time);
/// The numbers from 0 of the ticks, `time` seconds apart, that fit into `duration`.
Observable<int64_t> createCountDownObservable(float time, float duration);

}  // namespace AppUtils
