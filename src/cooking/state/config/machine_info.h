#pragma once

#include <string>
#include <vector>

#include "framework/time/time_delta.h"
#include "ids/region_id.h"

class Fields;

/// A machine at one upgrade level.
struct SubMachineInfo {
  TimeDelta Time;
  /// In a config, a value below 1 stands for the level's number.
  int Portions = 0;
  /// The good zone of the heat scale.
  TimeDelta MinTemperGreen = TimeDelta::FromMsLong(3000);
  TimeDelta MaxTemperGreen = TimeDelta::FromMsLong(8000);

  void Describe(Fields& f);
};

/// A cooking machine of a region's kitchen.
struct MachineInfo {
  /// The kit that upgrades it.
  std::string Kit;
  /// From cooked to burnt.
  TimeDelta OvercookBase;
  float ProduceRatio = 1;
  /// The ends of the heat scale.
  TimeDelta MinCookTemper;
  TimeDelta MaxCookTemper = TimeDelta::FromMsLong(12000);
  std::string Description;
  std::vector<SubMachineInfo> LevelsRaw;
  /// `LevelsRaw` with the portions filled in, lowest first.
  std::vector<SubMachineInfo> Levels;

  void Describe(Fields& f);
};

/// A group of foods and machines that unlock and upgrade together.
struct KitInfo {
  /// The index of the region's level that unlocks it.
  int MinLevel = 0;
  std::string Description;
  /// Set by the region.
  ::RegionId RegionId;

  void Describe(Fields& f);
};
