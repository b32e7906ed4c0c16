/*
 * Drives one scale between 0 and 1 and lets each subclass apply it its own way.
 */
#include "lobby/board/view/in_out_effect.h"

#include "engine/particles/particle_system.h"
#include "engine/scene/scene_object.h"

namespace {

/// Scales its object.
class ScaleInOutEffect final : public InOutEffect {
  void ApplyScale(float scale) override { GetTransform().SetLocalScale(scale); }
};
REGISTER_COMPONENT(ScaleInOutEffect);

REGISTER_COMPONENT(UIParticleScaleInOutEffect);

}  // namespace

void UIParticleScaleInOutEffect::Describe(Fields& f) {
  InOutEffect::Describe(f);
  f("Scale", _fullScale);
}

void UIParticleScaleInOutEffect::ApplyScale(float scale) {
  if (const auto particles = GetComponent<ParticleSystem>()) particles->SetScale(scale * _fullScale);
}

void InOutEffect::Describe(Fields& f) {
  f("DurationIn", _durationIn);
  f("DurationOut", _durationOut);
}

void InOutEffect::OnEnable() {
  ApplyScale(_scale = 0);
  ScaleTo(1, _durationIn);
}

void InOutEffect::In() {
  // An object that was off restarts from 0 through OnEnable; one still shrinking turns back from
  // the scale it has reached, say 0.4.
  SetActive(true);
  ScaleTo(1, _durationIn);
}

void InOutEffect::Out() {
  // Nobody would see it shrink.
  if (!IsActiveInHierarchy()) return SetActive(false);
  ScaleTo(0, _durationOut);
  // Belongs to the tween ScaleTo has just made, so it must come after that call.
  _tween.OnComplete(this, [this] { SetActive(false); });
}

void InOutEffect::ScaleTo(float scale, float seconds) {
  _tween.Kill();
  _tween = Tween::Value(this, _scale, scale, seconds, [this](float value) { ApplyScale(_scale = value); });
}
