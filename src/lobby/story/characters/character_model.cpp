#include "lobby/story/characters/character_model.h"

#include <memory>

#include "engine/animation/animator.h"
#include "engine/render/drawable.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "lobby/story/characters/ai_character_facade.h"
#include "lobby/story/characters/play_sound_by_animation.h"

REGISTER_COMPONENT(AICharModelFacade);

void AICharModelFacade::Describe(Fields& f) {
  f("is3DModel", is3DModel);
  f("animator", _animator);
  f("playSoundByAnimation", _playSoundByAnimation);
  f("Body", _body);
  f("spriteRenderers", _spriteRenderers);
}

void AICharModelFacade::DescribeOperations(Operations& op) {
  op("OnDressUpEnd", &AICharModelFacade::OnDressUpEnd);
  op("OnDressUpEquipEnd", &AICharModelFacade::OnDressUpEquipEnd);
}

void AICharModelFacade::SetSortingOrder(int order) {
  for (const auto& sprite : _spriteRenderers) {
    if (sprite) sprite->SetSortingOrder(order);
  }
}

void AICharModelFacade::SetFade(float value) {
  for (const auto& sprite : _spriteRenderers) {
    if (sprite) sprite->SetAlpha(value);
  }
}

Task<> AICharModelFacade::StartFade(float from, float to, float duration, Action<> onComplete) {
  _colorTweener.Kill();
  SetFade(from);
  // Shared with the tween: the task may be dropped while the tween still runs, and its end must not write to it.
  const auto finished = std::make_shared<bool>(false);
  _colorTweener = Tween::Value(this, from, to, duration, {this, [this](float alpha) { SetFade(alpha); }})
                      .OnComplete(this,
                                  [finished, onComplete] {
                                    *finished = true;
                                    if (onComplete) onComplete();
                                  })
                      .OnKill(this, [finished] { *finished = true; });
  co_await Wait::Until([finished] { return *finished; });
}

void AICharModelFacade::SetAnimationEvent(AnimationEvent event, Action<> action) {
  _actionDictionary[event].push_back(std::move(action));
}

void AICharModelFacade::Run(AnimationEvent event) {
  const auto found = _actionDictionary.find(event);
  if (found == _actionDictionary.end()) return;
  const std::vector<Action<>> actions = std::move(found->second);
  _actionDictionary.erase(found);
  for (const auto& action : actions) action();
}

bool AICharAnimationController::CanAnimate() const {
  return _aiChar && _model && _model->GetObject().IsActiveInHierarchy();
}

void AICharAnimationController::TriggerAnim(const std::string& trigger, const std::string& soundKey) {
  _lastTrigger = trigger;
  if (_model && _model->GetSoundPlayer()) _model->GetSoundPlayer()->TriggerSound(soundKey);
  if (!CanAnimate()) return;
  if (const auto& animator = _model->GetAnimator()) return animator->SetTrigger(trigger);
  // A model drawn without clips hops a little, so that every gesture shows; the end of a dress-up's hop stands for
  // the end of its clip, which the costume change waits for.
  const auto& body = _model->Body();
  // A hop begun inside another would take its squash for the rest pose; hops in a row, as when a renovation's
  // pieces come one after another, would leave the body squashed or even upside down. The last one lands first.
  _hop.Complete();
  Tween hop = body ? Tween::PunchScale(body, {0.12f, 0.18f, 0}, 0.5f) : Tween();
  _hop = hop;
  const Ref<AICharModelFacade> model = _model;
  const auto end = [model, trigger] {
    if (!model) return;
    if (trigger == "DressUp") model->OnDressUpEnd();
    if (trigger == "DressUpEquip") model->OnDressUpEquipEnd();
  };
  if (trigger != "DressUp" && trigger != "DressUpEquip") return;
  if (hop) {
    hop.OnComplete(_model, end).OnKill(_model, end);
  } else {
    Tween::After(_model, 0.5f, {_model, end});
  }
}

void AICharAnimationController::SetBoolAnim(const std::string& flag, const std::string& soundKey, bool onOff) {
  if (CanAnimate() && _model->GetAnimator()) _model->GetAnimator()->SetBool(flag, onOff);
  if (_model && _model->GetSoundPlayer()) _model->GetSoundPlayer()->PlaySound(soundKey, onOff);
}

void AICharAnimationController::Walk(bool onOff) {
  SetBoolAnim("Walk", "Walk", onOff);
  _walking = onOff;
  if (!CanAnimate() || _model->GetAnimator()) return;
  // A model drawn without clips sways as it goes.
  const auto& body = _model->Body();
  if (!body) return;
  _walkTween.Kill();
  body->SetLocalAngle(0);
  if (onOff) _walkTween = Tween::PunchRotation(body, {0, 0, 6}, 0.5f, {.Vibrato = 2}).SetLoops(-1);
}

void AICharAnimationController::SetWalk(bool onOff) {
  Walk(onOff);
  if (onOff) TriggerAnim("TriggerWalk", "TriggerWalk");
}

void AICharAnimationController::SetRun(bool onOff) {
  Walk(onOff);
  SetBoolAnim("Run", "Run", onOff);
  if (onOff) TriggerAnim("TriggerRun", "TriggerRun");
}

void AICharAnimationController::SetRunBack(bool onOff) {
  Walk(onOff);
  SetBoolAnim("RunBack", "RunBack", onOff);
  if (onOff) TriggerAnim("TriggerRunBack", "TriggerRunBack");
}

void AICharAnimationController::SetAngle(float angle) {
  if (!CanAnimate()) return;
  const Ref<Transform> body = _model->Body();
  if (!body) return;
  // Faces left when walking left; the pictures look right.
  const bool left = angle > 90 && angle < 270;
  const auto face = [body, left] {
    if (!body) return;
    const Vector3 scale = body->LocalScale();
    body->SetLocalScale({left ? -std::abs(scale.x) : std::abs(scale.x), scale.y, scale.z});
  };
  face();
  // A hop lands on the scale it began from, and would turn her back the way she faced then.
  if (_hop.IsActive()) _hop.OnComplete(_model, face).OnKill(_model, face);
}
