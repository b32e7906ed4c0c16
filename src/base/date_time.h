#pragma once

#include <compare>
#include <cstdint>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

#include "base/enum.h"

/// A length of time in ticks of 100 ns. Arithmetic saturates.
class TimeSpan {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 1000 * TicksPerMillisecond;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
  static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : _ticks(ticks) {}
  TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds) {}
  TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

  static constexpr TimeSpan Zero() { return {}; }
  static constexpr TimeSpan MinValue() { return TimeSpan(-std::numeric_limits<int64_t>::max()); }
  static constexpr TimeSpan MaxValue() { return TimeSpan(std::numeric_limits<int64_t>::max()); }
  static TimeSpan FromMilliseconds(double value);
  static TimeSpan FromSeconds(double value);
  static TimeSpan FromMinutes(double value);
  static TimeSpan FromHours(double value);
  static TimeSpan FromDays(double value);
  /// "[-][d.]hh:mm[:ss[.fffffff]]", or a number of days.
  static std::optional<TimeSpan> TryParse(std::string_view text);

  constexpr int64_t Ticks() const { return _ticks; }
  constexpr int Days() const { return _ticks / TicksPerDay; }
  constexpr int Hours() const { return _ticks / TicksPerHour % 24; }
  constexpr int Minutes() const { return _ticks / TicksPerMinute % 60; }
  constexpr int Seconds() const { return _ticks / TicksPerSecond % 60; }
  constexpr int Milliseconds() const { return _ticks / TicksPerMillisecond % 1000; }
  constexpr double TotalDays() const { return In(TicksPerDay); }
  constexpr double TotalHours() const { return In(TicksPerHour); }
  constexpr double TotalMinutes() const { return In(TicksPerMinute); }
  constexpr double TotalSeconds() const { return In(TicksPerSecond); }
  constexpr double TotalMilliseconds() const { return In(TicksPerMillisecond); }
  /// Without its sign.
  TimeSpan Duration() const { return _ticks < 0 ? -*this : *this; }

  TimeSpan operator+(TimeSpan other) const;
  TimeSpan operator-(TimeSpan other) const { return *this + -other; }
  TimeSpan operator-() const { return *this < MinValue() ? MaxValue() : TimeSpan(-_ticks); }
  TimeSpan operator*(double factor) const;
  TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
  TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeSpan&) const = default;

  /// A pattern of d, h, m, s and f, with other text quoted or escaped. With none: "[-][d.]hh:mm:ss[.fffffff]".
  std::string ToString(std::string_view pattern = {}) const;

 private:
  constexpr double In(int64_t unit) const { return static_cast<double>(_ticks) / unit; }

  int64_t _ticks = 0;
};

NAMED_ENUM(DayOfWeek, Sunday, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday);

/// A moment in ticks since the start of the year 1, in no particular zone. Leaving the years 1 to 9999 throws
/// `ArgumentOutOfRangeException`.
class DateTime {
 public:
  static constexpr int64_t MaxTicks = 3'652'059 * TimeSpan::TicksPerDay - 1;

  constexpr DateTime() = default;
  explicit DateTime(int64_t ticks);
  DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

  static DateTime MinValue() { return {}; }
  static DateTime MaxValue() { return DateTime(MaxTicks); }
  static DateTime UnixEpoch() { return DateTime(719'162 * TimeSpan::TicksPerDay); }
  static DateTime FromUnixSeconds(int64_t seconds) { return UnixEpoch().AddSeconds(seconds); }
  static DateTime FromUnixMilliseconds(int64_t value) { return UnixEpoch().AddMilliseconds(value); }
  static int DaysInMonth(int year, int month);

  /// ISO 8601 or "MM/dd/yyyy", with or without a time. One that names its zone comes out as UTC.
  static std::optional<DateTime> TryParse(std::string_view text);
  /// A pattern of y, M, d, H, m, s and f; all else must match as it stands.
  static std::optional<DateTime> TryParseExact(std::string_view text, std::string_view pattern);
  /// These throw `FormatException`.
  static DateTime Parse(std::string_view text);
  static DateTime ParseExact(std::string_view text, std::string_view pattern);

  constexpr int64_t Ticks() const { return _ticks; }
  int Year() const;
  int Month() const;
  int Day() const;
  int DayOfYear() const { return (*this - DateTime(Year(), 1, 1)).Days() + 1; }
  ::DayOfWeek DayOfWeek() const { return static_cast<::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7); }
  int Hour() const { return TimeOfDay().Hours(); }
  int Minute() const { return TimeOfDay().Minutes(); }
  int Second() const { return TimeOfDay().Seconds(); }
  int Millisecond() const { return TimeOfDay().Milliseconds(); }
  DateTime Date() const { return *this - TimeOfDay(); }
  TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
  int64_t ToUnixSeconds() const { return SinceEpoch(TimeSpan::TicksPerSecond); }
  int64_t ToUnixMilliseconds() const { return SinceEpoch(TimeSpan::TicksPerMillisecond); }

  DateTime AddTicks(int64_t value) const { return *this + TimeSpan(value); }
  DateTime AddMilliseconds(double value) const { return *this + TimeSpan::FromMilliseconds(value); }
  DateTime AddSeconds(double value) const { return *this + TimeSpan::FromSeconds(value); }
  DateTime AddMinutes(double value) const { return *this + TimeSpan::FromMinutes(value); }
  DateTime AddHours(double value) const { return *this + TimeSpan::FromHours(value); }
  DateTime AddDays(double value) const { return *this + TimeSpan::FromDays(value); }
  /// Ends on the month's last day if that is too short.
  DateTime AddMonths(int months) const;
  DateTime AddYears(int years) const;

  DateTime operator+(TimeSpan span) const { return DateTime((TimeSpan(_ticks) + span).Ticks()); }
  DateTime operator-(TimeSpan span) const { return *this + -span; }
  TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
  DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
  DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
  constexpr auto operator<=>(const DateTime&) const = default;

  /// A pattern of y, M, d, H, h, m, s, f, F and t, or "s" or "o" for ISO 8601. With none: "MM/dd/yyyy HH:mm:ss".
  std::string ToString(std::string_view pattern = {}) const;

 private:
  int64_t SinceEpoch(int64_t unit) const { return _ticks / unit - UnixEpoch()._ticks / unit; }

  int64_t _ticks = 0;
};

/// The one source of the date and time: the machine's, until `Set` makes it virtual. Main thread only.
namespace Clock {

DateTime UtcNow();
/// In the player's zone, which for a virtual clock is UTC unless `SetUtcOffset` says otherwise.
DateTime Now();
TimeSpan UtcOffset();

/// Stops the clock at this moment; only `Advance` moves it from then on.
void Set(DateTime utc);
void SetUtcOffset(TimeSpan offset);
bool IsVirtual();
/// Moves the clock, whether real or virtual.
void Advance(TimeSpan span);

/// Real time from an arbitrary start, for measuring work. Never virtual; any thread.
TimeSpan Monotonic();

}  // namespace Clock
