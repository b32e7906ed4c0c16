#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "ids/level_type.h"

/// Shows the one of its holders that belongs to an event's kind of level.
class Content_Extra_Level final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetupForLevel(LevelType type);

  std::vector<LevelType> Types;
  std::vector<Ref<SceneObject>> Holders;
};
