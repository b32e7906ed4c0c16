#pragma once

#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "base/fields.h"
#include "cooking/state/model/factory_codec.h"
#include "ids/level_id.h"

/// How a player's value is compared with a condition's. `Default` always holds.
NAMED_ENUM(ConditionAttribute, Default, Contains, NotContains, Less, Greater, GreaterEquals, LessEquals);
READ_THROUGH_FACTORY(ConditionAttribute, Default);

/// A bound on a number or on a level.
template <class T>
struct RangeAttribute {
  ConditionAttribute Condition = ConditionAttribute::Default;
  T Value{};

  bool Holds(const T& actual) const {
    switch (Condition) {
      case ConditionAttribute::Default: return true;
      case ConditionAttribute::Less: return IsLess(actual, Value);
      case ConditionAttribute::Greater: return IsLess(Value, actual);
      case ConditionAttribute::LessEquals: return actual == Value || IsLess(actual, Value);
      case ConditionAttribute::GreaterEquals: return actual == Value || IsLess(Value, actual);
      default: return false;
    }
  }

  void Describe(Fields& f) {
    f.Record(std::is_integral_v<T>         ? "int_condition"
             : std::is_floating_point_v<T> ? "float_condition"
                                           : "levelId_condition");
    f("condition", Condition);
    f("value", Value);
  }

 private:
  static bool IsLess(const T& a, const T& b) {
    if constexpr (std::is_arithmetic_v<T>) {
      return a < b;
    } else {
      return a.IsLess(b);
    }
  }
};

using IntRangeAttribute = RangeAttribute<int>;
using FloatRangeAttribute = RangeAttribute<float>;
using LevelIDRangeAttribute = RangeAttribute<LevelId>;

/// A text that is, or is not, among those listed.
struct ContainsInStringListAttribute {
  ConditionAttribute Condition = ConditionAttribute::Default;
  /// Separated by commas; blanks count.
  std::string Value;

  std::vector<std::string> ValuesList() const;
  bool Holds(const std::string& actual) const;
  void Describe(Fields& f);
};

/// True for no conditions at all.
template <class Condition, class T>
bool AllHold(const std::vector<Condition>& conditions, const T& actual) {
  return std::ranges::all_of(conditions, [&](const Condition& condition) { return condition.Holds(actual); });
}
