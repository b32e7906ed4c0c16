#pragma once

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/state/flow/scene_types.h"

/// The large food-truck event.
class Controller_Large_FT final : public Controller_Unbuilt<Controller_Large_FT> {
 public:
  UNBUILT("large food truck");
  using Controller_Unbuilt::Controller_Unbuilt;

  std::string LargeFoodTruckName() const { return "LargeFT"; }
  LoadingTypes LoadingType() const { return LoadingTypes::ExtraMap_LargeFT; }
};
REGISTER_STATE_CONTROLLER(Controller_Large_FT);
