#pragma once

#include "cooking/state/model/level_type.h"
#include "engine/scene/component.h"

/// The part of an event's kitchen backdrop that follows the event's own content.
class Content_Extra_Level final : public Component {
 public:
  void SetupForLevel(LevelType type);
};
