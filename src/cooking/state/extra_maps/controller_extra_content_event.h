#pragma once

#include <string_view>

#include "cooking/state/core/controller_unbuilt.h"

struct CityBalanceInfo;

/// The renovation event.
class Controller_Extra_Content_Event final : public Controller_Unbuilt<Controller_Extra_Content_Event> {
 public:
  UNBUILT("extra content event");
  using Controller_Unbuilt::Controller_Unbuilt;

  const CityBalanceInfo* FindCityBalanceInfo(std::string_view /*city*/) const { return nullptr; }
};
REGISTER_STATE_CONTROLLER(Controller_Extra_Content_Event);
