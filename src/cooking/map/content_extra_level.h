#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "ids/level_type.h"

/// Shows the one of its holders that belongs to an event's kind of level.
class Content_Extra_Level final : public Component {
 public:
  void Describe(Fields& f) override;
  /// Exactly the holder of that kind shows; none for a kind without one.
  void SetupForLevel(LevelType type);
  void HideAll();

  std::vector<LevelType> Types;
  std::vector<Ref<SceneObject>> Holders;
};
