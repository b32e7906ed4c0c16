/*
 * Animates small interface elements: jumps, blinks, taps, twinkling stars and widgets that pop in
 * and out. Most components build a sequence from remembered or configured values, while the stars
 * and the text alpha are computed anew in each update. Where a sequence is kept in a field, a
 * restart ends the old one first, so that the two do not pull at the same property.
 * Activate_Animated also holds a lock from the start of its motion to the last callback.
 */
#include "cooking/ui/animation/small_animations.h"

#include <cmath>
#include <numbers>

#include "base/exception.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/jitter.h"
#include "engine/ui/button.h"

using Helper_Tween::ReplaceSequence;
using Helper_Tween::ResetSequence;

REGISTER_COMPONENT(Animation_Simple);
REGISTER_COMPONENT(Animation_Tap_Button);
REGISTER_COMPONENT(Animation_Touch_Feedback);
REGISTER_COMPONENT(Animation_Stars);
REGISTER_COMPONENT(Animation_Alfa);
REGISTER_COMPONENT(Animation_Text_Alfa);
REGISTER_COMPONENT(Anim_Canvas_Group_Alpha);
REGISTER_COMPONENT(Disable_Canvas_Group_Alpha_Anim_And);
REGISTER_COMPONENT(Activate_Animated);

void Animation_Simple::Describe(Fields& f) {
  f("Type", Type);
  f("StartDelay", StartDelay);
  f("Duration", Duration);
  f("Loop", Loop);
  f("BetweenAnimDelay", BetweenAnimDelay);
  f("PlayOnEnable", PlayOnEnable);
  f("Image", _image);
}

void Animation_Simple::DescribeOperations(Operations& op) {
  op("Play", &Animation_Simple::Play);
  op("Stop", &Animation_Simple::Stop);
}

void Animation_Simple::OnEnable() {
  if (PlayOnEnable) Play();
}

void Animation_Simple::Play() {
  if (Type == Animation_SimpleType::Unknown) return;
  if (!_image) _image = GetComponent<Image>();
  // Must come before the Append methods: it puts an interrupted jump back to its resting place,
  // which AppendJump then reads as the start. Otherwise a restart in mid-air would raise the
  // object for good.
  Stop();
  _seq = Helper_Tween::CreateSequence(this);
  // The delay is part of the sequence, so with Loop it returns in each round.
  if (StartDelay > 0) _seq.AppendInterval(StartDelay);

  switch (Type) {
    case Animation_SimpleType::Jump_0: AppendJump(); break;
    case Animation_SimpleType::Alfa_Rotat_0: AppendSway(); break;
    case Animation_SimpleType::Red_Blinking:
      // Red with no alpha: the image starts invisible, and the blink brings it up to 0.7 and back.
      _image->SetColor({1, 0, 0, 0});
      AppendBlink(0, 0.7f);
      break;
    case Animation_SimpleType::Alfa_Blinking: AppendBlink(0.2f, 1); break;
    default: throw ArgumentOutOfRangeException("Animation_Simple.Type");
  }
  if (Loop) _seq.AppendInterval(std::max(0.f, BetweenAnimDelay)).SetLoops(-1);
}

void Animation_Simple::Stop() {
  _seq = ResetSequence(_seq, true);
  // The exchange empties the stored position, so a second Stop does not drag back an object that
  // has been moved since.
  if (_startPosition) GetTransform().SetLocalPosition(*std::exchange(_startPosition, std::nullopt));
}

// Splits Duration into 40% up, 40% down and 20% shaking. A Duration of 1 gives 0.4 s, 0.4 s and
// 0.2 s.
void Animation_Simple::AppendJump() {
  _startPosition = GetTransform().LocalPosition();
  _seq.Append(Tween::LocalMoveY(this, _startPosition->y + 30, Duration * 0.4f))
      .Append(Tween::LocalMoveY(this, _startPosition->y, Duration * 0.4f))
      .Append(Tween::ShakePosition(this, Vector3(0, 10, 0), Duration * 0.2f, {.Vibrato = 8, .Randomness = 0}));
}

void Animation_Simple::AppendSway() {
  // The outer turns cover half the angle in half the time, which keeps the speed even. They add up
  // to 12 s, just as the three tints of 4 s below do, so both end together; Duration plays no part
  // here.
  constexpr std::pair<float, float> Turns[] = {{-2.5f, 1.5f}, {2.5f, 3}, {-2.5f, 3}, {2.5f, 3}, {0, 1.5f}};
  for (const auto& [degrees, seconds] : Turns)
    _seq.Append(Tween::LocalRotate(this, degrees, seconds).SetEase(Ease::Linear));
  const Color color = _image->GetColor();
  for (const float at : {0.f, 4.f, 8.f}) {
    _seq.Insert(at, Tween::Tint(_image, color.WithAlpha(0.4f), 2)).Insert(at + 2, Tween::Tint(_image, color, 2));
  }
}

