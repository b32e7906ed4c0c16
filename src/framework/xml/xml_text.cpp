/*
 * Converts attribute text to typed values and back. Numbers first go through a quick
 * std::from_chars reading and fall back to the tolerant parsers; dates and durations build on
 * that, trying a number first and a written form second. Empty optionals and ArgumentException
 * from the underlying parsers both end up as a plain false. Write gives dates and durations as
 * integers, so they come back through the number branch of Parse.
 */
#include "framework/xml/xml_text.h"

#include <charconv>
#include <optional>
#include <utility>

#include "base/format.h"
#include "base/strings.h"
#include "framework/text/parsing.h"
#include "framework/time/time_delta.h"

namespace {

// Leaves value untouched when nothing was parsed, so attempts can be chained with ||, as
// ParseCalendarDate does.
template <class T, class U>
bool Store(const std::optional<U>& parsed, T& value) {
  if (parsed) value = static_cast<T>(*parsed);
  return parsed.has_value();
}

/// Nearly every number is plain digits, which need none of the work that other styles take.
template <class T>
bool ParsePlain(std::string_view text, T& value) {
  if (text.empty() || text.back() < '0' || text.back() > '9') return false;
  // from_chars stores what it has read even if it stops early: "1,000" puts 1 into value, then
  // fails the end test and goes to the tolerant parser. Rely on value only after a true answer.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}

template <class T>
bool ParseInteger(std::string_view text, T& value) {
  if (ParsePlain(text, value)) return true;
  const std::optional<WholeNumber> whole = TrySafeParseToWhole(text);
  return whole && Store(whole->As<T>(), value);
}

/// A number outside the type's range of times counts as unreadable.
template <class T>
bool Convert(T (*convert)(int64_t), long number, T& value) {
  try {
    value = convert(number);
    return true;
  } catch (const ArgumentException&) {
    return false;
  }
}

}  // namespace

namespace XmlText {

bool Parse(std::string_view text, bool& value) { return Store(Strings::TryParseBool(text), value); }
bool Parse(std::string_view text, int& value) { return ParseInteger(text, value); }
bool Parse(std::string_view text, unsigned& value) { return ParseInteger(text, value); }
bool Parse(std::string_view text, long& value) { return ParseInteger(text, value); }
bool Parse(std::string_view text, unsigned long& value) { return ParseInteger(text, value); }
bool Parse(std::string_view text, float& value) {
  return ParsePlain(text, value) || Store(TrySafeParseToFloat(text), value);
}
bool Parse(std::string_view text, double& value) {
  return ParsePlain(text, value) || Store(TrySafeParseToDouble(text), value);
}

bool Parse(std::string_view text, std::string& value) {
  value = text;
  return true;
}

bool Parse(std::string_view text, DateTime& value) {
  long seconds = 0;
  // Once the text reads as a number the choice is final: seconds outside DateTime's range give
  // false and are not tried as a calendar date.
  return Parse(text, seconds) ? Convert(DateTime::FromUnixSeconds, seconds, value) : ParseCalendarDate(text, value);
}

bool Parse(std::string_view text, TimeDelta& value) {
  if (long milliseconds = 0; Parse(text, milliseconds)) return Convert(TimeDelta::FromMsLong, milliseconds, value);
  try {
    return Store(TimeDelta::TryParse(text), value);
  } catch (const ArgumentException&) {
    return false;
  }
}

bool ParseCalendarDate(std::string_view text, DateTime& value) {
  return Store(DateTime::TryParseExact(text, DatePattern), value) ||
         Store(DateTime::TryParseExact(text, "yyyy-MM-dd"), value);
}

std::string Write(int value) { return std::to_string(value); }
std::string Write(unsigned value) { return std::to_string(value); }
std::string Write(long value) { return std::to_string(value); }
std::string Write(unsigned long value) { return std::to_string(value); }
// Seven digits do not always restore a float: 16777216 is rounded and reads back as 16777220.
std::string Write(float value) { return ToText(value, "G7"); }
std::string Write(std::string_view value) { return std::string(value); }
std::string Write(const DateTime& value) { return std::to_string(value.ToUnixSeconds()); }
std::string Write(const TimeDelta& value) { return std::to_string(value.MsLong()); }

}  // namespace XmlText
