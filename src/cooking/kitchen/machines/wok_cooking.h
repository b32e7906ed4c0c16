#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class FoodPlace;
class FoodPlacer;
class PlaceFry;
struct Kitchen_FoodPlace_PlaceFreed;
struct Kitchen_FoodPlace_SomethingPlaced;

/// A wok: a base food fries on one of its places, and ingredients join it on the others. An ingredient stays only
/// while it can still make a dish with what is there; a burnt base burns the lot, and a tap serves the dish.
class WokCooking final : public Component {
 public:
  using Names = std::vector<std::string>;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void ApplyDish();
  void TryAddIngredient();
  void TrashAllFoods();
  void RestartCooking();

  /// The types on the places in list order, then the auto-placed ones not yet among them.
  Names GetFoods() const;
  /// A repeated type never makes a dish.
  static bool DetectDish(const Names& foods);
  bool IsPlaceFry(const FoodPlace& place) const;
  bool TryCreateDish();
  void TryBurnFood(const Ref<FoodPlace>& place);
  /// The first placer whose food would complete a dish; none when one of theirs is already in.
  Ref<FoodPlacer> FindIngredientPlacer(const Names& foods) const;
  void TryActivateIngredientIndicators(const Names& foods);
  const Ref<FoodPlace>& FryPlace() const { return _placeFryPlace; }
  const std::string& RawFryFood() const { return _rawFryFood; }

  std::vector<Ref<FoodPlace>> FoodPlaces;
  Names FoodsAutoPlace;
  /// When not empty, only these restart the frying.
  Names FoodsRestartCooking;
  Ref<FoodPlace> DishPlace;
  std::vector<Ref<FoodPlace>> ResultPlaces;
  std::vector<Ref<FoodPlacer>> IngredientsPlacers;
  std::vector<Ref<SceneObject>> GlowForPlacers;
  Ref<SceneObject> PlusIngredientIndicator;
  /// May join while the base still fries, once enough foods are in.
  Names IngredientsForCookingProcess;
  int MinCountFoodsForAddIngeredient = 0;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

  void OnSomethingPlaced(const Kitchen_FoodPlace_SomethingPlaced& e);
  void OnPlaceFreed(const Kitchen_FoodPlace_PlaceFreed& e);
  bool Owns(const FoodPlace& place) const;

  Ref<PlaceFry> _placeFry;
  Ref<FoodPlace> _placeFryPlace;
  std::string _rawFryFood;
};
