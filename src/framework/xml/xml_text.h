#pragma once

#include <concepts>
#include <optional>
#include <string>
#include <string_view>

#include "base/date_time.h"
#include "framework/enums/enum_factory.h"

class TimeDelta;

/// The text form of each value type inside an attribute, the same in every document. Parse answers false for bad text.
namespace XmlText {

/// "true" or "false" in any case.
bool Parse(std::string_view text, bool& value);
/// Numbers take any style: "1,000", "(5)", "1e3", and "12.0" for an integer.
bool Parse(std::string_view text, int& value);
bool Parse(std::string_view text, unsigned& value);
bool Parse(std::string_view text, long& value);
bool Parse(std::string_view text, unsigned long& value);
bool Parse(std::string_view text, float& value);
bool Parse(std::string_view text, double& value);
bool Parse(std::string_view text, std::string& value);
/// Unix seconds, or a form of ParseCalendarDate.
bool Parse(std::string_view text, DateTime& value);
/// Milliseconds, or "1d 2h 3m 4s".
bool Parse(std::string_view text, TimeDelta& value);

inline constexpr std::string_view DatePattern = "yyyy-MM-dd HH-mm";
/// Exactly DatePattern or "yyyy-MM-dd".
bool ParseCalendarDate(std::string_view text, DateTime& value);

/// A template, so that pointers do not quietly become booleans.
template <std::same_as<bool> T>
std::string Write(T value) {
  return value ? "true" : "false";
}
std::string Write(int value);
std::string Write(unsigned value);
std::string Write(long value);
std::string Write(unsigned long value);
/// At most seven significant digits.
std::string Write(float value);
std::string Write(std::string_view value);
/// Whole Unix seconds.
std::string Write(const DateTime& value);
/// Whole milliseconds.
std::string Write(const TimeDelta& value);

/// Enumerations use the texts of their factory. Unreadable text gives the factory's default, and false.
template <NamedEnum E>
bool Parse(std::string_view text, E& value) {
  const std::optional<E> parsed = EnumFactory<E>::TryParse(text);
  value = parsed.value_or(EnumFactory<E>::DefaultValue);
  return parsed.has_value();
}
template <NamedEnum E>
std::string Write(E value) {
  return std::string(EnumFactory<E>::ConvertToString(value));
}

}  // namespace XmlText
