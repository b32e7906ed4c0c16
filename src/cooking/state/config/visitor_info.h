#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/named_info.h"
#include "framework/xml/xml_node.h"

using VisitorName = NamedInfo;

/// The kinds of customer that come to a region's kitchen.
struct VisitorsRegionInfo {
  std::vector<VisitorName> VisitorNames;

  bool IsValid() const { return !VisitorNames.empty(); }
  static bool IsValid(const std::optional<VisitorsRegionInfo>& info) { return info && info->IsValid(); }

  bool operator==(const VisitorsRegionInfo&) const = default;
  /// Drops the "normal_N" kinds that have no art, and throws when N is not a number.
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The kinds of customer that can be added on every platform, and on one only.
struct VisitorsLibrary {
  using VisitorEntry = NamedInfo;

  struct PlatformVisitorSettings {
    std::vector<VisitorEntry> Visitors;

    void Describe(Fields& f);
  };

  PlatformVisitorSettings AndroidVisitorSettings;
  PlatformVisitorSettings IOSVisitorSettings;
  std::vector<VisitorEntry> Visitors;

  void Describe(Fields& f);
};

/// What one customer orders: foods and dish aliases.
struct OrderInfo {
  std::vector<std::string> Foods;

  /// -1 for one that is not ordered.
  int GetFoodIndex(const std::string& food) const;

  void Load(XmlNode node) { Foods = node.LoadNodeList("food", "name"); }
  void Save(XmlNode node) const { node.SaveNodeList("food", "name", Foods); }
};
