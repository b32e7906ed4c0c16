#pragma once

// The profile's and the packets' JSON. The conventions are those of base/json.h.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/json.h"
#include "base/reactive_property.h"

/// The profile's counters. In JSON they are bare numbers.
using ObscuredIntReactiveProperty = ReactiveProperty<int>;
using ObscuredFloatReactiveProperty = ReactiveProperty<float>;

enum class eJsonDeserializeResult { NONE, TRY_COMPELTE, CATCH_EXCEPTION };

/// Arrays inside an object with the one member "items".
namespace JsonConvertor {

template <class T>
struct Wrapper {
  void Describe(Fields& f) { f("items", items); }

  std::vector<T> items;
};

template <class T>
std::vector<T> FromJson(std::string_view json) {
  return ::FromJson<Wrapper<T>>(json).items;
}

template <class T>
std::string ToJson(const std::vector<T>& array, bool prettyPrint = false) {
  return ::ToJson(Wrapper<T>{array}, prettyPrint ? JsonStyle::Indented : JsonStyle::Compact);
}

}  // namespace JsonConvertor

namespace ObscuredUtils {

template <class T>
std::string SerializeObject(const T& value, bool isPretty = false) {
  return ToJson(value, isPretty ? JsonStyle::Indented : JsonStyle::Compact);
}

template <class T>
T DeserializeObject(std::string_view value) {
  return FromJson<T>(value);
}

/// Reads a bare array, or else one in an "items" wrapper; throws when it is neither.
template <class T>
eJsonDeserializeResult TryDeserializeObjectToArray(std::string_view jsonData, std::vector<T>& target) {
  try {
    target = FromJson<std::vector<T>>(jsonData);
    return eJsonDeserializeResult::TRY_COMPELTE;
  } catch (const std::exception&) {
    target = JsonConvertor::FromJson<T>(jsonData);
    return eJsonDeserializeResult::CATCH_EXCEPTION;
  }
}

/// Repairs old saves: replaces each object with a "fakeValue" member by that member's value. Logs what it throws.
void ParseFakeValueToValue(std::string& jsonData);

}  // namespace ObscuredUtils

namespace JsonUtil {

template <class T>
std::string SerializeObject(const T& value, JsonStyle formatting = JsonStyle::Compact) {
  return ToJson(value, formatting);
}

/// Empty text reads as "{}", which gives a record its defaults.
template <class T>
T DeserializeObject(std::string_view value) {
  return FromJson<T>(value.empty() ? "{}" : value);
}

bool TryReadMember(std::string_view json, const std::string& propertyName, FieldRef target);

/// One member of an object; a blank value if it is missing or anything fails.
template <class T>
T ParseValue(std::string_view json, const std::string& propertyName) {
  T value = T();
  return TryReadMember(json, propertyName, FieldRefOf(value)) ? value : T();
}

}  // namespace JsonUtil

/// Cuts objects out of JSON text by their member name, without parsing it. A truncated text throws `JsonException`.
namespace JsonHelper {

std::optional<std::string> GetJsonObject(std::string_view jsonString, std::string_view handle);
/// Of every member with that name.
std::vector<std::string> GetJsonObjects(std::string_view jsonString, std::string_view handle);
/// The objects in the first array with that name that starts with one.
std::vector<std::string> GetJsonObjectArray(std::string_view jsonString, std::string_view handle);

}  // namespace JsonHelper
