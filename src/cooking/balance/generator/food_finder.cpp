/*
 * Collects what can be ordered in a level: the foods whose kits are open, and the aliases whose
 * foods are all unlocked. Init fills the unlocked foods first, since FindDishes tests the aliases
 * against them, and then joins both results into the list that random picks draw from.
 */
#include "cooking/balance/generator/food_finder.h"

#include <algorithm>

#include "cooking/map/handlers/handler_level.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_upgrades.h"
#include "cooking/state/config/event_city_info.h"
#include "utils/cooking/rand_utils.h"

void FoodFinder::Init(const RegionInfo* region, const LevelId& levelId) {
  Clear();
  if (!region) return;

  // Many foods share a kit, and its lock walks the campaign.
  OrderedSet<std::string> openKits, lockedKits{""};
  for (const auto& [name, food] : region->Foods) {
    if (!openKits.Contains(food.Kit) && !lockedKits.Contains(food.Kit)) {
      // Each kit is asked about once, and the answer is kept in one of the two sets for the foods
      // that follow.
      const bool isLocked = Controller_Upgrades::Instance()->IsKitLocked(region->Id, food.Kit, levelId.LevelType());
      (isLocked ? lockedKits : openKits).Add(food.Kit);
    }
    if (!openKits.Contains(food.Kit)) continue;
    _unlockedFoods.Add(name);
    if (food.InOrder) _availableFoods.push_back(name);
  }
  FindDishes(*region, levelId);

  _orderable = _availableFoods;
  for (const auto& [dish, aliases] : _availableDishes)
    _orderable.insert(_orderable.end(), aliases.begin(), aliases.end());
}

void FoodFinder::FindDishes(const RegionInfo& region, const LevelId& levelId) {
  const EventLevelInfo* event = levelId.IsExtraContentLevel() ? Handler_Level::GetExtraLevelInfo(levelId) : nullptr;
  const bool isRestricted = event && !event->Aliases.empty();
  for (const auto& [name, alias] : region.Aliases) {
    if (!std::ranges::all_of(alias.Foods, [&](const std::string& food) { return _unlockedFoods.Contains(food); }))
      continue;
    const DishInfo* dish = Controller_City::Instance()->DetectDish(region.Id, alias.Foods);
    if (!dish) continue;
    // The dish is entered before its alias is tested against the event, so a dish can be listed
    // with no aliases. Such a dish adds nothing to _orderable.
    std::vector<std::string>& aliases = _availableDishes[dish->Name];
    if (!isRestricted || std::ranges::count(event->Aliases, name) > 0) aliases.push_back(name);
  }
}

int FoodFinder::GetAliasCount(const std::string& alias) const {
  for (const auto& [dish, aliases] : _availableDishes) {
    // Every alias of a dish gets the same answer, the number of aliases left after the locks and
    // the event's limits.
    if (std::ranges::count(aliases, alias) > 0) return static_cast<int>(aliases.size());
  }
  return 0;
}

std::string FoodFinder::GetRandomFood() const { return RandUtils::GetRandomItem(_orderable); }
