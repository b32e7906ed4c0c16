#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "utils/cooking/holder_instances.h"

class Canvas;
class Drawable;
class Combine_Place;
class Dish;
class Dst_Tap_Selection;
class Food;
class FoodPlacer;
class Presenter_Simple_Dish;
class Presenter_Simple_Food;
class Src_Tap_Selection;

/// A spot of the kitchen that holds one food or one dish at most: a counter, a plate, a slot of a fryer. What it
/// does besides holding comes from the components beside it.
class FoodPlace final : public Holder_Instances<FoodPlace> {
 public:
  void Describe(Fields& f) override;

  const Ref<::Food>& Food() const { return _food; }
  const Ref<::Dish>& Dish() const { return _dish; }
  bool IsFree() const { return !_food && !_dish; }
  bool IsBusy() const { return !IsFree(); }
  bool IsHide() const { return _isHide; }
  void SetHide(bool hide);
  Ref<::Combine_Place> Combine_Place() const;
  Ref<Src_Tap_Selection> SrcTap() const;
  Ref<Dst_Tap_Selection> DstTap() const;

  /// What stood here goes back to the pool first.
  void PlaceFood(const Ref<::Food>& food);
  /// Throws for a type that the pool does not hold.
  void PlaceFood(std::string_view foodType);
  void PlaceDish(const Ref<::Dish>& dish);
  void FreePlace(bool returnToPool = true);
  /// Takes a tapped dish as the dish that this place accepts.
  bool ApplyDish(const Ref<::Dish>& dish);

  bool HideOnPlace = false;
  /// Higher is tried first as a destination.
  int PlacePriority = 0;
  Ref<SceneObject> OnEmpty;
  Ref<SceneObject> Replacer;
  /// The name of the dishes that `ApplyDish` takes. A dish never moves between two places of one filter.
  std::string DishFilter;
  std::vector<std::string> DishFilters;
  bool CloneDish = false;
  bool IgnoreFilter = false;
  bool IsFoodOnly = false;
  Ref<FoodPlacer> Placer;
  /// Prepared pictures that stand in for what the place holds.
  std::vector<Ref<Presenter_Simple_Food>> Replacers;
  std::vector<Ref<Presenter_Simple_Dish>> DishReplacers;

 private:
  void OnWake() override;
  void OnStart() override;

  bool TakeDish(const Ref<::Dish>& dish);
  void ShowReplacers(const std::string& type, ::Dish* dish);
  void RefreshFreedReplacers(const std::string& type);

  Ref<::Food> _food;
  Ref<::Dish> _dish;
  bool _isHide = false;
  Ref<Drawable> _picture;
};

/// Places that fill and empty together.
class Group_Food_Place : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Only this many places of the list count.
  virtual int PlacesAmount() const { return static_cast<int>(Places.size()); }
  int FreePlaceCount() const;
  bool IsAllFree() const;
  bool IsAnyFree() const;
  void PlaceFood(std::string_view foodType);
  /// Returns how many were placed.
  int PlaceFood(std::string_view foodType, int count);
  bool HasFoodPlace(const FoodPlace& place) const;
  bool HasFood(std::string_view type) const;
  void FreeAll();
  void FreePlace(int count);

  bool PlaceAll = true;
  std::vector<Ref<FoodPlace>> Places;
};

/// A group with as many places as an upgrade of the player gives.
class Group_Food_Place_Levelled final : public Group_Food_Place {
 public:
  void Describe(Fields& f) override;
  int PlacesAmount() const override { return std::min(_placesCount, static_cast<int>(Places.size())); }

  std::string UpgradeType;

 private:
  void OnStart() override;

  int _currentLevel = 0;
  int _placesCount = 0;
};
