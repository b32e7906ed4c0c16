#pragma once

#include <string>
#include <vector>

#include "cooking/state/config/region_info.h"
#include "framework/config/config.h"

/// A city with its regions in the order of play.
struct CityInfo {
  /// Its place in the campaign, set by whoever loads it.
  int Index = 0;
  std::string Name;
  GrindCityInfo GrindInfo;
  std::vector<RegionInfo> Regions;
  /// Scales the share of money that a lost level keeps.
  float CityLoseMoneyCoeff = 1;
  /// Upgrades may be paid in spoons when gold is short.
  bool HasSpoonsUpgrade = false;

  void Describe(Fields& f);
};

/// The document of one city; its variant is the city's name.
struct CityConfig : IConfig {
  CityInfo Info;

  bool Load(XmlNode root) override;
  /// For authoring tools: logs the first region whose list of customers is there but empty.
  bool IsVisitorsListValid() const;
  void Describe(Fields& f);
};

/// The same for a city that only an event visits.
struct ExtraCityConfig final : CityConfig {};

/// An entry in the campaign's list of cities.
struct MetaCityInfo {
  std::string Name;
  /// Begins the names of its bundle tags.
  std::string ShortName;
  /// Its place in the list.
  int Index = 0;

  void Describe(Fields& f);
};
