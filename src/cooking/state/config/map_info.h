#pragma once

#include <string>
#include <vector>

#include "cooking/ui/map/ui_icon_type.h"

class Fields;

/// Where each feature's icon goes in the map's side bar.
struct CityUIIcons {
  struct UIIcon {
    std::string TypeRaw;
    bool Pinned = false;
    /// Orders the icons of one group.
    int Priority = 0;
    bool UseAlternativeBar = false;
    /// `TypeRaw`, parsed.
    UIIconType Type = UIIconType::Diner;

    void Describe(Fields& f);
  };

  std::vector<UIIcon> Icons;

  void Describe(Fields& f);
};

/// Something that can be built in a slot of the map.
struct MapBuildItemInfo {
  std::string Name;
  /// The slot's step that it belongs to, from 1.
  int Level = 0;
  /// Build points; event points on an event's map.
  int Cost = 0;

  void Describe(Fields& f);
};

/// A spot on the map that is renovated step by step.
struct MapBuildSlotInfo {
  std::string Name;
  std::vector<MapBuildItemInfo> Items;

  void Describe(Fields& f);
};

/// The slots of one region.
struct MapRegion_BuildInfo {
  std::string Name;
  int Index = 0;
  std::vector<MapBuildSlotInfo> Slots;

  void Describe(Fields& f);
};

/// The slots of one city, and the bundle with their art.
struct BuildCityInfo {
  std::string City;
  std::string BundleName;
  std::vector<MapRegion_BuildInfo> Regions;

  void Describe(Fields& f);
};

/// All that can be built on the cities' maps.
struct MapBuildInfo {
  std::vector<BuildCityInfo> Cities;

  void Describe(Fields& f);
};
