#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/xml/xml_node.h"

/// Names an avatar picture within the set of a city. As text: "(Paris,3,False)".
struct AvatarId {
  std::string CityName;
  int Index = 0;
  /// The player's social-network picture is shown in its place.
  bool PreferRave = false;

  static AvatarId Empty() { return {}; }
  /// The social picture, over the given avatar or the first one.
  static AvatarId AvatarIdFacebook() { return {"NewYork", 0, true}; }
  static AvatarId AvatarIdFacebook(const AvatarId& avatar) { return {avatar.CityName, avatar.Index, true}; }
  /// The empty id for a text that does not fit.
  static AvatarId FromString(std::string_view text);
  std::string ToString() const;
  const std::string& GetStringForStatistic() const { return CityName; }
  /// The name of its picture files: "Paris-3".
  std::string URLString() const;

  bool IsEmpty() const { return CityName.empty(); }
  bool IsEqualGameAvatars(const AvatarId& other) const { return CityName == other.CityName && Index == other.Index; }
  bool operator==(const AvatarId&) const = default;

  static constexpr bool ForceLegacy = true;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
  void Describe(Fields& f);
};

template <>
struct std::hash<AvatarId> {
  size_t operator()(const AvatarId& id) const {
    return ((hash<string>()(id.CityName) * 397) ^ id.Index) * 397 ^ id.PreferRave;
  }
};
