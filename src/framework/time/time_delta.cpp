/*
 * Makes, parses, adds up and prints durations held as a `TimeSpan`. Numbers given as float or
 * double are rounded to milliseconds and then pass the range check of `FromMsLong`, while addition
 * works on ticks with its own overflow check. The printing methods differ in whether days count
 * into the hours and whether a minute is added first. The localised ones go through one translator
 * shared by the whole program.
 */
#include "framework/time/time_delta.h"

#include <cctype>
#include <cmath>

#include "base/exception.h"
#include "base/format.h"
#include "base/math.h"
#include "base/strings.h"
#include "framework/text/parsing.h"
#include "framework/xml/xml_node.h"

namespace {

// Rounded down by the division, so a count within this limit can be multiplied back into ticks
// without overflow.
constexpr int64_t MaxMilliseconds = TimeSpan::MaxValue().Ticks() / TimeSpan::TicksPerMillisecond;
constexpr TimeSpan OneMinute(TimeSpan::TicksPerMinute);
constexpr std::string_view HoursAndMinutes = "Common.TimeShort";
constexpr std::string_view DaysAndHours = "Common.TimeShortWithDays";
constexpr std::string_view MinutesAndSeconds = "Common.TimeShortMinS";

// Stands in until `SetTranslator` is called. Being `constinit`, it is already there for code that
// runs during static initialisation.
constinit TimeDelta::Translator Translate = [](std::string_view, int, int) { return std::string("---"); };

[[noreturn]] void ThrowOverflow() { throw ArgumentOutOfRangeException("The duration is too long."); }

TimeDelta FromMilliseconds(double milliseconds) {
  if (std::isnan(milliseconds)) throw ArgumentException("The duration is not a number.");
  return TimeDelta::FromMsLong(Math::ToLong(std::round(milliseconds)));
}

int WholeHours(TimeSpan span) { return span.Days() * 24 + span.Hours(); }

/// Digits and punctuation; symbols such as "+" end the number.
bool BelongsToNumber(char c) {
  // Space, "+" and letters are not in the list, so in "1d 2h" or "1d2h" the hours begin right
  // after the space or the "d".
  return std::isdigit(static_cast<unsigned char>(c)) || Strings::Contains("!\"#%&'()*,-./:;?@[\\]_{}", {&c, 1});
}

/// The number before the first `suffix`; 0 when there is no such part.
std::optional<float> TryExtractTimeDeltaPart(std::string_view text, char suffix) {
  const size_t end = text.find(suffix);
  // A missing part counts as zero, while one that is there but unreadable gives none and makes
  // `TryParse` fail.
  if (end == std::string_view::npos) return 0.f;
  size_t start = end;
  while (start > 0 && BelongsToNumber(text[start - 1])) --start;
  return TrySafeParseToFloat(text.substr(start, end - start));
}

}  // namespace

void TimeDelta::SetTranslator(Translator translator) { Translate = translator; }

TimeDelta TimeDelta::FromMsLong(int64_t milliseconds) {
  if (milliseconds > MaxMilliseconds || milliseconds < -MaxMilliseconds) ThrowOverflow();
  return {TimeSpan(milliseconds * TimeSpan::TicksPerMillisecond)};
}

TimeDelta TimeDelta::FromSec(float seconds) { return FromMilliseconds(seconds * 1000.0); }

TimeDelta TimeDelta::FromValues(float days, float hours, float minutes, float seconds) {
  // Adds the small parts first. The sum is a float, so its precision falls with its size: near 30
  // days (2,592,000 seconds) neighbouring values lie 0.25 seconds apart.
  return FromSec(days * 24 * 60 * 60 + (hours * 60 * 60 + (minutes * 60 + seconds)));
}

std::optional<TimeDelta> TimeDelta::TryParse(std::string_view text) {
  const auto days = TryExtractTimeDeltaPart(text, 'd');
  const auto hours = TryExtractTimeDeltaPart(text, 'h');
  const auto minutes = TryExtractTimeDeltaPart(text, 'm');
  const auto seconds = TryExtractTimeDeltaPart(text, 's');
  // Without the check for empty text, all four parts would be missing and the result would be
  // zero.
  if (text.empty() || !days || !hours || !minutes || !seconds) return std::nullopt;
  try {
    return FromValues(*days, *hours, *minutes, *seconds);
  } catch (const ArgumentException&) {
    return std::nullopt;
  }
}

