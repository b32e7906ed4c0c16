#pragma once

#include "base/unbuilt.h"
#include "cooking/state/model/region_id.h"
#include "cooking/state/model/reward_info.h"

/// Pays what a completed region has earned.
class Controller_Complete_Reward {
 public:
  UNBUILT("region rewards");

  void Init(const RegionId&) {}
  void CompleteAllRewards() {}
  RewardInfo GetCurRewardRegion() const { return {}; }
  int GetDialogue() const { return 0; }
};