void Animation_Simple::AppendBlink(float low, float high) {
  // Set at once and not by the sequence, so the image already waits at the low value during a
  // start delay.
  _image->SetAlpha(low);
  _seq.Append(Tween::Fade(_image, high, Duration / 2)).Append(Tween::Fade(_image, low, Duration / 2));
}

// The resting values are taken once, before any tap, so that repeated animations return to the
// same place and size.
void Animation_Tap_Button::OnWake() {
  _baseScale = GetTransform().LocalScale();
  _basePosition = GetTransform().LocalPosition();
}

void Animation_Tap_Button::OnEnable() { GetComponent<Button>()->OnClick.Add(this, &Animation_Tap_Button::PlayAnim); }

void Animation_Tap_Button::OnDisable() {
  if (const Ref<Button> button = GetComponent<Button>()) button->OnClick.Remove(this, &Animation_Tap_Button::PlayAnim);
}

void Animation_Tap_Button::Play(TypeAnimation type) {
  Transform& body = GetTransform();
  // Resets only what the chosen animation changes: the position for the sideways move, the scale
  // for the others.
  type == TypeAnimation::RightPingPong ? body.SetLocalPosition(_basePosition) : body.SetLocalScale(_baseScale);
  switch (type) {
    case TypeAnimation::Shake: Tween::ShakeScale(body, 0.1f, 0.5f); break;
    case TypeAnimation::Scale:
      TweenSequence(this)
          .Append(Tween::Scale(body, _baseScale * 1.2f, 0.4f))
          .Append(Tween::Scale(body, _baseScale, 0.2f));
      break;
    // Only x is passed on, and it is used for all axes, so this suits an evenly scaled button.
    case TypeAnimation::Click: Helper_Tween::PlayClickAnimation(body, _baseScale.x); break;
    case TypeAnimation::RightPingPong:
      // The shift of 20 grows with the button's scale and turns round with its sign: a scale of 1
      // moves it 20 to the left, a mirrored one of -1 moves it 20 to the right.
      TweenSequence(this)
          .Append(Tween::LocalMoveX(body, _basePosition.x - 20 * body.LocalScale().x, 0.25f))
          .Append(Tween::LocalMoveX(body, _basePosition.x, 0.5f));
      break;
  }
}

void Animation_Touch_Feedback::Describe(Fields& f) {
  f("ActiveSprite", ActiveSprite);
  f("InactiveSprite", InactiveSprite);
}

void Animation_Touch_Feedback::OnWake() { _baseScale = GetTransform().LocalScale(); }

void Animation_Touch_Feedback::OnTouch() {
  _seq = ReplaceSequence(this, _seq, true);
  // The punch swings around the scale it finds, so it has to begin from the resting one.
  GetTransform().SetLocalScale(_baseScale);
  _seq.Append(Tween::PunchScale(this, Vector3::All(0.25f), 0.3f, {.Vibrato = 2}));
}

void Animation_Touch_Feedback::SetActiveSprite(bool active) {
  GetComponent<Image>()->SetSprite(active ? ActiveSprite : InactiveSprite);
}

void Animation_Stars::Describe(Fields& f) { f("StarImages", StarImages); }

void Animation_Stars::OnStart() {
  while (_phases.size() < StarImages.size()) _phases.push_back(Jitter::Range(0.f, 10.f));
}

void Animation_Stars::OnUpdate() {
  const float time = FrameTime::Time();
  // Goes by the phases, which OnStart made one per image, so images added later stay still. The
  // list must not become shorter than that.
  for (size_t i = 0; i < _phases.size(); ++i) {
    Transform& star = StarImages[i]->GetTransform();
    // The size swings between 0.96 and 1.04 about every 0.8 s. The tilt below is slower, reaching
    // some 4.6 degrees either way in about 6.3 s.
    const float scale = 1 + 0.04f * std::sin(_phases[i] + 8 * time);
    star.SetLocalScale({scale, scale, star.LocalScale().z});
    star.SetLocalAngle(2 * std::atan(0.04f * std::sin(_phases[i] + time)) * 180 / std::numbers::pi_v<float>);
  }
}

void Animation_Alfa::Describe(Fields& f) {
  f("Duration", Duration);
  f("MinAlfa", MinAlfa);
  f("MaxAlfa", MaxAlfa);
  f("RandomDelayTime", RandomDelayTime);
}

