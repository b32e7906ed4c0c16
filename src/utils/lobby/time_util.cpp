/*
 * Supplies clock signals, countdown streams, duration labels and conversions to and from Unix
 * time. The day, hour and second signals live in one global SharedTicks, so their subscribers
 * share the polling. The label functions only format the TimeSpan they are given, so a holder has
 * to call them again to move a label on, for instance at each signal of IntervalRemainTime.
 */
#include "utils/lobby/time_util.h"

#include <algorithm>
#include <optional>

#include "base/format.h"
#include "base/math.h"
#include "base/singleton.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/term_format.h"

namespace {

// The day and hour streams stay empty until first asked for, as each starts from the reading of
// that moment; the second tick needs none and is made with the struct.
struct SharedTicks {
  std::optional<Observable<>> day;
  std::optional<Observable<>> hour;
  Observable<> second = Streams::Ticks(0, 1).AsUnit().Share();
};

// Polls once a second and signals only when the reading differs from the last. The first reading
// goes in front as the value to compare with, and Skip(1) drops it again: 13, 13, 14 signals once,
// at 14.
Observable<> ChangesOf(std::optional<Observable<>>& shared, int (*read)()) {
  if (!shared)
    shared = Streams::Interval(1).Select(read).StartWith(read()).DistinctUntilChanged().Skip(1).AsUnit().Share();
  return *shared;
}

template <class Number>
Number NotNegative(Number time) {
  if (time < 0) AppUtils::Error("Timer contains less than 0 value!");
  return std::max<Number>(time, 0);
}

// Emits one value more than the seconds, as 0 is among them: 3 gives 3, 2, 1, 0. A negative time
// logs an error and gives just 0.
Observable<float> CountToZero(int time, TimeMode mode) {
  const int start = NotNegative(time);
  return Streams::Ticks(0, 1, mode).Take(Math::ToInt(start + 1.0)).Select([start](int64_t tick) {
    return static_cast<float>(start - tick);
  });
}

int64_t RoundedSinceEpoch(DateTime date, DateTimeAssistant::Zone zone, int64_t unit) {
  const TimeSpan offset = zone == DateTimeAssistant::Zone::Local ? Clock::UtcOffset() : TimeSpan();
  const int64_t ticks = (date - DateTime::UnixEpoch() - offset).Ticks();
  // A double cannot hold the ticks, so only what is left over an even count of units is rounded.
  const int64_t evenUnits = ticks / (2 * unit) * 2;
  // Taking out an even count leaves odd and even as they were, so halves still round to even: 2.5
  // units split into 2 and 0.5 and give 2, while 3.5 split into 2 and 1.5 and give 4.
  return evenUnits + Math::RoundToInt(static_cast<double>(ticks % (2 * unit)) / static_cast<double>(unit));
}

// A time already on a whole unit moves on as well: for hours, 14:00 gives 15:00.
DateTime NextWhole(DateTime date, int64_t unit) { return DateTime((date.Ticks() / unit + 1) * unit); }

}  // namespace

