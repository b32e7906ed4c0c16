#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"

class FieldContext;
class XmlNode;

/// The duration of the cooking side's configs, saves and timers. Numbers become whole milliseconds, halves away
/// from zero; one that does not fit throws `ArgumentOutOfRangeException`.
class TimeDelta {
 public:
  /// Turns a text id and two numbers into the text that the player sees.
  using Translator = std::string (*)(std::string_view id, int first, int second);
  /// Lets the game's own localisation serve the short forms.
  static void SetTranslator(Translator translator);

  static constexpr TimeDelta Zero() { return {}; }
  static constexpr TimeDelta FromSpan(TimeSpan span) { return {span}; }
  static TimeDelta FromMsLong(int64_t milliseconds);
  static TimeDelta FromSec(float seconds);
  static TimeDelta FromMin(float minutes) { return FromSec(minutes * 60); }
  static TimeDelta FromHours(float hours) { return FromSec(hours * 60 * 60); }
  static TimeDelta FromValues(float days, float hours, float minutes, float seconds);
  /// "1d 2h 3m 4.5s", the parts in any order. A text with none of the four letters is zero.
  static std::optional<TimeDelta> TryParse(std::string_view text);

  constexpr int64_t MsLong() const { return Span.Ticks() / TimeSpan::TicksPerMillisecond; }
  constexpr float Sec() const { return static_cast<float>(Span.TotalSeconds()); }
  constexpr float Minutes() const { return static_cast<float>(Span.TotalMinutes()); }
  constexpr float Hours() const { return static_cast<float>(Span.TotalHours()); }
  constexpr bool IsZero() const { return Span.Ticks() == 0; }
  void SetMsLong(int64_t milliseconds) { *this = FromMsLong(milliseconds); }
  void SetSec(float seconds) { *this = FromSec(seconds); }
  void SetMinutes(float minutes);
  void SetHours(float hours);

  TimeDelta operator+(TimeDelta other) const;
  TimeDelta operator-(TimeDelta other) const { return *this + FromSpan(-other.Span); }
  TimeDelta operator*(float factor) const;
  TimeDelta& operator+=(TimeDelta other) { return *this = *this + other; }
  TimeDelta& operator-=(TimeDelta other) { return *this = *this - other; }
  constexpr auto operator<=>(const TimeDelta&) const = default;

  /// "(1500)"
  std::string ToString() const;
  /// "26:03:04"
  std::string Pretty() const;
  /// "1:02:03:04"
  std::string PrettyWithDays() const;
  /// "05:09" below an hour, else as `Pretty`.
  std::string PrettyToMin() const;
  /// "1d 2h 3m 4.5s"
  std::string ToComplexString() const;
  /// "90s"
  std::string ToSecondsString() const;

  // These add a minute first, so that a countdown does not read zero while it still runs.
  std::string HHMMSS() const;
  std::string PrettyShort() const;
  /// Hours and minutes below a day, else days and hours.
  std::string PrettyShortWithDays() const;
  /// Days and hours when there are more days than `days`, else hours and minutes.
  std::string PrettyShortWithDay(int days) const;
  std::string PrettyShortFormat() const;

  std::string PrettyShortInBattlePass() const;

  /// From the attribute "time", in milliseconds; zero without it.
  TimeDelta Load(XmlNode node);
  /// From milliseconds or a text of `TryParse`; stays as it is when the attribute is neither.
  TimeDelta Load(std::string_view attributeName, XmlNode node);
  void Save(XmlNode node) const;

  TimeSpan Span;
};

/// As a described field it is a number in the unit of its Format: see `TimeDeltaFormat`.
void ReadField(TimeDelta& value, std::string_view text, FieldContext& context);
std::string WriteField(const TimeDelta& value, FieldContext& context);

template <>
struct std::hash<TimeDelta> {
  size_t operator()(const TimeDelta& delta) const noexcept { return std::hash<int64_t>()(delta.Span.Ticks()); }
};
