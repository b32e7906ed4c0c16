#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/date_time.h"
#include "base/ordered_map.h"
#include "framework/config/config.h"
#include "ids/level_id.h"

/// The players of a test whose cohort lies between two hexadecimal bounds, both in upper case.
struct TestingGroupInfo {
  std::string Name;
  std::string CohortMinValue, CohortMaxValue;

  TestingGroupInfo() = default;
  /// For tools that build groups by hand; a group has no variant of its own, so that one is dropped.
  TestingGroupInfo(std::string name, std::string_view /*variant*/, std::string min, std::string max)
      : Name(std::move(name)), CohortMinValue(std::move(min)), CohortMaxValue(std::move(max)) {}

  void Describe(Fields& f);
};

/// One A/B test.
struct TestingInfo {
  std::string Name;
  bool Enabled = false;
  /// Only for players below this level; the empty id sets no limit.
  LevelId MaxUserLevel;
  /// The characters of the player's id that are the cohort; a negative start takes the last ones.
  int StartDigit = -1;
  int Length = 1;
  DateTime StartTime, EndTime;
  std::vector<TestingGroupInfo> Groups;

  void Describe(Fields& f);
};

/// Swaps one variant of a config for another.
struct ReplaceConfig {
  /// The config's type, such as "CityConfig".
  std::string ConfigName;
  std::string OldVariant, NewVariant;

  void Describe(Fields& f);
};

/// What changes for the players of a group.
struct OverrideGroupInfo {
  std::string Name;
  bool Enabled = true;
  /// Players stay in the group after its test ends.
  bool Persist = false;
  /// New texts by XPath into the definitions.
  OrderedMap<std::string, std::string> Overrides;
  std::vector<ReplaceConfig> ReplaceConfigs;

  void Describe(Fields& f);
};

/// Those changes by group.
struct OverrideInfo {
  OrderedMap<std::string, OverrideGroupInfo> Groups;

  void Describe(Fields& f);
};

/// The A/B tests, and what their groups change.
struct TestingConfig final : IConfig {
  static constexpr int DefaultStartDigit = -1, MinStartDigit = 0, MaxStartDigit = 31;

  std::vector<TestingInfo> Testings;
  OverrideInfo Overrides;

  bool Load(XmlNode root) override;
  void Describe(Fields& f);
};
