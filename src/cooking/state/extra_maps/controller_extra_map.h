#pragma once

#include "cooking/state/extra_maps/controller_unbuilt_event_map.h"
#include "cooking/state/model/level_id.h"

/// The food-truck event.
class Controller_Extra_Map final : public Controller_Unbuilt_Event_Map<Controller_Extra_Map> {
 public:
  UNBUILT("food truck");
  using Controller_Unbuilt_Event_Map::Controller_Unbuilt_Event_Map;

  bool IsEventActive() const { return false; }
  bool NeedToEndLastEvent() const { return false; }
  LevelId CurLevelId() const { return {}; }
  bool IsLastEventCompleted() const { return false; }
  RewardInfo GetReward(const std::string& /*eventName*/) const { return {}; }
  int GetImmortality(const std::string& /*eventName*/) const { return 0; }
};
REGISTER_STATE_CONTROLLER(Controller_Extra_Map);
