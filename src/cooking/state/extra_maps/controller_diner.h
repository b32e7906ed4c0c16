#pragma once

#include <string>

#include "cooking/state/extra_maps/controller_unbuilt_event_map.h"

/// The diner event.
class Controller_Diner final : public Controller_Unbuilt_Event_Map<Controller_Diner> {
 public:
  UNBUILT("diner");
  using Controller_Unbuilt_Event_Map::Controller_Unbuilt_Event_Map;

  static constexpr const char* DinerDefaultName = "Diner";

  int LevelsCount() const { return 0; }
  std::string DinerName() const { return DinerDefaultName; }
};
REGISTER_STATE_CONTROLLER(Controller_Diner);
