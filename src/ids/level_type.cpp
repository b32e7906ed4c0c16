/*
 * Maps level types to short codes and back through one table, which the XML helpers share.
 */
#include "ids/level_type.h"

#include <algorithm>
#include <array>

#include "framework/xml/xml_node.h"

namespace LevelTypeExtensions {
namespace {
// Indexed by the numeric value of LevelType, so the order must follow the enum: "f" at 3 is
// FoodCourt.
constexpr std::array<std::string_view, 7> Codes = {"", "g", "e", "f", "x", "l", "d"};
}

std::string_view ConvertToString(LevelType type) {
  const auto index = static_cast<size_t>(type);
  // A negative value becomes huge in the cast, so it too gives an empty code.
  return index < Codes.size() ? Codes[index] : std::string_view();
}

LevelType ConvertFromString(std::string_view code) {
  const auto found = std::ranges::find(Codes, code);
  return found == Codes.end() ? LevelType::Normal : static_cast<LevelType>(found - Codes.begin());
}

LevelType FromAttrValue(XmlNode node, std::string_view attrName) {
  return ConvertFromString(node.GetAttrValue(attrName, ""));
}

void TrySave(LevelType type, XmlNode node, std::string_view attrName) {
  if (const std::string_view code = ConvertToString(type); !code.empty()) node.AddAttrValue(attrName, code);
}

}  // namespace LevelTypeExtensions
