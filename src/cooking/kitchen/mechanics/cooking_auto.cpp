/*
 * Picks kitchen places for the foods and dishes in demand, then fills them without cooking. Names
 * come from the orders, FindUniquePlacesForFoods matches them against two maps of places built
 * afresh on each call, one by food type and one by dish name, and CreateFoodsAndDishes fills the
 * places it is handed. The maps are used up as places are taken, while the result map remembers
 * which places are gone. Names are looked up in the level's current region, so the level and city
 * controllers must exist.
 */
#include "cooking/kitchen/mechanics/cooking_auto.h"

#include <algorithm>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/placers/machine_placers.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/config/visitor_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "engine/scene/scene_object.h"

namespace Cooking_Auto {

namespace {

const AliasInfo* FindAlias(const std::string& name) {
  return Controller_City::Instance()->GetAlias(Controller_Level::Instance()->CurRegionId(), name);
}

const FoodInfo* FindFood(const std::string& name) {
  return Controller_City::Instance()->GetFood(Controller_Level::Instance()->CurRegionId(), name);
}

// Passes a missing alias on as a missing dish, so a name that is no alias needs no test of its
// own.
const DishInfo* DishOf(const AliasInfo* alias) {
  return alias ? Controller_Cooking::Instance()->DetectDish(alias->Foods) : nullptr;
}

// Treats an unknown key and a used-up stack alike; both occur, since taking a place leaves the key
// behind and FindFoodPlaces adds a key even for a placer without places.
const PlaceStack* NonEmpty(const PlaceMap& map, const std::string& key) {
  const PlaceStack* stack = map.Find(key);
  return stack && !stack->empty() ? stack : nullptr;
}

/// Takes the top of the stack for `name`, unless an earlier name holds it already; then it blocks the stack.
void TakeTop(PlaceMap& map, const std::string& key, const std::string& name,
             OrderedMap<Ref<FoodPlace>, std::string>& result) {
  // The caller must have checked the stack with NonEmpty: a missing key would give a null pointer
  // here, and an empty stack has no back.
  PlaceStack& stack = *map.Find(key);
  if (result.Contains(stack.back())) return;
  result.Add(stack.back(), name);
  stack.pop_back();
}

}  // namespace

std::vector<std::string> GetAvailableAliasesAndFoods() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen) return {};
  // A valid generator answers alone, and the current orders are then not read.
  if (kitchen->LevelInfoGenerator().IsValid()) return kitchen->LevelInfoGenerator().GetAvailableAliasesAndFoods();
  std::vector<std::string> names;
  for (const OrderInfo& order : kitchen->CurOrders()) names.insert(names.end(), order.Foods.begin(), order.Foods.end());
  return names;
}

std::vector<Ref<FoodPlacer>> FindFoodPlacers() {
  std::vector<Ref<FoodPlacer>> placers;
  const Controller_Level& level = *Controller_Level::Instance();
  for (const Ref<Machine_Food>& machine : FindComponents<Machine_Food>()) {
    if (level.IsCurKitLocked(machine->KitType)) continue;
    // Inactive children count too, so a placer that is switched off under a found machine is still
    // listed.
    const std::vector<Ref<FoodPlacer>> found = machine->GetComponentsInChildren<FoodPlacer>(Inactive::Include);
    placers.insert(placers.end(), found.begin(), found.end());
  }
  return placers;
}

PlaceMap FindFoodPlaces() {
  PlaceMap map;
  for (const Ref<FoodPlacer>& placer : FindFoodPlacers()) {
    if (!placer->GetComponent<Placer_Cooking>() && !placer->AutoPlace) continue;
    // Placers of the same food share one stack. If one adds A and B and the next adds C, the
    // places are taken in the order C, B, A.
    PlaceStack& stack = map[placer->FoodType];
    for (const Ref<FoodPlace>& place : placer->Places) {
      if (place) stack.push_back(place);
    }
  }
  return map;
}

PlaceMap FindFoodPlacesWithFilters() {
  PlaceMap map;
  for (const Ref<FoodPlace>& place : FoodPlace::Instances()) {
    if (!place) continue;
    // The single filter counts only when the list is empty. A place with three filters lands in
    // three stacks, so taking it from one leaves it in the others; TakeTop's look into the result
    // keeps it from being given twice.
    if (!place->DishFilter.empty() && place->DishFilters.empty()) map[place->DishFilter].push_back(place);
    for (const std::string& filter : place->DishFilters) map[filter].push_back(place);
  }
  return map;
}

OrderedMap<Ref<FoodPlace>, std::string> FindUniquePlacesForAvailableFoods(int limit) {
  return FindUniquePlacesForFoods(GetAvailableAliasesAndFoods(), limit);
}

OrderedMap<Ref<FoodPlace>, std::string> FindUniquePlacesForFoods(const std::vector<std::string>& names, int limit) {
  OrderedMap<Ref<FoodPlace>, std::string> result;
  if (names.empty()) return result;
  PlaceMap byFood = FindFoodPlaces(), byDish = FindFoodPlacesWithFilters();
  // Each name uses up one place of its stack. With places A and B for one food and that name given
  // three times, the first gets B, the second A, and the third finds the stack empty and is left
  // out.
  for (const std::string& name : names) {
    // A name that is both an alias and a food may take a place for each.
    if (const DishInfo* dish = DishOf(FindAlias(name))) {
      if (NonEmpty(byDish, dish->Name)) {
        TakeTop(byDish, dish->Name, name, result);
      } else if (!dish->Layers.empty() && NonEmpty(byFood, dish->Layers.front()->Food)) {
        TakeTop(byFood, dish->Layers.front()->Food, name, result);
      }
    }
    if (const FoodInfo* food = FindFood(name)) {
      if (NonEmpty(byFood, food->Name)) {
        TakeTop(byFood, food->Name, name, result);
      } else if (food->Foods.size() == 1 && NonEmpty(byFood, food->Foods.front())) {
        TakeTop(byFood, food->Foods.front(), name, result);
      }
    }
    if (limit != -1 && static_cast<int>(result.size()) >= limit) break;
  }
  return result;
}

std::vector<Ref<FoodPlace>> CreateFoodsAndDishes(const OrderedMap<Ref<FoodPlace>, std::string>& places) {
  std::vector<Ref<FoodPlace>> filled;
  for (const auto& [place, name] : places) {
    // The alias wins over a food of the same name. An alias whose dish is not found makes nothing,
    // and its place is missing from the returned list.
    const AliasInfo* alias = FindAlias(name);
    const bool made = alias ? CreateDish(DishOf(alias), alias, place) : CreateFood(name, place);
    if (made) filled.push_back(place);
  }
  return filled;
}

bool CreateDish(const DishInfo* dishInfo, const AliasInfo* alias, const Ref<FoodPlace>& place) {
  if (!dishInfo || !alias || !place) return false;
  const Ref<Dish> dish = Controller_Cooking::Instance()->TryCreateDishByName(dishInfo->Name);
  if (!dish) return false;
  if (!dish->SetupDishInfo(dishInfo, alias->Foods, alias->Foods)) return false;
  // Freed only once the dish is made and set up, so a failure above leaves the place with what it
  // held.
  place->FreePlace();
  place->PlaceDish(dish);
  return true;
}

bool CreateFood(const std::string& foodName, const Ref<FoodPlace>& place) {
  if (foodName.empty() || !place) return false;
  place->FreePlace();
  place->PlaceFood(foodName);
  return true;
}

}  // namespace Cooking_Auto
