#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/field_type.h"

/// The text forms of single values in configs. They are forgiving where content files are strict: a server's typo
/// must not stop the game. A type with ReadField and WriteField brings its own form, enumerations included.
namespace ConfigValues {

/// False, with the value untouched, for empty text. Unreadable text gives the type's blank value.
bool Parse(FieldRef value, std::string_view text, std::string_view format = {});
/// Nothing for an absent value, and for a date before 1900.
std::optional<std::string> Serialize(FieldRef value, std::string_view format = {});

}  // namespace ConfigValues

/// Floats in configs are rounded; their format is the number of decimals.
namespace FloatFormat {

inline constexpr int DefaultRound = 2;

int ParseRoundFormat(std::string_view format);
float ParseValue(std::string_view text, std::string_view format);
std::string SerializeValue(float value, std::string_view format);

}  // namespace FloatFormat

/// The units of a TimeDelta field. No format means seconds, and an unknown one hours.
namespace TimeDeltaFormat {

inline constexpr const char* Sec = "sec";
inline constexpr const char* Ms = "ms";
inline constexpr const char* Hr = "hr";
inline constexpr const char* Min = "min";
/// "1d 2h 3m 4s"
inline constexpr const char* Complex = "cmplx";
/// Read as Complex, written as "93784s".
inline constexpr const char* ComplexSeconds = "cmplx_s";
inline constexpr int DefaultRound = 2;

float GetRoundValue(float value);

}  // namespace TimeDeltaFormat
