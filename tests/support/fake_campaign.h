/*
 * Builds cities from bare lists of level counts and answers the campaign's lookups from them.
 * Lookups by name, by index and by level id all read the one vector that AddCity fills, and end in
 * null when nothing matches.
 */
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "cooking/state/config/city_config.h"
#include "cooking/state/model/campaign.h"

/// A campaign of bare levels with three tiers each, in force while it lives.
class FakeCampaign final : public ICampaign {
 public:
  /// One region for each count.
  void AddCity(std::string name, const std::vector<int>& levelCounts) {
    CityInfo city{.Index = static_cast<int>(_cities.size()), .Name = std::move(name)};
    for (const int count : levelCounts) {
      // Taken before the region is appended, so the current size is the new region's own index: 0
      // for the first.
      const RegionId id(city.Name, static_cast<int>(city.Regions.size()));
      RegionInfo& region = city.Regions.emplace_back();
      region.Levels.resize(count, {.SubLevels = {{.Id = {{}, 0}}, {.Id = {{}, 1}}, {.Id = {{}, 2}}}});
      region.SetRegionId(id);
    }
    // Appending may move the cities in memory, so pointers from earlier lookups must not be kept
    // across another AddCity.
    _cities.push_back(std::move(city));
  }

  const CityInfo* GetCityByName(std::string_view name) const override {
    for (const CityInfo& city : _cities) {
      if (city.Name == name) return &city;
    }
    return nullptr;
  }
  const CityInfo* GetCityByIndex(int index) const override { return At(_cities, index); }
  const LevelInfo* GetLevel(const LevelId& id) const override {
    const CityInfo* city = id.IsGrindLevel() ? nullptr : GetCityByName(id.RegionId().CityName());
    const RegionInfo* region = city ? At(city->Regions, id.RegionId().RegionIndex()) : nullptr;
    return region ? At(region->Levels, id.LevelIndex()) : nullptr;
  }

 private:
  template <class T>
  static const T* At(const std::vector<T>& items, int index) {
    return index >= 0 && index < std::ssize(items) ? &items[index] : nullptr;
  }

  std::vector<CityInfo> _cities;
};
