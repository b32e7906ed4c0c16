#pragma once

#include <vector>

#include "base/enum.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/sprite.h"
#include "engine/scene/component.h"

class Button;

NAMED_ENUM(Animation_SimpleType, Unknown, Jump_0, Alfa_Rotat_0, Red_Blinking, Alfa_Blinking);

/// Makes its object jump, sway or blink.
class Animation_Simple final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void Play();
  void Stop();

  Animation_SimpleType Type{};
  float StartDelay = 0;
  float Duration = 0;
  bool Loop = false;
  float BetweenAnimDelay = 0;
  bool PlayOnEnable = false;

 private:
  void OnEnable() override;
  void OnDisable() override { Stop(); }
  void AppendJump();
  void AppendSway();
  void AppendBlink(float low, float high);

  Ref<Image> _image;
  TweenSequence _seq;
  std::optional<Vector3> _startPosition;
};

/// Makes the button of its object react to a tap.
class Animation_Tap_Button final : public Component {
 public:
  NAMED_MEMBER_ENUM(TypeAnimation, Shake, Scale, Click, RightPingPong);

  void Describe(Fields& f) override { f("Type", Type); }
  void PlayAnim() { Play(Type); }
  void PlayShakeAnim() { Play(TypeAnimation::Shake); }
  void PlayScaleAnim() { Play(TypeAnimation::Scale); }
  void PlayClickAnimation() { Play(TypeAnimation::Click); }
  void PlayRightPingPongAnimation() { Play(TypeAnimation::RightPingPong); }

  TypeAnimation Type{};

 private:
  void Play(TypeAnimation type);

  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;

  Vector3 _baseScale;
  Vector3 _basePosition;
};

/// A tab that bounces when it is chosen.
class Animation_Touch_Feedback final : public Component {
 public:
  void Describe(Fields& f) override;
  void OnTouch();
  void SetActiveSprite(bool active);

  Sprite ActiveSprite;
  Sprite InactiveSprite;

 private:
  void OnWake() override;

  Vector3 _baseScale{1, 1, 1};
  TweenSequence _seq;
};

/// Lets stars pulse and tilt, each out of step with the others.
class Animation_Stars final : public Component {
 public:
  void Describe(Fields& f) override;

  std::vector<Ref<Image>> StarImages;

 private:
  void OnStart() override;
  void OnUpdate() override;

  std::vector<float> _phases;
};

/// Fades the image of its object in and out for ever.
class Animation_Alfa final : public Component {
 public:
  void Describe(Fields& f) override;

  float Duration = 1;
  float MinAlfa = 0.4f;
  float MaxAlfa = 1;
  float RandomDelayTime = 1;

 private:
  void OnEnable() override;
  void OnDisable() override { _seq.Kill(); }

  TweenSequence _seq;
};

/// Lets a clip drive the alpha of a text.
class Animation_Text_Alfa final : public Component {
 public:
  void Describe(Fields& f) override { f("Alfa", Alfa); }

  float Alfa = 0;

 private:
  void OnStart() override { Apply(); }
  void OnUpdate() override;
  void Apply();

  float _applied = 0;
};

/// Blinks the canvas group of its object.
class Anim_Canvas_Group_Alpha : public Component {
 public:
  void Describe(Fields& f) override;
  virtual void StartAnim() { Blink().SetLoops(-1); }
  virtual void StopAnim();

  float Delay = 0;
  float Duration = 1;
  float Sleep = 0;
  float Hold = 0;

 protected:
  TweenSequence Blink();

 private:
  void OnEnable() override;
  void OnDisable() override { StopAnim(); }

  TweenSequence _seq;
  Tween _delay;
};

/// Blinks once, then switches its object off.
class Disable_Canvas_Group_Alpha_Anim_And final : public Anim_Canvas_Group_Alpha {
 public:
  void StartAnim() override;
};

/// Pops a widget in and out, and takes no taps meanwhile.
class Activate_Animated final : public Component {
 public:
  void Describe(Fields& f) override;
  /// The action runs whenever the pointer is released, anywhere.
  void Init(Action<> onMissTap) { _onMissTap = std::move(onMissTap); }
  void SetState(bool active, bool force);
  bool IsLocked() const { return _isLocked; }
  void Lock() { SetLocked(true); }
  void Unlock() { SetLocked(false); }

 private:
  void OnUpdate() override;
  void SetLocked(bool isLocked);
  void DoAppear();
  void DoDissapear();

  Ref<Button> _button;
  Action<> _onMissTap;
  TweenSequence _seq;
  bool _isLocked = false;
};
