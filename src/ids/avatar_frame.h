#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "framework/xml/xml_node.h"

/// Names a frame around an avatar. As text: "(Paris,3)".
struct AvatarFrame {
  std::string CityName;
  int Index = -1;

  static AvatarFrame Empty() { return {}; }
  /// The empty frame for a text that does not fit.
  static AvatarFrame FromString(std::string_view text);
  std::string ToString() const;

  bool IsEmpty() const { return CityName.empty() || Index == -1; }
  /// All empty frames are equal.
  bool operator==(const AvatarFrame& other) const {
    return IsEmpty() ? other.IsEmpty() : CityName == other.CityName && Index == other.Index;
  }

  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

template <>
struct std::hash<AvatarFrame> {
  size_t operator()(const AvatarFrame& frame) const { return frame.IsEmpty() ? 0 : frame.Index; }
};
