#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"

/// An upright box in space, for asking what lies where. It ignores rotation, and the pointer ignores it.
class BoxCollider3D final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The enabled colliders within `radius` of a point.
  static std::vector<Ref<BoxCollider3D>> Near(Vector3 point, float radius);
  /// The enabled colliders that a line touches.
  static std::vector<Ref<BoxCollider3D>> Along(Vector3 from, Vector3 to);

  // In the world.
  Vector3 Min() const { return WorldCenter() - HalfSize(); }
  Vector3 Max() const { return WorldCenter() + HalfSize(); }
  Vector3 WorldCenter() const;
  /// The point itself if it is inside.
  Vector3 ClosestPoint(Vector3 point) const;

  Vector3 Center;
  Vector3 Size{1, 1, 1};

 private:
  Vector3 HalfSize() const;
  bool Touches(Vector3 from, Vector3 to) const;
};
