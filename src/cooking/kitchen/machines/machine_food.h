#pragma once

#include "base/unbuilt.h"
#include "engine/scene/component.h"
#include "framework/time/time_delta.h"

/// A station of the kitchen that makes food.
class Machine_Food final : public Component {
 public:
  UNBUILT("kitchens");

  TimeDelta CookingTime() const { return {}; }
  TimeDelta OvercookingTime() const { return {}; }
};
