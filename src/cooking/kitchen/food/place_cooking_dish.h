#pragma once

#include <string>
#include <vector>

#include "cooking/kitchen/machines/cooking.h"

class Dish;
class Food;
class FoodPlace;
struct Booster_StateChange;

/// A station where the foods of a dish cook side by side while the assembled dish stands on a place of its own.
/// Serving the dish clears the cook places.
class Place_Cooking_Dish final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;

  /// Builds the dish from what lies on the cook places.
  Ref<Dish> CreateDish();
  /// Spreads a tapped dish's foods over the cook places.
  bool ApplyDish(const Ref<Dish>& dish);
  /// Takes a dish that a combine made, keeping the cooking of foods that come back.
  bool ApplyCombineResult(const Ref<Dish>& dish);
  void SaveFoods();
  void FreeCookingPlaces() { SaveFoods(); }
  void FreeAllPlaces();
  bool HasFoodPlace(const FoodPlace& place) const;
  bool IsNoDish() const;
  bool IsCookingPlacesBusy() const;
  bool IsCookingPlacesFree() const { return !IsCookingPlacesBusy(); }
  /// The first food on a cook place that has burnt.
  Ref<Food> BurntFood() const;
  void OnFoodChangedState(CookingStage stage) override;

  std::string InputDish;
  std::vector<std::string> InputDishes;
  std::string FoodType;
  std::vector<Ref<FoodPlace>> CookPlaces;
  Ref<FoodPlace> DishPlace;
  bool DependentStates = false;
  std::vector<Ref<FoodPlace>> IgnoredInputPlaces;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnBoosterStateChange(const Booster_StateChange&) { CheckDescription(); }
  bool CheckDescription() const;
  bool CollectFoods();
  void AdvanceFoods(int status);

  Ref<Dish> _currentDish;
  std::vector<std::string> _foods;
};
