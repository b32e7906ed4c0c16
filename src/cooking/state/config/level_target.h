#pragma once

#include <optional>
#include <string_view>

#include "base/enum.h"
#include "framework/xml/xml_node.h"

/// An amount to reach in a sub-level. It is won once all its targets are met.
struct LevelTarget {
  /// `Contest` is never read from a config, and never met.
  NAMED_MEMBER_ENUM(Types, Tips, Money, Dishes, Visitors, Likes, Combo, Contest);

  Types Type = Types::Tips;
  int Count = 0;

  /// From a kind's name in configs, such as "money".
  static std::optional<LevelTarget> CreateType(std::string_view typeName);
  /// Logs an unknown kind and gives nothing; throws for a missing one.
  static std::optional<LevelTarget> CreateFromXmlNode(XmlNode node);
  std::string_view GetTypeStr() const;

  bool operator==(const LevelTarget&) const = default;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// A target of one kind, as configs hold them: the kind is the class, so `Is` asks what a target read from a config is.
template <LevelTarget::Types Kind>
struct LevelTargetOf : LevelTarget {
  explicit LevelTargetOf(int count = 0) : LevelTarget{Kind, count} {}
  static bool Is(const LevelTarget& target) { return target.Type == Kind; }
};
using LevelTipsTarget = LevelTargetOf<LevelTarget::Types::Tips>;
using LevelMoneyTarget = LevelTargetOf<LevelTarget::Types::Money>;
using LevelDishesTarget = LevelTargetOf<LevelTarget::Types::Dishes>;
using LevelVisitorsTarget = LevelTargetOf<LevelTarget::Types::Visitors>;
using LevelLikesTarget = LevelTargetOf<LevelTarget::Types::Likes>;
using LevelComboTarget = LevelTargetOf<LevelTarget::Types::Combo>;

/// A mistake that loses a sub-level at once.
struct LevelLimit {
  NAMED_MEMBER_ENUM(Types, None = -1, NotOvercook, DontUseTrash, DontUseBoosters, NotAwayVisitors, PerfectServing);

  Types Type = Types::NotOvercook;

  /// From a kind's name in configs, such as "not_overcook".
  static std::optional<LevelLimit> CreateType(std::string_view typeName);
  /// `None` for an unknown name.
  static Types TypeFromString(std::string_view typeName);
  /// Logs an unknown kind and gives nothing; throws for a missing one.
  static std::optional<LevelLimit> CreateFromXmlNode(XmlNode node);
  /// Throws for `None`.
  std::string_view ToAttribute() const;

  bool operator==(const LevelLimit&) const = default;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};
