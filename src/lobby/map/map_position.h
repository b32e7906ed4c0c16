#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"

/// A named place on the lobby's map.
class MapPosition : public Component {
 public:
  /// Where it stands in the world.
  virtual Vector3 GetPos() const;
};

/// Where the camera looks at an area from.
class MapCameraPos final : public MapPosition {
 public:
  void Describe(Fields& f) override { f("index", index); }

  int index = 0;
};
