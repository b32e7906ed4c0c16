#pragma once

#include "engine/render/drawable.h"

/// A drawable that fills its object's rectangle, and that the pointer can land on.
class Graphic : public Drawable {
 public:
  void Describe(Fields& f) override;
  Rect LocalBounds() override;

  /// What layout should give it, if it can.
  virtual float PreferredWidth() { return 0; }
  /// For the width that the rectangle has now.
  virtual float PreferredHeight() { return 0; }

  bool IsRaycastTarget() const { return _raycastTarget; }
  void SetRaycastTarget(bool target) { _raycastTarget = target; }
  /// The rectangle that catches the pointer, in local space: its own, grown by the `HitPadding` field.
  Rect HitRect();

  /// Multiplies the colour without changing it, for passing states such as pressed or hidden.
  const Color& StateTint() const { return _stateTint; }
  void SetStateTint(const Color& tint) { _stateTint = tint; }

 protected:
  explicit Graphic(bool raycastTarget = true) : _raycastTarget(raycastTarget) {}

 private:
  bool _raycastTarget;
  float _hitPadding = 0;
  Color _stateTint{1, 1, 1, 1};
};

/// Shows nothing but catches the pointer.
class HitArea final : public Graphic {
 public:
  void Draw(Painter&) override {}
};
