#pragma once

#include <string>

#include "base/object.h"
#include "ids/cooking_stage.h"

class Dish;
class Food;
class FoodPlace;
class FoodPlacer;

/// A tapped food was combined into the dish on the tapped destination.
struct Kitchen_ApplyToDish {
  Ref<::Food> Food;
};

/// A tapped food was combined on the destination's own combine place.
struct Kitchen_ApplyToCombine {
  Ref<::Food> Food;
};

/// A destination place accepted a tapped food or dish; exactly one of the two is set.
struct Kitchen_ApplyToDstPlace {
  Ref<::Food> Food;
  Ref<::Dish> Dish;
};

/// A free food place took a tapped dish.
struct Kitchen_ApplyToPlace {
  Ref<::Dish> Dish;  ///< The source dish, not the fresh one on the place.
};

/// A tap took the source's item away: applied, handed to a placer, removed or trashed.
struct Kitchen_FoodReplace {};

/// A tapped food went into the trash.
struct Kitchen_SomethingTrashed {
  Ref<::Food> Food;
  Ref<::Dish> Dish;
  Ref<::FoodPlace> FoodPlace;  ///< Empty when the tapped object is not a food place.
};

/// A food or a dish was put on a food place; exactly one of the two is set.
struct Kitchen_FoodPlace_SomethingPlaced {
  Ref<::Food> Food;
  Ref<::Dish> Dish;
  Ref<::FoodPlace> FoodPlace;
};

/// A food place let go of its food or its dish, which may already be back in the pool.
struct Kitchen_FoodPlace_PlaceFreed {
  Ref<::FoodPlace> FoodPlace;
  Ref<::Food> Food;
  Ref<::Dish> Dish;
};

/// A food that may be trashed while still good was put on a food place.
struct Kitchen_CanTrashFood {
  std::string FoodType;
};

/// A dish that may be trashed while still good was put on a food place.
struct Kitchen_CanTrashDish {
  std::string DishAlias;  ///< Empty when no alias of the level matches the dish.
};

/// A placer put one or more portions of a food onto places.
struct Kitchen_PlaceFood {
  Ref<FoodPlacer> Placer;  ///< Empty for a move between places.
  std::string Food;
  int Count = 0;
};

/// A cooking process started, stopped or burnt its food.
struct Kitchen_FoodStateChanged {
  ::CookingStage CookingStage{};
};

/// A food burnt.
struct Kitchen_Overcook {
  std::string FoodType;
};

/// The second-chance booster cleared the burnt food that had lost the level.
struct Kitchen_SecondChanceOvercook {};

/// A cooking machine started in the kitchen.
struct Kitchen_MachinePlace {
  std::string MachineType;
};
