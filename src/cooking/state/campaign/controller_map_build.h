#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/map_info.h"
#include "cooking/state/core/controller_state.h"

class BundleWrapper;
class SubLevelId;
struct Map_StartLoading;

/// The renovation of a city's map: each key earns a build point, and points buy better things for its slots.
/// Where a region's name is empty, the first region with that slot is meant.
class Controller_Map_Build final : public Controller_State<Controller_Map_Build> {
 public:
  using Controller_State::Controller_State;

  /// What one city has built.
  struct MapState {
    /// It has been given the points for the keys that it had before the feature came.
    bool IsInitialized = false;
    /// Items by slot.
    OrderedMap<std::string, std::string> Upgrades;
    std::vector<std::string> Regions;

    void Load(XmlNode node);
    void Save(XmlNode node) const;
  };

  void Load(XmlNode node) override;
  void PostLoad() override;
  void Save(XmlNode node) override;

  bool IsCurCityIsBuildMeta() const;
  void OnCityEnter(std::string cityName);
  /// The city whose map was entered last.
  const std::string& CurCityName() const { return _curCityName; }
  void SetupRegions();
  bool IsRegionUnlocked(std::string_view regionName) const { return _regionsState.GetOr(regionName); }
  /// Until the next `SetupRegions`.
  void UnlockRegion(const std::string& regionName) { _regionsState.Set(regionName, true); }
  void UnlockRegion(int regionIndex) { UnlockRegion("Region" + std::to_string(regionIndex)); }
  const std::vector<MapRegion_BuildInfo>* GetRegions() const;
  MapState* GetCurCityMapState();

  const MapBuildItemInfo* GetBuildItemInfo(std::string_view slotName, std::string_view itemName,
                                           std::string_view regionName) const;
  std::vector<MapBuildItemInfo> FindUpgradesWithLevel(int level, std::string_view slotName,
                                                      std::string_view regionName) const;
  /// A fresh slot gets its starting item.
  std::string GetCurrentUpgradeForSlot(const std::string& slotName, std::string_view regionName);
  bool IsEnoughPointsForUpgrade(std::string_view slotName, std::string_view itemName,
                                std::string_view regionName) const;
  /// `rebuild` goes back to an earlier choice, for free.
  bool TryBuyUpgrade(const std::string& slotName, const std::string& itemName, std::string_view regionName,
                     bool rebuild);
  std::shared_ptr<BundleWrapper> GetContentBundle(std::string_view cityName) const;
  void ApplyFinishLevel(const SubLevelId& subLevelId, bool win);

 private:
  const MapBuildSlotInfo* FindSlot(std::string_view slotName, std::string_view regionName) const;
  void OnMapStartLoading(const Map_StartLoading& e);

  OrderedMap<std::string, MapState> _mapStates;
  std::string _curCityName;
  OrderedMap<std::string, bool> _regionsState;
  OrderedMap<std::string, std::shared_ptr<BundleWrapper>> _contentBundles;
};
