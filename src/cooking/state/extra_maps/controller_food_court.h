#pragma once

#include "cooking/state/extra_maps/controller_unbuilt_event_map.h"
#include "cooking/state/model/level_id.h"

/// The food-court event.
class Controller_Food_Court final : public Controller_Unbuilt_Event_Map<Controller_Food_Court> {
 public:
  UNBUILT("food court");
  using Controller_Unbuilt_Event_Map::Controller_Unbuilt_Event_Map;

  LevelId CurLevelId() const { return {}; }
  LevelId GetNextLevelId(const LevelId&) const { return {}; }
  float RelativeProgress() const { return 0; }
  int MaxProgress() const { return 0; }
  RegionId GetCurRegion(int /*regionIndex*/) const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Food_Court);
