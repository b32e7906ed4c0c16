#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/config/visitor_info.h"
#include "framework/xml/xml_node.h"
#include "ids/reward_info.h"

/// A level of an event map. It brings its own state of the kitchen, whatever the player has bought.
struct EventLevelInfo {
  LevelId Id;
  ::LevelInfo LevelInfo;
  /// Levels by upgrade.
  OrderedMap<std::string, int> Upgrades;
  /// The kits that are open, each mapped to true.
  OrderedMap<std::string, bool> Kits;
  std::vector<std::string> Aliases;

  static std::vector<LevelId> ToLevelId(const std::vector<EventLevelInfo>& levels);
  void UpdateLevelId(const LevelId& id);
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// A side road of the extra-content event, opened for points and rewarded at its end.
struct RoadBranchInfo {
  std::string Name;
  /// The level of the main road that it leaves from.
  int ParentLevelIndex = 0;
  PriceInfo OpenCost;
  RewardInfo Reward;
  /// Minutes.
  int Reward_Immortality = 0;
  std::vector<EventLevelInfo> Levels;
  // Set by the region.
  ::RegionId RegionId;
  int Index = 0;

  void UpdateBranchInfo(const ::RegionId& regionId, int index);
  /// Throws when the name is missing.
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The event points that one level pays.
struct LevelSpecificSettings {
  /// Along its branch, if it is on one.
  int LevelIndex = 0;
  int ExtraLevelPoints = 0;
  /// Empty for the main road.
  std::string RoadBranchName;

  bool operator==(const LevelSpecificSettings&) const = default;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The event points that the levels of a region pay.
struct ExtraPointLevelRewardInfo {
  int DefaultReward = 0;
  std::vector<LevelSpecificSettings> LevelSettingsList;

  /// That of the level's first entry, or the default.
  int GetLevelReward(const LevelId& level) const;
  bool IsZero() const { return DefaultReward < 1 && LevelSettingsList.empty(); }

  bool operator==(const ExtraPointLevelRewardInfo&) const = default;
  void Load(XmlNode node);
  void Save(XmlNode node) const;
};

/// The levels that an event plays in one region's kitchen.
struct EventRegionInfo {
  /// From its place in the city.
  RegionId Id;
  std::vector<RoadBranchInfo> BranchesInfo;
  std::vector<EventLevelInfo> Levels;
  std::optional<ExtraPointLevelRewardInfo> ExtraPointRewardInfo;
  VisitorsRegionInfo VisitorTypes;

  void UpdateRegionInfo(const RegionId& id, LevelType levelType);
  void Describe(Fields& f);
};

/// A city that an event map visits.
struct EventCityInfo {
  std::string Name;
  std::vector<EventRegionInfo> Regions;

  /// Gives every region, branch and level its id. Each config does this after reading, with its own level type.
  static void AssignIds(std::vector<EventCityInfo>& cities, LevelType levelType);
  void Describe(Fields& f);
};