namespace TimeUtil {

DateTime ParseIntToDateTime(int date) {
  return DateTime::TryParseExact(std::to_string(date), "yyyyMMdd").value_or(DateTime::MinValue());
}

bool IsCollapsed(DateTime aStart, DateTime aEnd, DateTime bStart, DateTime bEnd) {
  // The first two tests miss a first period that lies wholly inside the second, such as 3 to 4 in
  // 1 to 10; the tests the other way round catch it.
  return IsInside(bStart, aStart, aEnd) || IsInside(bEnd, aStart, aEnd) || IsInside(aStart, bStart, bEnd) ||
         IsInside(aEnd, bStart, bEnd);
}

bool IsCollapsedAny(DateTime start, DateTime end, const std::vector<DateTime>& starts,
                    const std::vector<DateTime>& ends) {
  // Starts and ends pair up by index; surplus entries of the longer list are ignored, and empty
  // lists give false.
  for (size_t i = 0; i < std::min(starts.size(), ends.size()); ++i) {
    if (IsCollapsed(start, end, starts[i], ends[i])) return true;
  }
  return false;
}

Observable<> IntervalDay() {
  return ChangesOf(Global<SharedTicks>().day, [] { return static_cast<int>(Now().DayOfWeek()); });
}

Observable<> IntervalHour() {
  return ChangesOf(Global<SharedTicks>().hour, [] { return Now().Hour(); });
}

// StartWith comes after the sharing, so every subscriber gets its own signal at once, not just the
// first.
Observable<> IntervalRemainTime() { return Global<SharedTicks>().second.StartWith(); }

Observable<int> CountDown(int count, bool ignoreTimeScale) {
  return Streams::Ticks(0, 1, ignoreTimeScale ? TimeMode::Unscaled : TimeMode::Scaled)
      .Take(count)
      .Select([count](int64_t tick) { return static_cast<int>(count - tick); });
}

std::string ToDayTimeString(TimeSpan time) {
  const int seconds = Math::ToInt(time.TotalSeconds());
  // The label rounds seconds up, and sixty of them read as one minute.
  if (seconds < 59) return AppUtils::GetDuration_Sec(static_cast<float>(seconds + 1));
  // At 59 seconds the whole minutes are still 0, and the lower bound of 1 turns them into one
  // minute.
  return AppUtils::GetTwoDuration_Min(static_cast<float>(std::max(Math::ToInt(time.TotalMinutes()), 1)));
}

std::string ToTimeString(TimeSpan time) {
  if (time <= TimeSpan::Zero()) return "00:00";
  // Taken from all the ticks, so that days run on in the hours: a day and 2 hours read as 26.
  const int64_t hours = time.Ticks() / TimeSpan::TicksPerHour;
  const int minutes = time.Minutes();
  const int seconds = time.Seconds();
  bool showHours = false, showMinutes = false, showSeconds = true;
  // From a day on, or when hours and seconds both count, all three units show, so 2 h 0 min 5 s
  // keeps its 00 minutes. In the cases below, zeros at the end drop out: 2 h 5 min 0 s shows no
  // seconds.
  if (hours >= 24 || (hours > 0 && seconds > 0)) {
    showHours = showMinutes = true;
  } else if (hours > 0) {
    showHours = true;
    showMinutes = minutes > 0;
    showSeconds = false;
  } else if (minutes > 0) {
    showMinutes = true;
    showSeconds = seconds > 0;
  }
  // Two digits each, and the units as the language writes them.
  std::string text;
  const auto add = [&text](bool shown, const char* term, int64_t number) {
    if (shown) text += (text.empty() ? "" : " ") + AppUtils::TermFormat(term, Format("{0:D2}", number));
  };
  add(showHours, "DurationInfo_Hours", hours);
  add(showMinutes, "DurationInfo_Minutes", minutes);
  add(showSeconds, "DurationInfo_Seconds", seconds);
  return text;
}

}  // namespace TimeUtil

namespace DateTimeAssistant {

int64_t ToUnixTime(DateTime date, Zone zone) { return RoundedSinceEpoch(date, zone, TimeSpan::TicksPerSecond); }

int64_t ToUnixTimeMilliseconds(DateTime date, Zone zone) {
  return RoundedSinceEpoch(date, zone, TimeSpan::TicksPerMillisecond);
}

DateTime UnixTimeToDateTime(int64_t milliseconds) {
  return DateTime::FromUnixMilliseconds(milliseconds) + Clock::UtcOffset();
}
DateTime GetNextWholeHour(DateTime date) { return NextWhole(date, TimeSpan::TicksPerHour); }
DateTime GetNextWholeMinute(DateTime date) { return NextWhole(date, TimeSpan::TicksPerMinute); }

}  // namespace DateTimeAssistant

namespace AppUtils {

Observable<float> createCountDownObservable(int time) { return CountToZero(time, TimeMode::Scaled); }

Observable<float> createCountDownObservable_Unscaled(int time) { return CountToZero(time, TimeMode::Unscaled); }

Observable<int64_t> createCountDownObservable(float time, float duration) {
  const float period = NotNegative(time);
  const int count = period > 0 ? Math::ToInt(duration / period) : 0;
  return Streams::Ticks(duration - static_cast<float>(count), period).Take(count);
}

}  // namespace AppUtils