// Multiplies in double straight to milliseconds, whereas `FromMin` first makes float seconds, so
// the two may differ slightly for the same number.
void TimeDelta::SetMinutes(float minutes) { *this = FromMilliseconds(minutes * 60'000.0); }

void TimeDelta::SetHours(float hours) { *this = FromMilliseconds(hours * 3'600'000.0); }

TimeDelta TimeDelta::operator+(TimeDelta other) const {
  int64_t ticks = 0;
  // Signed overflow is undefined in C++, so the sum is checked as it is made.
  if (__builtin_add_overflow(Span.Ticks(), other.Span.Ticks(), &ticks)) ThrowOverflow();
  return {TimeSpan(ticks)};
}

TimeDelta TimeDelta::operator*(float factor) const {
  // Cuts towards zero before the usual rounding: 1001 ms times 0.5 is 500, not 501. The count
  // passes through a float, which holds every whole millisecond only up to 16,777,216, about 4.7
  // hours.
  return FromMilliseconds(std::trunc(static_cast<float>(MsLong()) * factor));
}

std::string TimeDelta::ToString() const { return Format("({0})", MsLong()); }

std::string TimeDelta::Pretty() const {
  return Format("{0:D2}:{1:D2}:{2:D2}", WholeHours(Span), Span.Minutes(), Span.Seconds());
}

std::string TimeDelta::PrettyWithDays() const {
  return Format("{0:D1}:{1:D2}:{2:D2}:{3:D2}", Span.Days(), Span.Hours(), Span.Minutes(), Span.Seconds());
}

std::string TimeDelta::PrettyToMin() const {
  return WholeHours(Span) < 1 ? Format("{0:D2}:{1:D2}", Span.Minutes(), Span.Seconds()) : Pretty();
}

std::string TimeDelta::ToComplexString() const {
  if (IsZero()) return "0s";
  std::string text;
  if (Span.Days() >= 1) text += Format("{0}d ", Span.Days());
  if (Span.Hours() >= 1) text += Format("{0}h ", Span.Hours());
  if (Span.Minutes() >= 1) text += Format("{0}m ", Span.Minutes());
  // Five digits at most, so this picture loses nothing and never shows the float's noise.
  const double seconds = Span.Seconds() + Span.Milliseconds() * 0.001;
  if (seconds > 0) text += Format("{0:0.###}s", seconds);
  // Each part but the seconds brings a space, which would be left at the end of "1d ".
  return Strings::Trim(text);
}

std::string TimeDelta::ToSecondsString() const { return ToText(Span.TotalSeconds()) + "s"; }

std::string TimeDelta::HHMMSS() const {
  const TimeSpan span = Span + OneMinute;
  // The numbers are not padded: 59 minutes 30 seconds give "1:0:30".
  return Format("{0}:{1}:{2}", WholeHours(span), span.Minutes(), span.Seconds());
}

std::string TimeDelta::PrettyShort() const {
  const TimeSpan span = Span + OneMinute;
  return Translate(HoursAndMinutes, WholeHours(span), span.Minutes());
}

std::string TimeDelta::PrettyShortWithDays() const {
  const TimeSpan span = Span + OneMinute;
  // The hour of the day alone, unlike `PrettyShortWithDay`, which counts whole days into the hours.
  if (span.Days() < 1) return Translate(HoursAndMinutes, span.Hours(), span.Minutes());
  return Translate(DaysAndHours, span.Days(), span.Hours());
}

std::string TimeDelta::PrettyShortWithDay(int days) const {
  const TimeSpan span = Span + OneMinute;
  // `PrettyShort` starts from `Span` again, so the minute is not added twice. With `days` at 2, a
  // span of 2 days 5 hours shows 53 hours.
  return span.Days() > days ? Translate(DaysAndHours, span.Days(), span.Hours()) : PrettyShort();
}

std::string TimeDelta::PrettyShortFormat() const {
  const TimeSpan span = Span + OneMinute;
  // Exactly one hour is not above the limit: 59 minutes plus the added one show as 60 minutes and
  // 0 seconds.
  if (span.TotalHours() > 1) return PrettyShort();
  return Translate(MinutesAndSeconds, Math::ToInt(span.TotalMinutes()), span.Seconds());
}

std::string TimeDelta::PrettyShortInBattlePass() const {
  // Adds no minute, unlike the other short forms. Days appear from five on; 4 days 23 hours show
  // as 119 hours.
  if (Span.Days() > 4) return Translate(DaysAndHours, Span.Days(), Span.Hours());
  return Translate(HoursAndMinutes, Math::FloorToInt(Span.TotalHours()), Span.Minutes());
}

TimeDelta TimeDelta::Load(XmlNode node) { return *this = FromMsLong(node.GetAttrValue("time", int64_t{0})); }

TimeDelta TimeDelta::Load(std::string_view attributeName, XmlNode node) {
  // The current value is passed as the fallback.
  return *this = node.GetAttrValue(attributeName, *this);
}

// Must keep the attribute name that `Load(XmlNode)` reads.
void TimeDelta::Save(XmlNode node) const { node.AddAttrValue("time", *this); }
