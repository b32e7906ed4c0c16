#pragma once

#include "cooking/state/core/controller_unbuilt.h"

struct RewardInfo;

/// Chests that open for the tickets that levels pay.
class Controller_Chests final : public Controller_Unbuilt<Controller_Chests> {
 public:
  UNBUILT("chests");
  using Controller_Unbuilt::Controller_Unbuilt;

  void LinearLevelsCombineWithDefaultTickets(RewardInfo&, int /*tier*/, bool /*visualize*/) {}
  void TryAddTickets(const RewardInfo&) {}
};
REGISTER_STATE_CONTROLLER(Controller_Chests);
