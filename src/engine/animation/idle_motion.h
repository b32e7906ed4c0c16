#pragma once

#include <optional>

#include "engine/animation/animated.h"
#include "engine/animation/pose_offset.h"

/// Keeps an object gently alive: `<IdleMotion Bob="0 8" Sway="3"/>`. Disabled, it leaves the object at rest.
class IdleMotion final : public Animated {
 public:
  void Describe(Fields& f) override;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Animate(float seconds) override;

  Vector2 _bob;
  Vector2 _pulse;
  float _sway = 0;
  float _spin = 0;
  float _period = 2;
  std::optional<float> _startPhase;  // By chance when unset, so that neighbours do not move in step.
  float _phase = 0;
  float _spun = 0;
  PoseOffset _offset;
};
