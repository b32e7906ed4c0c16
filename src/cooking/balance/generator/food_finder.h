#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "ids/sub_level_id.h"

class LevelId;
struct RegionInfo;

/// What the player can serve in one level, by the kits that are open.
class FoodFinder {
 public:
  /// Finds nothing without a region.
  void Init(const RegionInfo* region, const LevelId& levelId);
  void Clear() { *this = {}; }

  const OrderedSet<std::string>& UnlockedFoods() const { return _unlockedFoods; }
  /// Those that are ordered on their own.
  const std::vector<std::string>& Foods() const { return _availableFoods; }
  /// The aliases of each dish.
  const OrderedMap<std::string, std::vector<std::string>>& Dishes() const { return _availableDishes; }
  /// All that an order of the sub-level may name: the foods, then the aliases. Nothing for the empty sub-level.
  std::vector<std::string> GetAvailableFoods(const SubLevelId& subLevelId) const {
    return subLevelId == SubLevelId::Empty() ? std::vector<std::string>() : _orderable;
  }

  /// How many aliases its dish has; 0 for anything else.
  int GetAliasCount(const std::string& alias) const;
  /// Empty when there is nothing to order.
  std::string GetRandomFood() const;

 private:
  void FindDishes(const RegionInfo& region, const LevelId& levelId);

  OrderedSet<std::string> _unlockedFoods;
  std::vector<std::string> _availableFoods;
  OrderedMap<std::string, std::vector<std::string>> _availableDishes;
  std::vector<std::string> _orderable;
};
