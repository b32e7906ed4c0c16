#pragma once

#include "cooking/state/core/controller_unbuilt.h"

/// The friends who can be called to help in a lost level.
class Controller_Social_Boost final : public Controller_Unbuilt<Controller_Social_Boost> {
 public:
  UNBUILT("friend booster");
  using Controller_Unbuilt::Controller_Unbuilt;

  int Count() const { return 0; }
};
REGISTER_STATE_CONTROLLER(Controller_Social_Boost);
