/*
 * Translates targets and limits between their enum kinds and the names that configs use. Each name
 * table is ordered like its enum, so a name's position is the kind's number, and both directions
 * go through the same two lookup helpers. Reading a node checks its type first and yields an empty
 * optional for an unknown one, while writing a kind without a name throws.
 */
#include "cooking/state/config/level_target.h"

#include <algorithm>
#include <span>
#include <string>

#include "base/exception.h"
#include "framework/log/log.h"

namespace {

// Indexed by kind.
constexpr std::string_view TargetNames[] = {"tips", "money", "dishes", "visitors", "likes", "combo", "contest"};
// `None` is -1 and so has no entry here; the order must follow the enum from `NotOvercook` = 0.
constexpr std::string_view LimitNames[] = {"not_overcook", "dont_use_trash", "dont_use_boosters", "not_away_visitors",
                                           "perfect_serving"};

template <class Kind>
std::optional<Kind> KindNamed(std::span<const std::string_view> names, std::string_view name) {
  // "dishes" is found at position 2, which is `Types::Dishes`. Inserting a name in the middle
  // would shift the kinds after it.
  const auto found = std::ranges::find(names, name);
  return found == names.end() ? std::nullopt : std::optional(static_cast<Kind>(found - names.begin()));
}

template <class Kind>
std::string_view NameOf(std::span<const std::string_view> names, Kind kind) {
  // A kind of -1 wraps to a huge unsigned index, so the one comparison below also rejects
  // `LevelLimit::Types::None`.
  const auto index = static_cast<size_t>(kind);
  if (index >= names.size()) throw ArgumentOutOfRangeException("A config cannot hold the kind " + EnumName(kind));
  return names[index];
}

}  // namespace

std::optional<LevelTarget> LevelTarget::CreateType(std::string_view typeName) {
  const auto type = KindNamed<Types>(TargetNames, typeName);
  // "contest" is in the table, so such a target can be named and saved, but it is refused here on
  // the way in.
  if (!type || type == Types::Contest) return std::nullopt;
  return LevelTarget{*type};
}

std::optional<LevelTarget> LevelTarget::CreateFromXmlNode(XmlNode node) {
  const std::string typeName = node.GetNotEmptyStringAttr("type");
  auto target = CreateType(typeName);
  if (target) {
    // A target without a count asks for 1, not the member's initial 0.
    target->Count = node.GetAttrValue("count", 1);
  } else {
    Log::TraceErrorFormat(Tag_Cooking_Log::Level, "LevelTarget. Load. Target type({0}) is wrong!", typeName);
  }
  return target;
}

std::string_view LevelTarget::GetTypeStr() const { return NameOf(TargetNames, Type); }

// An unknown type leaves the target as it was, count included.
void LevelTarget::Load(XmlNode node) { *this = CreateFromXmlNode(node).value_or(*this); }

void LevelTarget::Save(XmlNode node) const {
  node.AddAttrValue("type", GetTypeStr());
  node.AddAttrValue("count", Count);
}

std::optional<LevelLimit> LevelLimit::CreateType(std::string_view typeName) {
  const Types type = TypeFromString(typeName);
  // "none" has no table entry and comes back as `None`, just like an unknown word, so the text
  // itself has to tell them apart.
  if (type == Types::None && typeName != "none") return std::nullopt;
  return LevelLimit{type};
}

LevelLimit::Types LevelLimit::TypeFromString(std::string_view typeName) {
  return KindNamed<Types>(LimitNames, typeName).value_or(Types::None);
}

std::optional<LevelLimit> LevelLimit::CreateFromXmlNode(XmlNode node) {
  const std::string typeName = node.GetNotEmptyStringAttr("type");
  const auto limit = CreateType(typeName);
  if (!limit)
    Log::TraceErrorFormat(LogTag::Common, "LevelLimit. CreateFromXmlNode. Limit type({0}) is wrong!", typeName);
  return limit;
}

std::string_view LevelLimit::ToAttribute() const { return NameOf(LimitNames, Type); }

// Unlike `CreateFromXmlNode`, this neither logs nor throws for an unknown name: the limit becomes
// `None`, which `Save` then cannot write.
void LevelLimit::Load(XmlNode node) { Type = TypeFromString(node.GetAttrValue("type", "")); }

void LevelLimit::Save(XmlNode node) const { node.AddAttrValue("type", ToAttribute()); }
