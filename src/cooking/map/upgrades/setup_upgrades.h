#pragma once

#include "base/unbuilt.h"
#include "engine/scene/component.h"

/// How a region's upgrades look on the upgrade screens.
class Setup_Upgrades final : public Component {
 public:
  UNBUILT("upgrade screens");
};
