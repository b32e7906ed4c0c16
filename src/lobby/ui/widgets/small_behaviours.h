#pragma once

#include <string>
#include <string_view>

#include "base/geometry.h"
#include "engine/render/text.h"

// The small view behaviours that code calls; those that only templates use are in the .cpp file.

/// Finds places between two objects.
class RatePosBetweenObjView final : public Component {
 public:
  void Describe(Fields& f) override;
  float GetPosX(float rate) const { return At(rate).x; }
  float GetPosY(float rate) const { return At(rate).y; }

 private:
  Vector3 At(float rate) const;

  Ref<Transform> _goA;
  Ref<Transform> _goB;
};

/// Stretches art that was drawn for one screen size over the whole canvas.
class Scale_Adaptation final : public Component {
 public:
  void Describe(Fields& f) override;
  void Adaptive();

 private:
  void OnWake() override;

  Vector2 _standard{1920, 1080};
  Vector3 _originalScale{1, 1, 1};
  Ref<Transform> _parentRect;
};

/// A text that fades in whenever it is given new words.
class TransitionText final : public Text {
 public:
  void FadeTo(std::string_view text);

 private:
  void OnDisable() override;
};

/// Bobs a pointing hand, for good or for three seconds.
class GuideHandAnimation final : public Component {
 public:
  void Describe(Fields& f) override;
  /// 0 loops; 1 hides the hand after three seconds. It takes effect when the hand next appears.
  void SetAnimation(int index);

 private:
  void OnWake() override;
  void OnEnable() override;
  Task<> HideLater();

  Ref<Transform> _animRectTransform;
  std::string _animationType;
  Vector2 _originalPos;
};
