#pragma once

#include <string>

#include "base/ordered_map.h"
#include "framework/xml/xml_node.h"
#include "ids/sub_level_id.h"

/// A saved record for each region that has one: `<city name="Prague"><region name="0" .../></city>`.
template <class Region>
class StateByRegion {
 public:
  /// That of the sub-level's region, made on first use.
  Region& operator[](const SubLevelId& id) { return _cityStates[CityOf(id)].Regions[RegionOf(id)]; }

  const Region* Find(const SubLevelId& id) const {
    const CityState* city = _cityStates.Find(CityOf(id));
    return city ? city->Regions.Find(RegionOf(id)) : nullptr;
  }

  /// The city goes with its last region.
  void Remove(const SubLevelId& id) {
    CityState& city = _cityStates[CityOf(id)];
    city.Regions.Remove(RegionOf(id));
    if (city.Regions.empty()) _cityStates.Remove(CityOf(id));
  }

  void Load(XmlNode node) { _cityStates = node.LoadNodeDict<CityState>("city"); }
  void Save(XmlNode node) const { node.SaveNodeDict("city", _cityStates); }

 private:
  struct CityState {
    OrderedMap<std::string, Region> Regions;

    void Load(XmlNode node) { Regions = node.LoadNodeDict<Region>("region"); }
    void Save(XmlNode node) const { node.SaveNodeDict("region", Regions); }
  };

  static const std::string& CityOf(const SubLevelId& id) { return id.LevelId().RegionId().CityName(); }
  static std::string RegionOf(const SubLevelId& id) { return std::to_string(id.LevelId().RegionId().RegionIndex()); }

  OrderedMap<std::string, CityState> _cityStates;
};
