#pragma once

#include "cooking/state/extra_maps/controller_unbuilt_event_map.h"
#include "cooking/state/flow/scene_types.h"

/// The large food-truck event.
class Controller_Large_FT final : public Controller_Unbuilt_Event_Map<Controller_Large_FT> {
 public:
  UNBUILT("large food truck");
  using Controller_Unbuilt_Event_Map::Controller_Unbuilt_Event_Map;

  std::string LargeFoodTruckName() const { return "LargeFT"; }
  LoadingTypes LoadingType() const { return LoadingTypes::ExtraMap_LargeFT; }
  static constexpr const char* LargeFoodTruckDefaultName = "LargeFT";
  RewardInfo GetRewardAllStep(const std::string& /*eventName*/) const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Large_FT);
