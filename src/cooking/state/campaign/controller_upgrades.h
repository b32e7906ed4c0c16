#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/core/controller_state.h"
#include "ids/level_id.h"
#include "ids/price_info.h"

class Setup_Upgrades;
struct SubUpgradeInfo;

/// The level of every machine and food, what is locked, recommended and affordable, and the visit to the upgrade
/// screen. An item at level L has bought L steps.
class Controller_Upgrades final : public Controller_State<Controller_Upgrades> {
 public:
  using Controller_State::Controller_State;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;

  // Levels and prices
  /// Event levels come with their own upgrade levels, whatever the player has bought.
  int GetUpgradeLevel(const RegionId& regionId, std::string_view name, LevelType levelType = LevelType::Normal) const;
  int GetMaxUpgradeLevel(const RegionId& regionId, std::string_view name) const;
  /// The next step; null when there is none.
  const SubUpgradeInfo* GetUpgradeRecommendedInfo(const RegionId& regionId, std::string_view name) const;
  PriceInfo GetUpgradePrice(const RegionId& regionId, std::string_view name) const;
  bool IsCanUpgrade(const RegionId& regionId, std::string_view name) const;
  /// `statPriceLower` is the part of the gold that the statistics leave out.
  bool TryUpgrade(const RegionId& regionId, const std::string& name, int statPriceLower = 0,
                  bool isChildUpgrade = false);
  void FreeUpgradeForTutorial(const RegionId& regionId, const std::string& name);
  bool IsFullUpgraded(const RegionId& regionId) const;
  int GetUpgradedItemsCount(const RegionId& regionId) const;
  int GetUpgradesCount(const RegionId& regionId) const;
  int GetMaxUpgradesCount(const RegionId& regionId) const;
  bool IsHasAnyUpgrade(const RegionId& regionId) const { return GetUpgradedItemsCount(regionId) > 0; }
  /// What the foods of the whole city add to the gold for a like or a dish.
  int GetLikeDishPlus(const LevelId& levelId) const;

  // Locks
  LevelId GetKitMinimumLevel(const RegionId& regionId, std::string_view kitName) const;
  bool IsKitLocked(const RegionId& regionId, std::string_view kitName, LevelType levelType = LevelType::Normal) const;
  bool IsKitLocked(const LevelId& levelId, std::string_view kitName) const {
    return IsKitLocked(levelId.RegionId(), kitName, levelId.LevelType());
  }

  // Recommendations
  bool IsUpgradeRecommended(const RegionId& regionId, const LevelId& levelId, std::string_view name) const;
  /// For the level of the visit.
  bool IsUpgradeRecommended(const RegionId& regionId, std::string_view name) const;
  bool HasAllRecommendedUpgrades(const LevelId& levelId) const { return GetRecommendedUpgrades(levelId).empty(); }
  /// The longest overdue first.
  std::vector<std::string> GetRecommendedUpgrades(const LevelId& levelId) const;
  std::vector<int> GetAllUpgradeRecommendedLevels(const RegionId& regionId, std::string_view name) const;

  // Whether an item's arrival has been shown in the kitchen, and its unlocking in the upgrade screen
  void UpgradeAppeared(const RegionId& regionId, const std::string& name, bool isExtraRegion = false);
  bool IsUpgradeAppeared(const RegionId& regionId, std::string_view name, bool isExtraRegion = false) const;
  void UpgradeUnlockAppeared(const RegionId& regionId, const std::string& name);
  bool IsUpgradeUnlockAppeared(const RegionId& regionId, std::string_view name) const;

  // The visit
  bool IsUpgradesActive() const { return _curLevelId.IsExists(); }
  const LevelId& CurUpgradesLevelId() const { return _curLevelId; }
  const RegionId& CurUpgradesRegionId() const { return _curLevelId.RegionId(); }
  const Ref<Setup_Upgrades>& CurUpgradesSetup() const { return _upgradesSetup; }
  bool LoadSetup_UpgradesComplete() const { return _upgradesSetup && _setupRegionId == CurUpgradesRegionId(); }
  void StartUpgrades(const LevelId& levelId);
  void StartUpgrades(const RegionId& regionId);
  /// For the lobby's store, which needs no scene change.
  void StartUpgrades(const RegionId& regionId, bool isJump);
  void GoToMap();
  void GoToMap(std::string cityName);
  /// Ends the visit where the player is.
  void ReturnStore();
  void GoToStartUp();

  // Cheats
  void DebugSetUpgrade(const RegionId& regionId, const std::string& name, int level);
  bool CanUpgradeAny(const RegionId& regionId) const;
  bool IsUpgradeAny(const RegionId& regionId) const { return IsHasAnyUpgrade(regionId); }
  void UpgradeAll(const RegionId& regionId);
  void ResetUpgrades(const std::string& cityName);
  void ResetUpgradesRegion(const RegionId& regionId);

 private:
  struct State_Region {
    OrderedMap<std::string, int> Upgrades;
    OrderedMap<std::string, bool> UpgradesAppeared;
    OrderedMap<std::string, bool> UpgradesUnlockAppeared;

    void Load(XmlNode node);
    void Save(XmlNode node) const;
  };

  /// Null for a region that is neither known nor an event's.
  State_Region* FindRegion(const RegionId& regionId, bool isExtraRegion = false) const;
  void SetUpgradeLevel(const RegionId& regionId, const std::string& name, int level);
  bool IsNextStepFasterOrBigger(const RegionId& regionId, std::string_view name) const;
  void StartUpgrades(const LevelId& levelId, bool ignoreLevelTarget, bool isJump);
  void LoadSetup();

  /// By the text of the region's id; made on demand.
  mutable OrderedMap<std::string, State_Region> _regions;
  LevelId _curLevelId;
  /// The visit is for a region, so every item that is due is recommended, whether or not it helps with the level.
  bool _ignoreLevelTarget = false;
  Ref<Setup_Upgrades> _upgradesSetup;
  RegionId _setupRegionId;
};
