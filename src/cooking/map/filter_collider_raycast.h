#pragma once

#include "engine/input/hit_test.h"
#include "engine/scene/component.h"

class Collider2D;

/// Lets its object be touched only inside the shape of its own collider, so that a round or crooked thing on the map
/// does not take the taps that land on the corners of its picture.
class Filter_Collider_Raycast final : public Component, public IRaycastFilter {
 public:
  void Describe(Fields& f) override { f("OverrideDepth", OverrideDepth); }
  bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) override;
  int DepthOverride() const override { return OverrideDepth; }

  /// Unless 0, the depth in its canvas at which a touch finds the object, in place of where it is drawn: a dish
  /// drawn under its tray still takes the tap.
  int OverrideDepth = 0;

 private:
  void OnStart() override;

  Ref<Collider2D> _collider;
};
