#pragma once

#include <string>

#include "base/unbuilt.h"
#include "engine/scene/component.h"

/// A player's picture and name.
class UserView final : public Component {
 public:
  void SetState(bool /*active*/, const std::string& /*userId*/) { UNBUILT("social windows"); }
};
