#pragma once

#include <cstdint>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>
#include <variant>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/ordered_map.h"

namespace AnalyticsController {

/// One value of a report. An enumeration travels as its name.
struct ParameterValue {
  ParameterValue() = default;
  ParameterValue(std::string text) : Held(std::move(text)) {}
  ParameterValue(std::string_view text) : Held(std::string(text)) {}
  ParameterValue(const char* text) : Held(std::string(text)) {}
  ParameterValue(int number) : Held(number) {}
  ParameterValue(int64_t number) : Held(number) {}
  ParameterValue(float number) : Held(number) {}
  ParameterValue(double number) : Held(number) {}
  ParameterValue(bool flag) : Held(flag) {}
  ParameterValue(DateTime time) : Held(time) {}
  template <NamedEnum E>
  ParameterValue(E value) : Held(EnumName(value)) {}

  /// Empty for no value.
  std::string ToString() const;
  bool operator==(const ParameterValue&) const = default;

  std::variant<std::monostate, std::string, int, int64_t, float, double, bool, DateTime> Held;
};

/// Each report builds its own, so none can see what an earlier one left behind.
using Parameters = OrderedMap<std::string, ParameterValue>;

/// No value is null, a date is its ISO 8601 text, and a float keeps the digits it was written with.
nlohmann::ordered_json JsonOf(const ParameterValue& value);
/// One object, in the order of the values.
nlohmann::ordered_json JsonOf(const Parameters& parameters);

}  // namespace AnalyticsController
