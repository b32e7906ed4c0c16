#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "ids/cooking_stage.h"

/// Hears what a cooking source does to its food: timers, dish stations, views.
class Listener_I_Cooking : public Component {
 public:
  virtual void OnCookingUpdate(float /*time*/, float /*targetTime*/) {}
  virtual void OnFoodChangedState(CookingStage /*stage*/) {}
};

/// Something that cooks food and tells its listeners how far it has got.
class ICooking : public Component {
 public:
  /// Content may list listeners that do not enter themselves, such as a jug that counts what its machine makes.
  void Describe(Fields& f) override;
  /// From 0 to 1.
  virtual float NormalizedCookingTime() const = 0;
  virtual int FoodUpgradeLevel() const = 0;

  void AddListener(Listener_I_Cooking& listener);
  void RemoveListener(Listener_I_Cooking& listener);
  const std::vector<Ref<Listener_I_Cooking>>& CokingListeners() const { return _listeners; }

  /// Tells every listener, in the order they came.
  void OnCookingUpdate(float time, float targetTime);
  /// Tells every listener, then the whole kitchen.
  void OnFoodStateChanged(CookingStage stage);

 private:
  std::vector<Ref<Listener_I_Cooking>> _listeners;
};
