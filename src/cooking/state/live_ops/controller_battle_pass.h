#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/scoring_event_types.h"

struct RewardInfo;

/// The cooking side's season pass.
class Controller_Battle_Pass final : public Controller_Unbuilt<Controller_Battle_Pass> {
 public:
  UNBUILT("battle pass");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsEventActive() const { return false; }
  bool IsLastPointReached() const { return false; }
  void AddProgress(int /*points*/) {}
  void LinearLevelsCombine(RewardInfo&, int /*tier*/, bool /*visualize*/) {}
  void CombineWith(RewardInfo&, BattlePass::ScoringEventType, int /*rewardIndex*/) {}
  std::string CurEventName() const { return {}; }
  /// The paid pass of the running event.
  void ApplyPremium() {}
};
REGISTER_STATE_CONTROLLER(Controller_Battle_Pass);
