#pragma once

#include <string_view>

#include "base/enum.h"

class XmlNode;

/// `Normal` and `Grind` levels belong to a city's campaign; the others, the custom types, to timed event maps.
NAMED_ENUM(LevelType, Normal, Grind, ExtraMap, FoodCourt, ExtraContent, LargeFT, Diner);

/// The one-letter codes of level types in texts and documents.
namespace LevelTypeExtensions {

/// Empty for `Normal`.
std::string_view ConvertToString(LevelType type);
/// `Normal` for an unknown code.
LevelType ConvertFromString(std::string_view code);
LevelType FromAttrValue(XmlNode node, std::string_view attrName);
/// Writes nothing for `Normal`.
void TrySave(LevelType type, XmlNode node, std::string_view attrName);

constexpr bool IsCustomType(LevelType type) { return type != LevelType::Normal && type != LevelType::Grind; }
constexpr bool IsUsingExtraContent(LevelType type) {
  return type == LevelType::ExtraContent || type == LevelType::Diner;
}

}  // namespace LevelTypeExtensions
