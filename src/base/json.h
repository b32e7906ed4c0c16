#pragma once

// JSON for anything with Describe(Fields&), and for plain values and containers of them.
//
// Writing: empty optionals and pointers are left out, enumerations are numbers (names as map keys), reactive values
// are their bare inner value, dates are ISO 8601, and a pointer to a RecordSubtype gets a leading "$type".
// Reading: an absent or null member keeps its default, names match exactly or else ignoring case, and numbers, texts
// and booleans convert into each other where that loses nothing.

#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

#include "base/exception.h"
#include "base/fields.h"

/// A JSON tree. Looking inside one takes <nlohmann/json.hpp>, which is slow to compile: prefer a described record.
using JsonValue = nlohmann::ordered_json;

/// Malformed JSON, or a value that does not fit its field. The message names the place.
class JsonException : public FormatException {
 public:
  using FormatException::FormatException;
};

enum class JsonStyle { Compact, Indented };

/// A member of any shape, kept as JSON text. Empty counts as absent.
struct RawJson {
  std::string text;

  bool operator==(const RawJson&) const = default;
};

template <>
struct FieldTypeFor<RawJson> {
  using Type = field_types::Plain<RawJson, FieldKind::Custom>;
};

JsonValue ParseJson(std::string_view text);
/// Unlike the library's own dump, never fails on broken UTF-8.
std::string DumpJson(const JsonValue& json, JsonStyle style = JsonStyle::Compact);

JsonValue WriteJsonValue(FieldRef value);
std::string WriteJsonText(FieldRef value, JsonStyle style = JsonStyle::Compact);
void ReadJsonValue(const JsonValue& json, FieldRef target);
void ReadJsonText(std::string_view text, FieldRef target);

template <class T>
std::string ToJson(const T& value, JsonStyle style = JsonStyle::Compact) {
  return WriteJsonText(FieldRefOf(value), style);
}

/// Throws JsonException. T may be a shared_ptr, which the text "null" leaves empty.
template <class T>
T FromJson(std::string_view text) {
  T value = T();
  ReadJsonText(text, FieldRefOf(value));
  return value;
}

template <class T>
T FromJsonValue(const JsonValue& json) {
  T value = T();
  ReadJsonValue(json, FieldRefOf(value));
  return value;
}
