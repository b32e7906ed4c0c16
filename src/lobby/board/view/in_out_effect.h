#pragma once

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// A mark that grows from nothing when it is switched on, and shrinks away before it is switched off.
class InOutEffect : public Component {
 public:
  void Describe(Fields& f) override;

  void In();
  void Out();
  void Show(bool isShown) { isShown ? In() : Out(); }

 private:
  /// From 0 to 1.
  virtual void ApplyScale(float scale) = 0;

  void OnEnable() override;
  void OnDisable() override { _tween.Kill(); }
  void ScaleTo(float scale, float seconds);

  float _durationIn = 0.2f;
  float _durationOut = 0.2f;
  float _scale = 0;
  Tween _tween;
};

/// Grows and shrinks the particles of its object, up to `Scale`: a particle effect's size is its own, not its
/// transform's.
class UIParticleScaleInOutEffect final : public InOutEffect {
 public:
  void Describe(Fields& f) override;

 private:
  void ApplyScale(float scale) override;

  float _fullScale = 1;
};
