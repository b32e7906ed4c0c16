#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/event_list.h"

class Dish;
class Food;
class FoodPlace;

/// Takes listed foods onto one place.
class Place_Food_Dst final : public Component {
 public:
  void Describe(Fields& f) override;
  bool TryApply(const Ref<Food>& food);

  std::vector<std::string> FoodType;
  Ref<FoodPlace> TgPlace;
};

/// Takes listed dishes onto one place.
class Place_Dish_Dst final : public Component {
 public:
  void Describe(Fields& f) override;
  bool TryApply(const Ref<Dish>& dish);

  std::vector<std::string> DishNames;
  Ref<FoodPlace> TgPlace;
};

/// A destination that takes a food before any other asks.
class IFoodDst {
 public:
  virtual ~IFoodDst() = default;
  virtual bool TryApply(const Ref<Food>& food) = 0;
};

/// Fills every free place of its own from one tapped food.
class Dispenser_Food_Dst final : public Component, public IFoodDst {
 public:
  void Describe(Fields& f) override;
  bool TryApply(const Ref<Food>& food) override;

  std::vector<std::string> FoodTypes;
  std::vector<Ref<FoodPlace>> FoodPlacesToDispense;
};

/// Puts a fixed dish on places when its scene event calls.
class CreateDish final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Create();

  std::vector<std::string> Foods;
  std::vector<Ref<FoodPlace>> Places;
};

/// Moves a finished dish on to the first free place of a list.
class MoveDishTo final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Move();

  Ref<FoodPlace> From;
  std::vector<Ref<FoodPlace>> To;

 private:
  void OnStart() override;
};

/// Puts food on places when a tutorial reaches one of its steps, once a level.
class Place_Tutorial_Food final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string TutorialName;
  int StepIndex = 0;
  std::string FoodType;
  std::vector<Ref<FoodPlace>> Places;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnTutorialChange(const struct Tutorial_Change& e);

  bool _done = false;
};

/// Calls its action when food of one type lands somewhere.
class FoodPlaceAction final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void InvokeAction() { Action(); }

  std::string FoodType;
  bool SearchInDish = false;
  bool DishOnly = false;
  bool CheckPlaces = false;
  std::vector<Ref<FoodPlace>> Places;
  bool DetectSomethingPlaced = true;
  bool DetectApplyToCombine = false;
  bool DetectApplyToDish = false;
  bool InvokeIfNullFoodType = false;
  EventList<> Action;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPlaced(const struct Kitchen_FoodPlace_SomethingPlaced& e);
  void OnApplyToCombine(const struct Kitchen_ApplyToCombine& e);
  void OnApplyToDish(const struct Kitchen_ApplyToDish& e);
  bool CheckFood(const Ref<Food>& food);
  bool CheckDish(const Ref<Dish>& dish);
};
