#pragma once

#include <memory>

#include "base/unbuilt.h"
#include "cooking/state/core/starter_common.h"
#include "cooking/state/model/level_stats.h"
#include "framework/time/time_delta.h"

class Setup_Sprite;

/// Runs a kitchen level.
class Starter_Kitchen final : public Starter<Starter_Kitchen> {
 public:
  UNBUILT("kitchens");

  SceneTypes GetSceneType() const override { return SceneTypes::Kitchen; }
  void LeaveLevel(bool /*isConfirmed*/) {}
  bool IsFreezed() const { return false; }

  // The gold that the level pays, and the shares of combos and tips in it.
  int RewardMoney = 0;
  int RewardComboMoney = 0;
  int RewardTipsMoney = 0;
  TimeDelta CurLevelTimer;
  std::shared_ptr<LevelStats> CurLevelStats = std::make_shared<LevelStats>();
  Ref<Transform> TimerRoot;
  Ref<::Setup_Sprite> Setup_Sprite;
};
