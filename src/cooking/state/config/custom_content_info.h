#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/visitor_info.h"

/// A pack of art that replaces some of the game's own. Its name is its identity.
struct CustomUIContentItem {
  std::string Name;
  bool HasEffects = false;
  bool HasChef = false;
  bool HasDecorations = false;
  std::optional<VisitorsRegionInfo> AdditionalVisitors;
  /// In place of the region's.
  std::optional<VisitorsRegionInfo> OverrideVisitors;
  /// The smaller packs that this one contains.
  std::vector<std::string> ReplacingPacks;
  std::string MainBundle;

  bool IsEmpty() const { return Name.empty(); }
  /// Holds more than one kind of content.
  bool IsComplexPack() const;

  bool operator==(const CustomUIContentItem& other) const { return Name == other.Name; }
  void Describe(Fields& f);
};

template <>
struct std::hash<CustomUIContentItem> {
  size_t operator()(const CustomUIContentItem& item) const noexcept { return std::hash<std::string>()(item.Name); }
};

/// All the packs there are.
struct CustomUIInfo_Content {
  std::vector<CustomUIContentItem> Items;

  void Describe(Fields& f);
};
