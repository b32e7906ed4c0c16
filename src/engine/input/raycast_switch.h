#pragma once

#include "engine/input/hit_test.h"
#include "engine/scene/component.h"

/// While off, no picture of its object or below it catches the pointer: what only stands in for a thing, such as a
/// food drawn in an order, must not take the taps meant for what lies behind. Colliders have their own switch.
class RaycastSwitch final : public Component, public IRaycastFilter {
 public:
  void Describe(Fields& f) override { f("On", _on); }

  bool IsOn() const { return _on; }
  void SetOn(bool on) { _on = on; }
  bool IsRaycastLocationValid(Vector2, const Ref<Camera>&) override { return _on; }

 private:
  bool _on = true;
};
