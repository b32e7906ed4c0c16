#pragma once

#include <string>

#include "cooking/state/core/controller_unbuilt.h"

/// The event in which a run of wins brings bonuses into the kitchen.
class Controller_Happy_Chef final : public Controller_Unbuilt<Controller_Happy_Chef> {
 public:
  UNBUILT("happy chef");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsEventActive() const { return false; }
  std::string GetBonusVisitorName() const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Happy_Chef);
