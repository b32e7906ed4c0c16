#pragma once

#include "engine/input/hit_test.h"
#include "engine/scene/component.h"

class Collider2D;

/// Lets its object be touched only inside the shape of its own collider, so that a round or crooked thing on the map
/// does not take the taps that land on the corners of its picture.
class Filter_Collider_Raycast final : public Component, public IRaycastFilter {
 public:
  bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) override;

 private:
  void OnStart() override;

  Ref<Collider2D> _collider;
};
