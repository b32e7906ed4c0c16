#pragma once

#include <climits>

#include "engine/scene/component.h"

class FoodPlace;
class Watcher_Cooking;
struct Kitchen_FoodPlace_PlaceFreed;

/// A cup under a pourer: idle, filling while the pourer pours into it, then full.
class Cup_Dependent_Anim final : public Component {
 public:
  static constexpr int NoWatcher = INT_MIN;

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void StartAnim(int watcherId);
  void StopAnim(int watcherId);
  void ResetState();
  /// The id of the cooking watcher beside it; `NoWatcher` without one.
  int GetIdWatcher();

  Ref<SceneObject> IdleObj;
  Ref<SceneObject> AnimObj;
  Ref<SceneObject> ResultObj;
  bool ResetIfFreePlaceFood = false;
  Ref<FoodPlace> Place;

 private:
  void OnWake() override { GetIdWatcher(); }
  void OnEnable() override;
  void OnDisable() override;
  void CheckPlace(const Kitchen_FoodPlace_PlaceFreed& e);
  void Show(bool idle, bool anim, bool result);

  Ref<Watcher_Cooking> _watcher;
};
