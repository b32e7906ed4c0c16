#pragma once

#include <optional>

#include "base/geometry.h"
#include "engine/scene/component.h"

class CanvasGroup;

/// A slide is named after the side that it comes from.
NAMED_ENUM(MotionKind, None, Fade, Pop, Rise, SlideTop, SlideBottom, SlideLeft, SlideRight);

/// How one piece of a view comes and goes: the backdrop fades, the panel pops, the buttons follow a moment later.
class ViewMotion final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Notes where the piece rests, and tells how many seconds it takes.
  float Begin(bool showing);
  void Pose(float seconds);
  /// Puts the piece back at rest.
  void End();

 private:
  struct Rest {
    Vector2 Position;
    Vector3 Scale;
    float Alpha;
  };

  Vector2 OffScreenShift() const;

  MotionKind _kind = MotionKind::Pop;
  std::optional<MotionKind> _hideKind;
  float _seconds = 0.3f;
  float _hideSeconds = 0.15f;
  /// Only when showing.
  float _delay = 0;

  std::optional<Rest> _rest;
  Ref<CanvasGroup> _group;
  MotionKind _playing = MotionKind::None;
  Vector2 _shift;
  bool _showing = true;
};
