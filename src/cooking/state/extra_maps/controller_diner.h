#pragma once

#include <string>

#include "cooking/state/core/controller_unbuilt.h"

/// The diner event.
class Controller_Diner final : public Controller_Unbuilt<Controller_Diner> {
 public:
  UNBUILT("diner");
  using Controller_Unbuilt::Controller_Unbuilt;

  static constexpr const char* DinerDefaultName = "Diner";

  int LevelsCount() const { return 0; }
  std::string DinerName() const { return DinerDefaultName; }
};
REGISTER_STATE_CONTROLLER(Controller_Diner);
