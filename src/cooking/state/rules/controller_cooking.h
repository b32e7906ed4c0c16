#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cooking/state/core/controller_state.h"
#include "ids/price_info.h"

class Dish;
class Food;
class Machine_Food;
struct DishInfo;
struct DishLayerInfo;

/// The recipes of the running level's region: what fries and combines into what, and what it sells for. A food with
/// one component is fried from it; one with more is combined from them. What cannot be made comes back empty.
class Controller_Cooking final : public Controller_State<Controller_Cooking> {
 public:
  using Controller_State::Controller_State;
  using Names = std::vector<std::string>;

  // By name
  std::string FindFoodFryResult(std::string_view foodType) const;
  std::string FindFoodCombineResult(const std::string& placeFood, const std::string& dragFood) const;
  const DishInfo* DetectDish(const Names& foods) const;
  static bool CanCombine(const Names& foods, const DishLayerInfo* layerInfo);
  /// The same names as often, in any order.
  static bool CompareAliasFoods(const Names& a, const Names& b);
  /// Its own price and those of its components.
  PriceInfo GetFoodPrice(std::string_view foodType, bool applyBoost) const;
  PriceInfo GetDishPrice(const Dish& dish, bool applyBoost) const;

  // With the kitchen's objects, which come from its pool
  /// Fries for one frame, and gives the result once it is done.
  Ref<Food> TryFoodFry(const Ref<Food>& placeFood, const Ref<Machine_Food>& machine) const;
  Ref<Food> TryFoodCombine(const Ref<Food>& placeFood, const Ref<Food>& dragFood) const;
  Ref<Dish> CombineWithFood(const Ref<Food>& placeFood, const Ref<Food>& dragFood) const;
  Ref<Dish> CombineWithDish(const Ref<Dish>& placeDish, const Ref<Food>& dragFood) const;
  /// Combines the food with one that is in the dish.
  Ref<Dish> TryFoodCombainInDish(const Ref<Dish>& dish, const Ref<Food>& food) const;
  Ref<Food> TryCreateFoodByType(std::string_view foodType) const;
  /// Throws when the pool has none.
  Ref<Food> CreateFoodByType(std::string_view foodType) const;
  Ref<Dish> TryCreateDishByName(std::string_view dishName) const;
  Ref<Dish> InstantiateDummyDish(std::string_view name) const;
  Ref<Dish> TryCreateDishByAlias(std::string_view aliasName) const;

 private:
  Ref<Dish> TryAddToDish(const Dish& dish, const Names& foods, const std::string& added) const;
};
