#pragma once

#include <string_view>

#include "cooking/state/core/controller_unbuilt.h"

class RegionId;
struct CityInfo;

/// The cities that only events visit.
class Controller_Extra_City final : public Controller_Unbuilt<Controller_Extra_City> {
 public:
  UNBUILT("live event maps");
  using Controller_Unbuilt::Controller_Unbuilt;

  const CityInfo* GetCityInfo(std::string_view /*cityName*/) const { return nullptr; }
  bool IsRegionExist(const RegionId&) const { return false; }
};
REGISTER_STATE_CONTROLLER(Controller_Extra_City);
