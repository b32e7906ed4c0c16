/*
 * Decides what comes of frying a food, putting two foods together or adding a food to a dish, and
 * what the outcome costs. Recipes are matched by their ingredients in any order, among the foods
 * and dishes of the current level's region. The Try and Combine methods return a new object, or
 * null when no recipe fits, and leave the foods and dishes passed in for the caller to deal with.
 * They need the level, city and prefab controllers to exist.
 */
#include "cooking/state/rules/controller_cooking.h"

#include <algorithm>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/utils/pool.h"
#include "framework/collections.h"

namespace {

using Names = Controller_Cooking::Names;

const Controller_Level& Level() { return *Controller_Level::Instance(); }
const Controller_Prefabs& Prefabs() { return *Controller_Prefabs::Instance(); }

std::string FindFoodMadeOf(const Names& parts) {
  const RegionInfo* region = Controller_City::Instance()->GetRegion(Level().CurRegionId());
  for (const auto& [name, food] : MemberOrEmpty(region, &RegionInfo::Foods)) {
    // The first match wins, so two foods of a region with the same ingredients cannot both be
    // reached.
    if (Controller_Cooking::CompareAliasFoods(food.Foods, parts)) return name;
  }
  return {};
}

Names With(Names names, std::string name) {
  names.push_back(std::move(name));
  return names;
}

/// A dish that refuses its contents goes back to the pool.
Ref<Dish> Fill(const Ref<Dish>& dish, const DishInfo* info, const Names& foods, const Names& additionOrder) {
  // A null dish passes straight through, so callers need not test what the pool gave them.
  if (!dish || dish->SetupDishInfo(info, foods, additionOrder)) return dish;
  Pool::Save(dish);
  return nullptr;
}

}  // namespace

REGISTER_STATE_CONTROLLER(Controller_Cooking);

std::string Controller_Cooking::FindFoodFryResult(std::string_view foodType) const {
  // Frying is a recipe with a single ingredient: the result is the food made of this one alone.
  return Level().FindCurFoodInfo(foodType) ? FindFoodMadeOf({std::string(foodType)}) : "";
}

std::string Controller_Cooking::FindFoodCombineResult(const std::string& placeFood, const std::string& dragFood) const {
  const FoodInfo* placed = Level().FindCurFoodInfo(placeFood);
  // The placed food is taken apart and the dragged one is not. If the placed food is made of A and
  // B, dragging C looks for A, B, C; a food without parts stands for itself. Swapping the two
  // arguments can therefore change the result.
  return placed ? FindFoodMadeOf(With(placed->Foods.empty() ? Names{placeFood} : placed->Foods, dragFood)) : "";
}

const DishInfo* Controller_Cooking::DetectDish(const Names& foods) const {
  return Controller_City::Instance()->DetectDish(Level().CurRegionId(), foods);
}

bool Controller_Cooking::CanCombine(const Names& foods, const DishLayerInfo* layerInfo) {
  // One food from the layer's ignore list is enough to refuse. Without a layer there is no list,
  // and everything may combine.
  return std::ranges::find_first_of(foods, MemberOrEmpty(layerInfo, &DishLayerInfo::IgnoreCondition)) == foods.end();
}

// Order is ignored but counts matter: A, A, B equals B, A, A but not A, B, B.
bool Controller_Cooking::CompareAliasFoods(const Names& a, const Names& b) { return std::ranges::is_permutation(a, b); }

PriceInfo Controller_Cooking::GetFoodPrice(std::string_view foodType, bool applyBoost) const {
  const FoodInfo* food = Level().FindCurFoodInfo(foodType);
  if (!food) return {};
  PriceInfo price =
      MemberOrEmpty(FindByIndex(food->Levels, Level().FindCurUpgradeLevel(foodType)), &FoodLayerInfo::Price);
  // Boosted before the components are added, because each of them gets its own boost in the
  // recursive call. Boosting the total would count them twice.
  if (applyBoost) price = Level().PriceBoosterDecorator(price);
  // A food worth 10 by itself, made of parts worth 3 and 2, costs 15. The recursion ends only if
  // no food contains itself, directly or through its parts.
  for (const std::string& component : food->Foods) price = price + GetFoodPrice(component, applyBoost);
  return price;
}

PriceInfo Controller_Cooking::GetDishPrice(const Dish& dish, bool applyBoost) const {
  PriceInfo price;
  for (const std::string& food : dish.Foods()) price = price + GetFoodPrice(food, applyBoost);
  return price;
}

