#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

/// What the text and XML forms of the identifiers have in common.
namespace IdText {

/// The pieces between brackets and commas: "((Paris,2),5)" gives "Paris", "2" and "5".
std::vector<std::string_view> Split(std::string_view text);
std::optional<int> ParseIndex(std::string_view piece);

inline std::string Prefixed(std::string_view prefix, std::string_view attrName) {
  return std::string(prefix).append(attrName);
}

}  // namespace IdText
