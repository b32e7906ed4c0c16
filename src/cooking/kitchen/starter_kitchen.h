#pragma once

#include <memory>

#include "base/geometry.h"
#include "base/unbuilt.h"
#include "cooking/state/config/level_target.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/model/level_stats.h"
#include "framework/time/time_delta.h"

class Dish;
class Food;
class FoodPlace;
class Handler_Audio;
class Machine_Food;
class Setup_Sprite;
class UI_Kitchen_Common;

/// Runs a kitchen level.
class Starter_Kitchen final : public Starter<Starter_Kitchen> {
 public:
  UNBUILT("kitchens");

  /// The first target: what the stage display and the lose window show.
  struct TargetState {
    int Goal = 0;
    int Value = 0;
    LevelTarget::Types Type = LevelTarget::Types::Tips;
  };

  SceneTypes GetSceneType() const override { return SceneTypes::Kitchen; }
  void SetupCommonUI(UI_Kitchen_Common& /*commonUI*/) {}

  // What the stage display and the windows read
  bool IsLevelFinished() const { return false; }
  int TipCount() const { return 0; }
  int MoneyCount() const { return 0; }
  int SellDishCount() const { return 0; }
  int DoneVisitorCount() const { return 0; }
  int LikesCount() const { return 0; }
  int ComboMoneyCount() const { return 0; }
  const std::shared_ptr<LevelStats>& CurStats() const { return CurLevelStats; }
  bool IsFreezed() const { return false; }
  bool IsCurSubLevelWithTimer() const { return false; }
  int RemainingTime() const { return 0; }
  int CountRemainingVisitors() const { return 0; }
  int CountBonusVisitors() const { return 0; }
  int GetTargetCount(const LevelTarget& target) const { return target.Count; }
  TargetState GetTargetState() const { return {}; }
  bool LimitFailed() { return false; }

  // The end
  void FinishLevel() {}
  void LeaveLevel(bool /*isConfirmed*/) {}
  void LoseExtraLevelByBoosterDecline(bool /*confirm*/) {}
  void RestartWindow_Lose_Use_Booster() {}
  void UseBoosterOnLose(BoosterName /*booster*/) {}
  void OpenWindow_Pause(bool /*manually*/) {}
  void StopAllSounds() {}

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
  int GrindReward = 0;
  float GrindTimer = 0;
  /// The best score of the level when play began.
  int ScoreOnStart = 0;
  TimeDelta CurLevelTimer;
  std::shared_ptr<LevelStats> CurLevelStats = std::make_shared<LevelStats>();
  Ref<Transform> TimerRoot;
  Ref<::Setup_Sprite> Setup_Sprite;
};
