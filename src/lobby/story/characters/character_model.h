#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class AICharacterFacade;
class Animator;
class Drawable;
class PlaySoundByAnimation;

/// The look of one character: its pictures, which fade and sort together, and the end events of its dress-up clips.
class AICharModelFacade final : public Component {
 public:
  NAMED_MEMBER_ENUM(AnimationEvent, None, OnDressUpEnd, OnDressUpEquipEnd);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  const Ref<AICharacterFacade>& GetAICharacterFacade() const { return _aiCharacterFacade; }
  void SetCharacter(Ref<AICharacterFacade> character) { _aiCharacterFacade = std::move(character); }
  void SetSortingOrder(int order);
  void SetFade(float value);
  /// Ends quietly when a newer fade starts; then `onComplete` is not called.
  Task<> StartFade(float from, float to, float duration, Action<> onComplete);
  void SetAnimationEvent(AnimationEvent event, Action<> action);
  void OnDressUpEnd() { Run(AnimationEvent::OnDressUpEnd); }
  void OnDressUpEquipEnd() { Run(AnimationEvent::OnDressUpEquipEnd); }

  const Ref<Animator>& GetAnimator() const { return _animator; }
  const Ref<PlaySoundByAnimation>& GetSoundPlayer() const { return _playSoundByAnimation; }
  /// What gestures move when there is no animator.
  const Ref<Transform>& Body() const { return _body; }
  bool is3DModel = false;

 private:
  void Run(AnimationEvent event);

  Ref<Animator> _animator;
  Ref<PlaySoundByAnimation> _playSoundByAnimation;
  Ref<Transform> _body;
  std::vector<Ref<Drawable>> _spriteRenderers;
  Tween _colorTweener;
  Ref<AICharacterFacade> _aiCharacterFacade;
  std::map<AnimationEvent, std::vector<Action<>>> _actionDictionary;
};

/// Plays a character's animations by name. A model without an animator hops and sways instead.
class AICharAnimationController {
 public:
  virtual ~AICharAnimationController() = default;

  void Bind(Ref<AICharacterFacade> character, Ref<AICharModelFacade> model) {
    _aiChar = std::move(character);
    _model = std::move(model);
  }

  virtual void SetWalk(bool onOff);
  virtual void SetRun(bool onOff);
  virtual void SetRunBack(bool onOff);
  virtual void SetAngle(float angle);
  virtual void TriggerNegative() { TriggerAnim("Negative", "Negative"); }
  virtual void TriggerPositive() { TriggerAnim("Positive", "Positive"); }
  virtual void TriggerAfraid() { TriggerAnim("Afraid", "Afraid"); }
  virtual void TriggerCry() { TriggerAnim("Cry", "Cry"); }
  virtual void TriggerJumping() { TriggerAnim("Jumping", "Jumping"); }
  virtual void TriggerLookAround() { TriggerAnim("LookAround", "LookAround"); }
  virtual void TriggerStretch() { TriggerAnim("Stretch", "Stretch"); }
  virtual void TriggerTalk_A() { TriggerAnim("Talk_A", "Talk_A"); }
  virtual void TriggerSurprise_A() { TriggerAnim("Surprise_A", "SurpriseA"); }
  virtual void TriggerPoint() { TriggerAnim("Point", "Point"); }
  virtual void TriggerBroom() { TriggerAnim("Broom", "Broom"); }
  virtual void TriggerHammering() { TriggerAnim("Hammering", "Hammering"); }
  virtual void TriggerScissoringDown() { TriggerAnim("ScissoringDown", "ScissoringDown"); }
  virtual void TriggerScissoringUp() { TriggerAnim("ScissoringUp", "ScissoringUp"); }
  virtual void TriggerWaterPot() { TriggerAnim("WaterPot", "WaterPot"); }
  virtual void TriggerDressUp() { TriggerAnim("DressUp", "DressUp"); }
  virtual void TriggerDressUpEquip() { TriggerAnim("DressUpEquip", "DressUpEquip"); }

  /// The last trigger played, for those who watch.
  const std::string& LastTrigger() const { return _lastTrigger; }

 protected:
  /// Plays the trigger and asks for the sound of `soundKey`, whether or not the model can animate now.
  void TriggerAnim(const std::string& trigger, const std::string& soundKey);
  void SetBoolAnim(const std::string& flag, const std::string& soundKey, bool onOff);

 private:
  bool CanAnimate() const;
  void Walk(bool onOff);

  Ref<AICharacterFacade> _aiChar;
  Ref<AICharModelFacade> _model;
  std::string _lastTrigger;
  Tween _hop;
  Tween _walkTween;
  bool _walking = false;
};

/// The cat has fewer gestures, and stretches where others talk.
class CatAnimationController final : public AICharAnimationController {
 public:
  void TriggerAfraid() override { TriggerAnim("Negative", "Negative"); }
  void TriggerCry() override { TriggerAnim("Positive", "Positive"); }
  void TriggerLookAround() override { TriggerAnim("Positive", "Positive"); }
  void TriggerSurprise_A() override { TriggerAnim("Stretch", "Stretch"); }
  void TriggerTalk_A() override { TriggerAnim("Stretch", "Stretch"); }
};
