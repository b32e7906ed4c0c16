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

/// The look of one character: its pictures, which fade and sort together, and the end events of its dress-up clips.
class AICharModelFacade final : public Component {
 public:
  NAMED_MEMBER_ENUM(AnimationEvent, None, OnDressUpEnd, OnDressUpEquipEnd);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// Loads the template "SceneGame/Character/{key}" under `parent`; none for an unknown key.
  static Ref<AICharModelFacade> LoadAsyncCharacterModel(const std::string& key, const Ref<Transform>& parent);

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
  /// What gestures move when there is no animator.
  const Ref<Transform>& Body() const { return _body; }
  bool is3DModel = false;

 private:
  void Run(AnimationEvent event);

  Ref<Animator> _animator;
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
  virtual void SetAngle(float angle);
  virtual void TriggerNegative() { TriggerAnim("Negative"); }
  virtual void TriggerPositive() { TriggerAnim("Positive"); }
  virtual void TriggerAfraid() { TriggerAnim("Afraid"); }
  virtual void TriggerCry() { TriggerAnim("Cry"); }
  virtual void TriggerJumping() { TriggerAnim("Jumping"); }
  virtual void TriggerLookAround() { TriggerAnim("LookAround"); }
  virtual void TriggerStretch() { TriggerAnim("Stretch"); }
  virtual void TriggerTalk_A() { TriggerAnim("Talk_A"); }
  virtual void TriggerSurprise_A() { TriggerAnim("Surprise_A"); }
  virtual void TriggerPoint() { TriggerAnim("Point"); }
  virtual void TriggerBroom() { TriggerAnim("Broom"); }
  virtual void TriggerHammering() { TriggerAnim("Hammering"); }
  virtual void TriggerScissoringDown() { TriggerAnim("ScissoringDown"); }
  virtual void TriggerScissoringUp() { TriggerAnim("ScissoringUp"); }
  virtual void TriggerWaterPot() { TriggerAnim("WaterPot"); }
  virtual void TriggerDressUp() { TriggerAnim("DressUp"); }
  virtual void TriggerDressUpEquip() { TriggerAnim("DressUpEquip"); }

  /// The last trigger played, for those who watch.
  const std::string& LastTrigger() const { return _lastTrigger; }

 protected:
  void TriggerAnim(const std::string& trigger);

 private:
  bool CanAnimate() const;

  Ref<AICharacterFacade> _aiChar;
  Ref<AICharModelFacade> _model;
  std::string _lastTrigger;
  Tween _walkTween;
  bool _walking = false;
};

/// The cat has fewer gestures, and stretches where others talk.
class CatAnimationController final : public AICharAnimationController {
 public:
  void TriggerAfraid() override { TriggerAnim("Negative"); }
  void TriggerCry() override { TriggerAnim("Positive"); }
  void TriggerLookAround() override { TriggerAnim("Positive"); }
  void TriggerSurprise_A() override { TriggerAnim("Stretch"); }
  void TriggerTalk_A() override { TriggerAnim("Stretch"); }
};