void Animation_Alfa::OnEnable() {
  const Ref<Image> image = GetComponent<Image>();
  image->SetAlpha(MinAlfa);
  // The random wait is drawn once per enabling and lies inside the loop, so it also separates the
  // later fades.
  _seq = ReplaceSequence(this, _seq)
             .AppendInterval(Jitter::Range(0.f, RandomDelayTime))
             .Append(Tween::Fade(image, MaxAlfa, Duration / 2))
             .Append(Tween::Fade(image, MinAlfa, Duration / 2))
             .SetLoops(-1);
}

void Animation_Text_Alfa::OnUpdate() {
  // Compares with the last value written, so the text is touched only when the alpha has changed.
  // OnStart writes without comparing, since an Alfa of 0 would look already applied.
  if (!Math::Approximately(Alfa, _applied)) Apply();
}

void Animation_Text_Alfa::Apply() { GetComponent<Text>()->SetAlpha(_applied = Alfa); }

void Anim_Canvas_Group_Alpha::Describe(Fields& f) {
  f("Delay", Delay);
  f("Duration", Duration);
  f("Sleep", Sleep);
  f("Hold", Hold);
}

void Anim_Canvas_Group_Alpha::OnEnable() {
  if (!GetComponent<CanvasGroup>()) return;
  if (Delay <= 0) return StartAnim();
  // Drops an earlier wait or blink and hides the group, so nothing shows during the delay.
  StopAnim();
  _delay = Tween::After(this, Delay, [this] { StartAnim(); });
}

void Anim_Canvas_Group_Alpha::StopAnim() {
  // The waiting start has to go as well, or it would begin a blink after the stop.
  _delay.Kill();
  _seq.Kill();
  if (const Ref<CanvasGroup> group = GetComponent<CanvasGroup>()) group->SetAlpha(0);
}

// Builds one round and leaves it to the caller to loop it or to act at its end. A Duration of 1, a
// Hold of 2 and a Sleep of 0.5 take 4.5 s.
TweenSequence Anim_Canvas_Group_Alpha::Blink() {
  const Ref<CanvasGroup> group = GetComponent<CanvasGroup>();
  group->SetAlpha(0);
  return _seq = ReplaceSequence(this, _seq)
                    .Append(Tween::Fade(group, 1, Duration))
                    .AppendInterval(Hold)
                    .Append(Tween::Fade(group, 0, Duration))
                    .AppendInterval(Sleep);
}

void Disable_Canvas_Group_Alpha_Anim_And::StartAnim() {
  // Completion comes after the Sleep interval, so the object stays active but invisible for that
  // time.
  Blink().OnComplete([this] { SetActive(false); });
}

void Activate_Animated::Describe(Fields& f) { f("Button", _button); }

void Activate_Animated::OnUpdate() {
  if (_button && !_isLocked && Input::WasPointerReleased()) _onMissTap();
}

void Activate_Animated::SetLocked(bool isLocked) {
  _isLocked = isLocked;
  if (_button) _button->SetInteractable(!isLocked);
}

// Ending the old motion with its callbacks brings the object to the state it was heading for, so
// the comparison below sees the real one. A show requested during a disappearance finds the widget
// off and pops it in again. Asking for the present state without force only unlocks.
void Activate_Animated::SetState(bool active, bool force) {
  // Also when forced: a disappearance that ran on would switch the widget off again.
  _seq = ResetSequence(_seq, true, true);
  Unlock();
  if (force) {
    // A finished disappearance leaves the scale at 0, so a forced show would stay invisible
    // without this.
    if (active && GetTransform().LocalScale().x == 0) GetTransform().SetLocalScale(1);
    SetActive(active);
  } else if (active != IsActiveInHierarchy()) {
    Lock();
    // Has to exist before the next call, because DoAppear and DoDissapear append to _seq. The
    // unlocking goes in last, after their own callbacks.
    _seq = Helper_Tween::CreateSequence(this);
    active ? DoAppear() : DoDissapear();
    _seq.AppendCallback([this] { Unlock(); });
  }
}

void Activate_Animated::DoAppear() {
  // Shrunk before it is switched on, so the full size does not flash up during the first 0.25 s.
  GetTransform().SetLocalScale(0);
  SetActive(true);
  _seq.AppendInterval(0.25f)
      .Append(Tween::Scale(this, 1, 0.15f))
      .Append(Tween::ShakeScale(this, 0.05f, 0.1f))
      .AppendCallback([this] { GetTransform().SetLocalScale(1); });
}

void Activate_Animated::DoDissapear() {
  _seq.Append(Tween::ShakeScale(this, 0.05f, 0.1f)).Append(Tween::Scale(this, 0, 0.15f)).AppendCallback([this] {
    SetActive(false);
  });
}
