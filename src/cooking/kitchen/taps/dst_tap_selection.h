#pragma once

#include "utils/cooking/holder_instances.h"

class Combine_Place;
class Dish;
class Food;
class FoodPlace;
class IFoodDst;
class Place_Cooking_Dish;
class Place_Dish_Dst;
class Place_Food_Dst;
class Visitor;

/// Something that a tapped item can go to: a dish, a place, a combine place, a dish station or a customer.
class Dst_Tap_Selection final : public Holder_Instances<Dst_Tap_Selection> {
 public:
  /// Without `ontoFreePlace`, it only adds the food to what lies here or hands it to a customer.
  bool TryToApply(const Ref<Food>& food, bool ontoFreePlace = true);
  bool TryToApply(const Ref<Dish>& dish);
  /// Higher is tried first: places by their priority, customers from 100 to 101, the least patient first.
  float ApplyPriority() const;
  static bool IsBlockedByMissTap(const Ref<FoodPlace>& place);

  const Ref<::Place_Food_Dst>& Place_Food_Dst() const { return _foodDstPlace; }
  const Ref<::Place_Dish_Dst>& Place_Dish_Dst() const { return _dishDstPlace; }
  const Ref<Visitor>& visitor() const { return _visitor; }
  const Ref<::FoodPlace>& FoodPlace() const { return _foodPlace; }

 private:
  void OnWake() override;

  Ref<Dish> _dish;
  Ref<Visitor> _visitor;
  Ref<::FoodPlace> _foodPlace;
  Ref<Combine_Place> _placeCombine;
  Ref<Place_Cooking_Dish> _cookingDishPlace;
  Ref<::Place_Food_Dst> _foodDstPlace;
  Ref<::Place_Dish_Dst> _dishDstPlace;
  IFoodDst* _foodDst = nullptr;
  Ref<Component> _foodDstComponent;
};
