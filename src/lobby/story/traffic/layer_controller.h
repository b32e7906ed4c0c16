#pragma once

#include <array>

class SceneObject;

/// The lobby map's render layers, by name, and the sort orders of what stands on them.
struct LayerController {
  static int ModelLayer();
  static int ObjectLayer();
  static int GroundLayer();
  static int MarkLayer();

  static constexpr int GroundSpriteOrder = -1;
  static constexpr int ShadowSpriteOrder = 0;
  static constexpr int ObjectSpriteOrder = 0;
  static constexpr int ObstaclesSpriteOrder = 0;
  static constexpr int ModelSpriteOrder = 0;

  static std::array<int, 2> GetLayersWithoutObstacle() { return {ObjectLayer(), GroundLayer()}; }
  /// Puts it and all below it, active or not, on the objects' layer; with `prechecking`, nothing when it is there.
  static void SetLayerRecursively(SceneObject& go, bool prechecking);
  static void SetModelLayerRecursively(SceneObject& go);
};
