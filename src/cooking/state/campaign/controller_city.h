#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/city_config.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/campaign.h"

/// The content of the campaign: finds the record behind an id, and knows what comes next. For what it does not know, a
/// lookup answers null, false or an empty list. Records last as long as the controller, even when newer ones arrive.
class Controller_City final : public Controller_State<Controller_City>, public ICampaign {
 public:
  using Controller_State::Controller_State;

  void Init() override { ReloadConfigs(); }
  void Load(XmlNode node) override;
  void PostLoad() override { ReloadConfigs(); }
  void Save(XmlNode node) override;
  void TryRefreshConfig() override { ReloadConfigs(); }

  // Cities
  const CityInfo* FirstCity() const { return GetCityByIndex(0); }
  const RegionInfo* FirstRegion() const;
  const LevelInfo* FirstLevel() const;
  SubLevelId FirstSubLevelId() const;
  const CityInfo* GetCityByName(std::string_view cityName) const override;
  const CityInfo* GetCityByIndex(int cityIndex) const override;
  bool HasCity(std::string_view cityName) const { return GetCityByName(cityName); }
  /// -1 for a city that is not loaded.
  int GetCityIndex(std::string_view cityName) const;
  const CityInfo* GetNextCity(std::string_view cityName) const { return GetNeighbour(cityName, 1); }
  const CityInfo* GetPrevCity(std::string_view cityName) const { return GetNeighbour(cityName, -1); }
  /// It has something to play, unlike the placeholder after the last city.
  bool IsCityValid(std::string_view cityName) const;
  const CityInfo* GetLastValidCity() const;
  bool IsMainContentCity(std::string_view cityName) const { return _cities.Contains(cityName); }
  bool IsExtraContentCity(std::string_view cityName) const;
  bool IsDinerCity(std::string_view cityName) const;
  std::vector<const CityInfo*> GetCities() const;
  /// Those before the first that is not valid.
  std::vector<const CityInfo*> GetPlayableCities() const;
  /// Whether its postcard has been shown.
  bool IsCityAppeared(std::string_view cityName) const { return _appeared.GetOr(cityName); }
  void ApplyCityAppear(const std::string& cityName);

  // Regions and levels
  const std::vector<RegionInfo>& GetCityRegions(std::string_view cityName) const;
  const RegionInfo* GetRegion(const RegionId& regionId) const;
  bool HasRegion(const RegionId& regionId) const { return GetRegion(regionId); }
  const RegionInfo* GetNextRegion(const RegionId& regionId, bool allowNextCity) const;
  const LevelInfo* GetLevel(const LevelId& levelId) const override;
  bool HasLevel(const LevelId& levelId) const { return GetLevel(levelId); }
  bool IsLevelExists(const LevelId& levelId) const override;
  const LevelInfo* GetNextLevel(const LevelId& levelId, bool allowNextRegion, bool allowNextCity) const;
  const LevelInfo* GetLastLevelInCity(std::string_view cityName) const;
  const LevelInfo* GetLastLevelInRegion(const RegionId& regionId) const;
  const LevelInfo* GetLastValidLevel() const;
  /// In the order of play.
  std::vector<LevelId> GetCityLevelIds(std::string_view cityName) const;
  /// The first level whose key is still to be won.
  LevelId GetRecommendationLevelIdByCityName(std::string_view cityName) const;
  /// Of the levels that the map offers, the nearest at or after the furthest one; else that one.
  LevelId GetCenteringLevelId(const std::vector<LevelId>& accessibleLevels) const;

  // Sub-levels
  const SubLevelInfo* GetSubLevel(const SubLevelId& id) const;
  bool HasSubLevel(const SubLevelId& id) const { return GetSubLevel(id); }
  bool IsSubLevelDifficult(const SubLevelId& id) const;
  bool IsSubLevelHasRecommendation(const SubLevelId& id) const;
  /// The hard, easy or default one, by the player's losses.
  const SubLevelBalanceInfo* GetSubLevelBalanceInfo(const SubLevelId& id) const;
  const SubLevelAutoBalanceInfo* GetSubLevelAutoBalanceInfo(const SubLevelId& id) const;
  bool IsSubLevelHasTimer(const SubLevelId& id) const;
  /// The id as the record has it.
  SubLevelId GetSubLevelId(const SubLevelId& id) const;
  const std::vector<LevelTarget>& GetSubLevelTargets(const SubLevelId& id) const;
  const std::vector<LevelLimit>& GetSubLevelLimits(const SubLevelId& id) const;
  int GetSubLevelFailsAmount(const SubLevelId& id) const;
  PriceInfo GetSubLevelReward(const SubLevelId& id) const;
  /// Not won yet, and neither a replay nor a grind level: the plays that pay extras.
  bool IsFirstPlay(const SubLevelId& id) const;
  bool CanRewardChestTickets(const SubLevelId& id) const;
  bool CanRewardBattlePassPoints(const SubLevelId& id) const;

  // What a region's kitchen holds
  const KitInfo* GetKit(const RegionId& regionId, std::string_view name) const;
  const UpgradeInfo* GetUpgrade(const RegionId& regionId, std::string_view name) const;
  const MachineInfo* GetMachine(const RegionId& regionId, std::string_view name) const;
  const FoodInfo* GetFood(const RegionId& regionId, std::string_view name) const;
  const DishInfo* GetDish(const RegionId& regionId, std::string_view name) const;
  const AliasInfo* GetAlias(const RegionId& regionId, std::string_view name) const;
  const OrderedMap<std::string, UpgradeInfo>& GetRegionUpgrades(const RegionId& regionId) const;
  const SubMachineInfo* FindSubMachineInfo(const RegionId& regionId, std::string_view machineName, int level) const;
  /// A food without levels borrows those of its first component that has some.
  const FoodLayerInfo* FindFoodLayerInfo(const RegionId& regionId, std::string_view foodName, int level) const;
  const DishInfo* DetectDish(const RegionId& regionId, std::string_view aliasName) const;
  /// The first dish that these foods are, or are on the way to.
  const DishInfo* DetectDish(const RegionId& regionId, const std::vector<std::string>& foods) const;

  std::vector<BillboardInfo> GetAllCityBillboards(std::string_view cityName) const;
  /// The index counts through the whole city.
  const BillboardInfo* GetBillboard(std::string_view cityName, int index) const;

  /// One line for each sub-level of the first cities, for whoever reads the analytics.
  std::string CityInfoMap() const;

 private:
  void ReloadConfigs();
  const CityInfo* GetNeighbour(std::string_view cityName, int offset) const;

  /// In campaign order.
  OrderedMap<std::string, std::shared_ptr<CityConfig>> _cities;
  std::vector<const CityInfo*> _orderedCities;
  std::vector<std::shared_ptr<CityConfig>> _everLoaded;
  OrderedMap<std::string, bool> _appeared;
  mutable std::optional<SubLevelId> _failsAmountOf;
  mutable int _cachedFailsAmount = -1;
};
