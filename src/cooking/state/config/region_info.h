#pragma once

#include <optional>
#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/config/grind_info.h"
#include "cooking/state/config/level_info.h"
#include "cooking/state/config/machine_info.h"
#include "cooking/state/config/upgrade_info.h"
#include "cooking/state/config/visitor_info.h"
#include "ids/reward_info.h"

/// A billboard that blocks the map's road.
struct BillboardInfo {
  /// The index, within the city, of the level where it stands.
  int CityLevelIdx = 0;

  void Describe(Fields& f);
};

/// One restaurant: its levels and all that its kitchen holds.
struct RegionInfo {
  /// From its place in the city.
  RegionId Id;
  std::optional<VisitorsRegionInfo> VisitorTypes;
  std::vector<LevelInfo> Levels;
  std::optional<GrindLevelInfo> GrindLevel;
  std::vector<BillboardInfo> Billboards;
  /// For winning a tier, by its index.
  std::vector<PriceInfo> Rewards;
  /// The share of fun dishes in generated orders.
  float FunDishes = 0;
  RewardInfo CompleteReward;
  /// The story dialogue that completing the region starts; 0 for none.
  int CompleteDialogue = 0;

  OrderedMap<std::string, KitInfo> Kits;
  OrderedMap<std::string, UpgradeInfo> Upgrades;
  OrderedMap<std::string, MachineInfo> Machines;
  OrderedMap<std::string, FoodInfo> Foods;
  OrderedMap<std::string, DishInfo> Dishes;
  OrderedMap<std::string, AliasInfo> Aliases;

  /// Gold for a like and for a dish under fixed prices; a negative value takes that of the definitions.
  int LikeCost = -1, DishCost = -1;
  float ComboRewardMultiplier = 1;
  /// Gold for one spoon when an upgrade is paid in spoons; 0 takes the common rate.
  int SpoonsExchangeRate = 0;
  /// Bounds for the auto-balance; -1 for none.
  int MinPlusGoal = -1, MaxPlusGoal = -1;
  int MinTipsLevel = -1, MaxTipsLevel = -1;

  /// Also tells everything inside its id, name and city.
  void SetRegionId(const RegionId& id);
  void Describe(Fields& f);
};
