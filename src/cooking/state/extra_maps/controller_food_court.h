#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/model/level_id.h"

/// The food-court event.
class Controller_Food_Court final : public Controller_Unbuilt<Controller_Food_Court> {
 public:
  UNBUILT("food court");
  using Controller_Unbuilt::Controller_Unbuilt;

  LevelId CurLevelId() const { return {}; }
  LevelId GetNextLevelId(const LevelId&) const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Food_Court);
