#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/enum.h"
#include "base/strings.h"

/// Enumeration values and names that are built once and then shared, for use as keys on hot paths.
namespace EnumTool {

/// In ascending order; a number with two names comes twice.
template <NamedEnum E>
const std::vector<E>& AllValues() {
  static const std::vector<E> values = [] {
    std::vector<E> sorted = EnumValues<E>();
    std::sort(sorted.begin(), sorted.end());
    return sorted;
  }();
  return values;
}

/// The decimal number for a value without a name.
template <NamedEnum E>
const std::string& ToEnumString(E value) {
  static std::unordered_map<int, std::string> names;
  std::string& name = names[static_cast<int>(value)];
  if (name.empty()) name = EnumName(value);
  return name;
}

template <NamedEnum E>
const std::string& GetEnumString(E value) {
  return ToEnumString(value);
}

/// The lowest value whose `ToEnumString` is this text.
template <NamedEnum E>
std::optional<E> Parse(std::string_view text, bool ignoreCase = false) {
  for (const E value : AllValues<E>()) {
    const std::string& name = ToEnumString(value);
    if (ignoreCase ? Strings::EqualsIgnoreCase(name, text) : name == text) return value;
  }
  return std::nullopt;
}

}  // namespace EnumTool
