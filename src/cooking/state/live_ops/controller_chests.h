#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/scoring_event_types.h"

struct RewardInfo;

/// Chests that open for the tickets that levels pay.
class Controller_Chests final : public Controller_Unbuilt<Controller_Chests> {
 public:
  UNBUILT("chests");
  using Controller_Unbuilt::Controller_Unbuilt;

  void LinearLevelsCombineWithDefaultTickets(RewardInfo&, int /*tier*/, bool /*visualize*/) {}
  void TryAddTickets(const RewardInfo&) {}
  /// The tickets that a source grants by default, added to its reward.
  void CombineWithDefaultTickets(RewardInfo&, Chests::ScoringEventType, int /*rewardIndex*/, bool /*isPreview*/) {}
};
REGISTER_STATE_CONTROLLER(Controller_Chests);
