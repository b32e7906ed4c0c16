#pragma once

#include "base/unbuilt.h"
#include "engine/scene/component.h"

struct RewardInfo;

/// Lays a reward out in slots.
class Setup_Event_Prize final : public Component {
 public:
  void TryInit(const RewardInfo&, int /*immortality*/) { UNBUILT("prize views"); }
};
