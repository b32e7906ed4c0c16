#pragma once

#include "cooking/kitchen/machines/cooking.h"

class Food;
class FoodPlace;
class Machine_Food;
class Timer_Cooking;

/// Makes a place of a machine cook: each frame its food fries with the machine's times, and is swapped for its
/// ready and later its burnt result.
class PlaceFry final : public ICooking {
 public:
  float NormalizedCookingTime() const override;
  int FoodUpgradeLevel() const override;

  /// A burnt result may not take the food's place while the level holds it back.
  static bool CanCooking(const Food& result);
  float GetTargetTime() const;
  CookingStage CurrentCookingStage() const { return _stage; }
  void SetCurrentCookingStage(CookingStage stage);
  const Ref<FoodPlace>& Place() const { return _place; }
  const Ref<Machine_Food>& Machine() const { return _machine; }

 private:
  void OnStart() override;
  void OnUpdate() override;
  void RecomputeStage();

  Ref<FoodPlace> _place;
  Ref<Machine_Food> _machine;
  CookingStage _stage = CookingStage::Off;
};

/// Marks where a cooking timer stands; once the level runs, it puts one there and gives it its source.
class Place_Cooking_Timer final : public Component {
 public:
  void Describe(Fields& f) override;
  void ResetCooking(const Ref<ICooking>& cooking);
  const Ref<Timer_Cooking>& Timer() const { return _timer; }

  bool ReverseFill = false;
  bool IgnoreChefHelping = false;
  Ref<ICooking> Cooking;
  /// Sizes the dial for places that stand closer together than the kitchen's dials are wide.
  float DialScale = 1;

 private:
  void OnUpdate() override;

  Ref<Timer_Cooking> _timer;
};
