/*
 * Turns report values into JSON: the overload for a whole map calls the one for a single value,
 * which lets AsJson choose by the kind held.
 */
#include "analytics/parameters.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/strings.h"

namespace AnalyticsController {
namespace {

struct AsJson {
  nlohmann::ordered_json operator()(std::monostate) const { return nullptr; }
  nlohmann::ordered_json operator()(DateTime time) const { return time.ToString("s"); }
  /// Through its text, so that 0.99 does not come out as 0.9900000095.
  nlohmann::ordered_json operator()(float number) const {
    // Infinity and NaN skip the text step and stay numbers, which the library writes as null.
    return std::isfinite(number) ? Strings::ParseDouble(ToText(number)) : number;
  }
  template <class T>
  nlohmann::ordered_json operator()(const T& value) const {
    return value;
  }
};

}  // namespace

nlohmann::ordered_json JsonOf(const ParameterValue& value) { return std::visit(AsJson(), value.Held); }

nlohmann::ordered_json JsonOf(const Parameters& parameters) {
  // Starting from an object makes empty parameters come out as {} and not null.
  nlohmann::ordered_json object = nlohmann::ordered_json::object();
  for (const auto& [key, value] : parameters) object[key] = JsonOf(value);
  return object;
}

}  // namespace AnalyticsController