Ref<Food> Controller_Cooking::TryFoodFry(const Ref<Food>& placeFood, const Ref<Machine_Food>& machine) const {
  const Ref<FoodFry> fry = placeFood ? placeFood->Fry() : nullptr;
  if (!fry || !machine) return nullptr;
  const std::string& result = fry->FryResult();
  const Ref<Food> sample = result.empty() ? nullptr : Prefabs().GetFoodByType(result, true);
  if (!sample) return nullptr;
  // The status of the coming result tells which stage this is, and so which of the machine's two
  // times applies.
  const bool burns = sample->Status == Food::Statuses::Overcook;
  // A frozen kitchen holds back burning but not cooking. Returning here also skips the process
  // update below.
  if (burns && Starter_Kitchen::Instance() && Starter_Kitchen::Instance()->IsFreezed()) return nullptr;
  const bool isDone = fry->FryProcessUpdate(burns ? machine->OvercookingTime() : machine->CookingTime());
  return isDone ? CreateFoodByType(result) : nullptr;
}

Ref<Food> Controller_Cooking::TryFoodCombine(const Ref<Food>& placeFood, const Ref<Food>& dragFood) const {
  const std::string result = placeFood && dragFood ? FindFoodCombineResult(placeFood->Type, dragFood->Type) : "";
  return result.empty() ? nullptr : CreateFoodByType(result);
}

Ref<Dish> Controller_Cooking::CombineWithFood(const Ref<Food>& placeFood, const Ref<Food>& dragFood) const {
  if (!placeFood || !dragFood) return nullptr;
  // The placed food goes first, since this list also serves as the order of addition.
  const Names foods{placeFood->Type, dragFood->Type};
  const DishInfo* info = DetectDish(foods);
  return info ? Fill(TryCreateDishByName(info->Name), info, foods, foods) : nullptr;
}

Ref<Dish> Controller_Cooking::CombineWithDish(const Ref<Dish>& placeDish, const Ref<Food>& dragFood) const {
  if (!placeDish || !dragFood) return nullptr;
  return TryAddToDish(*placeDish, With(placeDish->Foods(), dragFood->Type), dragFood->Type);
}

Ref<Dish> Controller_Cooking::TryFoodCombainInDish(const Ref<Dish>& dish, const Ref<Food>& food) const {
  if (!dish || !food) return nullptr;
  Names foods = dish->Foods();
  for (auto part = foods.begin(); part != foods.end(); ++part) {
    // Here the new food takes the placed role, so it is the one taken apart, and the part in the
    // dish is added to it.
    const std::string result = FindFoodCombineResult(food->Type, *part);
    if (result.empty()) continue;
    foods.erase(part);
    // The first part that combines decides. If no dish takes the result, the answer is null and
    // later parts are not tried.
    return TryAddToDish(*dish, With(std::move(foods), result), result);
  }
  return nullptr;
}

Ref<Dish> Controller_Cooking::TryAddToDish(const Dish& dish, const Names& foods, const std::string& added) const {
  const DishInfo* info = DetectDish(foods);
  // The contents must form a known dish, and the layer of the newly added food must accept them
  // all.
  if (!info || !CanCombine(foods, info->FindLayerInfo(added))) return nullptr;
  return Fill(TryCreateDishByName(info->Name), info, foods, With(dish.AdditionOrder(), added));
}

Ref<Food> Controller_Cooking::TryCreateFoodByType(std::string_view foodType) const {
  return Prefabs().GetFoodByType(foodType, false);
}

// For results that a recipe has promised: a missing food is an error here, where
// TryCreateFoodByType returns null.
Ref<Food> Controller_Cooking::CreateFoodByType(std::string_view foodType) const {
  if (Ref<Food> food = TryCreateFoodByType(foodType)) return food;
  throw ArgumentException("Controller_Cooking. Food type is wrong!(" + std::string(foodType) + ")");
}

Ref<Dish> Controller_Cooking::TryCreateDishByName(std::string_view dishName) const {
  return Prefabs().GetDishByName(dishName, false);
}

Ref<Dish> Controller_Cooking::InstantiateDummyDish(std::string_view name) const { return Prefabs().GetDummyDish(name); }

Ref<Dish> Controller_Cooking::TryCreateDishByAlias(std::string_view aliasName) const {
  const AliasInfo* alias = Level().FindCurAliasInfo(aliasName);
  const DishInfo* info = alias ? DetectDish(alias->Foods) : nullptr;
  if (!info) return nullptr;
  // A kitchen may keep a copy for each alias; else any dish of the record will do.
  Ref<Dish> dummy = InstantiateDummyDish(aliasName);
  if (!dummy) dummy = InstantiateDummyDish(info->Name);
  // The dish is filled with the alias's own foods, which also give the order of addition.
  return Fill(dummy, info, alias->Foods, alias->Foods);
}
