#pragma once

#include <vector>

#include "engine/render/sprite.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

/// Steps the image of its object through sprites, for ever.
class Slideshow_Image : public Component {
 public:
  void Describe(Fields& f) override;
  virtual void StartAnim() { ShowSteps().SetLoops(-1); }
  /// A start already on its way still comes.
  void StopAnim() { _seq.Kill(); }

  float StepTime = 0;
  std::vector<Sprite> Steps;

 protected:
  TweenSequence ShowSteps();
  void StartAfter(float seconds);

 private:
  void OnEnable() override { StartAnim(); }
  void OnDisable() override { StopAnim(); }

  TweenSequence _seq;
};

/// The same, with pauses of chance before each round.
class Animation_Randomize_Slideshow final : public Slideshow_Image {
 public:
  void Describe(Fields& f) override;
  void StartAnim() override;

  float StartDelayRange = 5;
  float MinRepeatDelay = 0;
  float MaxRepeatDelay = 0;

 private:
  void OnEnable() override;
};

/// Shows one of several objects at a time, for ever.
class Slideshow_Object final : public Component {
 public:
  void Describe(Fields& f) override;
  void StartAnim();
  void StopAnim() { _seq.Kill(); }
  void SelectObject(const Ref<SceneObject>& selected) const;

  float MaxStartDelay = 0;
  float StepTime = 0;
  float TimeVariation = 0;
  std::vector<Ref<SceneObject>> Steps;

 private:
  void OnEnable() override { StartAnim(); }
  void OnDisable() override { StopAnim(); }

  TweenSequence _seq;
};
