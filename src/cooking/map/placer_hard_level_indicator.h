#pragma once

#include "base/geometry.h"
#include "cooking/delivery/loader_content.h"
#include "engine/scene/component.h"

/// Puts the hard-level mark on every open level node whose next tier is a hard one.
class Placer_Hard_Level_Indicator final : public Component {
 public:
  static constexpr const char* BundleName = "hard_level_mark";
  static constexpr const char* AssetName = "HardLevelMark";

  void Describe(Fields& f) override;
  /// Fetches the mark through the bundle loader the first time; a node that has one keeps it.
  void SetupIndicator();

 private:
  void Place();

  Vector3 _offset{50, 50, 0};
  Vector3 _recommendationOffset{0, 50, 0};
  Ref<Map::UI::Loader_Content<SceneObject>> _hardIndicator;
};
