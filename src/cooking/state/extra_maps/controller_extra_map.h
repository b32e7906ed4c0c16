#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/level_id.h"

/// The food-truck event.
class Controller_Extra_Map final : public Controller_Unbuilt<Controller_Extra_Map> {
 public:
  UNBUILT("food truck");
  using Controller_Unbuilt::Controller_Unbuilt;

  bool IsEventActive() const { return false; }
  bool NeedToEndLastEvent() const { return false; }
  LevelId CurLevelId() const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Extra_Map);
