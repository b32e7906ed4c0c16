#pragma once

#include <memory>

#include "base/geometry.h"
#include "base/unbuilt.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/model/level_stats.h"
#include "framework/time/time_delta.h"

class Dish;
class Food;
class FoodPlace;
class Handler_Audio;
class Machine_Food;
class Setup_Sprite;

/// Runs a kitchen level.
class Starter_Kitchen final : public Starter<Starter_Kitchen> {
 public:
  UNBUILT("kitchens");

  SceneTypes GetSceneType() const override { return SceneTypes::Kitchen; }
  void LeaveLevel(bool /*isConfirmed*/) {}
  bool IsFreezed() const { return false; }

  // What the kitchen's stations ask of the running level
  /// Play has begun: the intro is over.
  bool LevelStarted = false;
  /// Before the start and after a loss nothing cooks.
  bool IsLevelBlocked() const { return false; }
  void RegisterMachine(Machine_Food& /*machine*/) {}
  /// Counts an overcook, which the not-overcook limit watches.
  void OnOvercookFood(const Ref<Food>& /*food*/, Vector3 /*position*/) {}
  /// Counts a use of the trash.
  void TrashFood(const Ref<Food>& /*food*/, Vector3 /*point*/) {}
  void TrashDish(const Ref<Dish>& /*dish*/, Vector3 /*point*/) {}
  /// Only the freeze can be used during play.
  bool TryUseBooster(BoosterName /*booster*/) { return false; }
  /// A tap that nobody took, for the perfect-serving limit.
  void OnMissTap(const Ref<Food>& /*food*/) {}
  void OnMissTap(const Ref<Dish>& /*dish*/) {}
  bool IsMissTapOnPlace(const Ref<FoodPlace>& /*place*/) const { return false; }
  Ref<Handler_Audio> audioHandler;

  // The gold that the level pays, and the shares of combos and tips in it.
  int RewardMoney = 0;
  int RewardComboMoney = 0;
  int RewardTipsMoney = 0;
  TimeDelta CurLevelTimer;
  std::shared_ptr<LevelStats> CurLevelStats = std::make_shared<LevelStats>();
  Ref<Transform> TimerRoot;
  Ref<::Setup_Sprite> Setup_Sprite;
};
