/*
 * Drives one wave and one running angle from the passing seconds and hands both to a PoseOffset,
 * which applies them to whatever rest pose the transform has; disabling takes them off again.
 */
#include "engine/animation/idle_motion.h"

#include <cmath>

#include "base/math.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"

REGISTER_COMPONENT(IdleMotion);

void IdleMotion::Describe(Fields& f) {
  Animated::Describe(f);
  f("Bob", _bob);
  f("Pulse", _pulse);
  f("Sway", _sway);
  f("Spin", _spin);
  f("Period", _period);
  f("Phase", _startPhase);
}

void IdleMotion::OnEnable() {
  Animated::OnEnable();
  _phase = _startPhase ? *_startPhase : Jitter::Range(0, 1);
}

void IdleMotion::OnDisable() {
  Animated::OnDisable();
  _offset.Undo(GetTransform());
}

void IdleMotion::Animate(float seconds) {
  // With a Period of 2, half a second adds 0.25 to the phase. A Period of 0 or less holds the wave
  // where it started.
  if (_period > 0) _phase = Math::Repeat(_phase + seconds / _period, 1);
  _spun = Math::Repeat(_spun + _spin * seconds, 360);
  const float wave = std::sin(2 * Math::Pi * _phase);
  if (_bob != Vector2()) _offset.Move(GetTransform(), _bob * wave);
  if (_pulse != Vector2()) _offset.Stretch(GetTransform(), Vector2(1, 1) + _pulse * wave);
  if (_sway != 0 || _spin != 0) _offset.Turn(GetTransform(), _spun + _sway * wave);
}
