#pragma once

#include <memory>
#include <string_view>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"

class RegionId;
struct CityInfo;
struct ExtraCityConfig;
struct RegionInfo;

/// The cities that only the renovation event visits, loaded whole so that their regions and levels read like the
/// campaign's. It saves nothing.
class Controller_Extra_City final : public Controller_State<Controller_Extra_City> {
 public:
  using Controller_State::Controller_State;

  void PostLoad() override { ReloadCurrentConfig(); }
  void TryRefreshConfig() override { ReloadCurrentConfig(); }

  /// None for an empty or unknown name.
  const CityInfo* GetCityInfo(std::string_view cityName) const;
  const RegionInfo* FindRegionInfo(const RegionId& region) const;
  bool IsRegionExist(const RegionId& region) const { return FindRegionInfo(region) != nullptr; }

 private:
  void ReloadCurrentConfig();

  OrderedMap<std::string, std::shared_ptr<const ExtraCityConfig>> _citiesByName;
};
