#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"

/// Pins an interface element to `Anchor`, or, on a screen wider than `BorderAspectRatio`, stands it where
/// `PosAnchor` stands (centred without one), so that it does not drift off to an edge far from what it belongs to.
class Object_Change_Sticking final : public Component {
 public:
  void Describe(Fields& f) override;

  void Setup();

  Vector2 Anchor{1, 1};
  float BorderAspectRatio = 1.7f;
  Ref<Transform> PosAnchor;

 private:
  void OnEnable() override { Setup(); }
};
