#pragma once

#include "base/geometry.h"
#include "base/singleton.h"
#include "base/unbuilt.h"
#include "cooking/state/model/booster_name.h"

struct RewardInfo;

/// Keeps rewards until the collect window can show them.
class Helper_Collect {
 public:
  UNBUILT("collect flow");

  static Helper_Collect& Instance() { return Global<Helper_Collect>(); }
  void AddInGameSaleReward(const RewardInfo&, int /*immortality*/) {}
  void AddBoosterRewardFromWindow(BoosterName, Vector2 /*position*/) {}
  void AddLoginReward(const RewardInfo&, int /*immortality*/) {}
};
