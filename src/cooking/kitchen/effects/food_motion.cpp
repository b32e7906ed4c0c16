/*
 * Drives the small motions and lights of the kitchen, mostly with endlessly looping tweens. One
 * plain helper does the bobbing for two components: the first is told to show or hide, the second
 * follows the stages of a cooking source. A group component sits above the first, picks one set of
 * foods by upgrade level when it starts, and shows or hides that set and its particles as its
 * source cooks. The others stand alone: an effect lit by a placement event, an icon that wobbles
 * until the game pauses, and a pulsing button.
 */
#include "cooking/kitchen/effects/food_motion.h"

#include "base/fields.h"
#include "base/task.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "engine/particles/particle_system.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/jitter.h"
#include "engine/ui/button.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Animation_Cooking_Move);
REGISTER_COMPONENT(Animation_Food_Place);
REGISTER_COMPONENT(Group_Cooking_Move_Animation);
REGISTER_COMPONENT(Animation_Food_Placer);
REGISTER_COMPONENT(Animation_Cooking_Icon);
REGISTER_COMPONENT(Animation_Button_Punch);

void Animation_Food_Move::Init(const Ref<Transform>& owner) {
  _owner = owner;
  // The rest position is read once, here, so the owner should stand at rest when this is called:
  // EndAnimation brings it back to this spot.
  if (_owner) _localPosition = _owner->LocalPosition();
  _path.assign(3, Vector3{});
}

void Animation_Food_Move::StartAnimation() {
  if (!_owner) return;
  const Vector3 from = _owner->Position();
  // The path is in world space and ends where it began, so the endless loop has no jump. With a
  // height of 3.5 and a time of 2, the owner rises 3.5 units and returns within 2 seconds.
  _path = {from, from + Vector3{0, _height, 0}, from};
  if (_sequence) EndAnimation();
  _sequence =
      TweenSequence(_owner.Get()).Append(Tween::Path(_owner.Get(), _path, _time).SetEase(Ease::Linear)).SetLoops(-1);
}

void Animation_Food_Move::EndAnimation() {
  if (_sequence) {
    _sequence.Complete(false);
    _sequence.Kill();
  }
  _sequence = {};
  // This runs even when no tween was active. Only x and y come from the stored rest position; the
  // local z is set to 0 whatever it was before.
  if (_owner) _owner->SetLocalPosition({_localPosition.x, _localPosition.y, 0});
}

void Animation_Cooking_Move::Describe(Fields& f) {
  f("Height", Height);
  f("Time", Time);
}

void Animation_Cooking_Move::DescribeOperations(Operations& op) {
  op("Init", &Animation_Cooking_Move::Init);
  op("Show", &Animation_Cooking_Move::Show);
  op("Hide", &Animation_Cooking_Move::Hide);
}

void Animation_Cooking_Move::HoldMotion(bool hold) {
  // A hold may arrive during the opening delay or during the bob itself, so both are told.
  HoldTween(_showSequence, hold, _showHeld);
  if (_mover) _mover->Hold(hold);
}

void Animation_Cooking_Move::Init() {
  _mover = std::make_unique<Animation_Food_Move>(Height, Time);
  _mover->Init(&GetTransform());
  _isInited = true;
}

void Animation_Cooking_Move::Show() {
  if (!_isInited) Init();
  // A repeated Show drops the delay still pending, so that one start at most is queued.
  _showSequence.Kill();
  // Each waits a moment of its own, so that neighbours do not bob in step. The moment is drawn apart from the game's
  // generator: a food that bobs must not change what the customers order.
  _showSequence = TweenSequence(this).AppendInterval(Jitter::Range(0.05f, 0.5f)).AppendCallback(Action<>(this, [this] {
    if (_mover) _mover->StartAnimation();
  }));
}

void Animation_Cooking_Move::Hide() {
  // Before Init there is no mover to end, so an early Hide does nothing. Otherwise the pending
  // delay is killed first, or it could start the bob again after the food was hidden.
  if (!_isInited) return;
  _showSequence.Kill();
  _mover->EndAnimation();
}

void Animation_Cooking_Move::OnDestroy() { _showSequence.Kill(); }

void Animation_Food_Place::Describe(Fields& f) {
  f("Height", Height);
  f("Time", Time);
}

void Animation_Food_Place::OnWake() {
  // Height and Time are copied into the mover here, so a later change to the fields does not reach
  // it.
  _mover = std::make_unique<Animation_Food_Move>(Height, Time);
  _mover->Init(&GetTransform());
}

void Animation_Food_Place::OnDestroy() {
  if (_mover) _mover->EndAnimation();
}

void Animation_Food_Place::OnFoodChangedState(CookingStage stage) {
  if (!_mover) return;
  if (stage == CookingStage::Cooking) {
    _mover->StartAnimation();
  } else {
    // Every stage other than Cooking ends the bob, so it stops as soon as the food is ready and
    // not only when the food is taken away.
    _mover->EndAnimation();
  }
}

void Group_Cooking_Move_Animation::AnimGroup::Describe(Fields& f) {
  f("RootObject", RootObject);
  f("Anims", Anims);
}

void Group_Cooking_Move_Animation::AnimGroup::SetState(bool state) {
  // A root object switches the whole group at once; the foods are switched one by one only when
  // there is no root.
  if (RootObject) {
    RootObject->SetActive(state);
    return;
  }
  for (const Ref<Animation_Cooking_Move>& anim : Anims) {
    if (anim) anim->GetObject().SetActive(state);
  }
}

void Group_Cooking_Move_Animation::AnimGroup::Init() {
  for (const Ref<Animation_Cooking_Move>& anim : Anims) {
    if (anim) anim->Init();
  }
  // On the first call `_inited` is still false, so this Hide only switches the objects off and
  // leaves the movers, which have nothing to end yet.
  Hide();
  _inited = true;
}

void Group_Cooking_Move_Animation::AnimGroup::Hide() {
  if (_inited) {
    for (const Ref<Animation_Cooking_Move>& anim : Anims) {
      if (anim) anim->Hide();
    }
  }
  SetState(false);
}

void Group_Cooking_Move_Animation::AnimGroup::Show() {
  SetState(true);
  if (!_inited) return;
  for (const Ref<Animation_Cooking_Move>& anim : Anims) {
    if (anim) anim->Show();
  }
}

void Group_Cooking_Move_Animation::Describe(Fields& f) {
  f("Cooking", Cooking);
  f("FoodType", FoodType);
  f("Particles", Particles);
  f("LevelAnims", LevelAnims);
}

Group_Cooking_Move_Animation::AnimGroup* Group_Cooking_Move_Animation::CurrentGroup() {
  // The level is -1 when no template was found. That, or a level past the list, such as 3 with
  // three groups, gives no group, and SetAnimState then does nothing.
  if (_level < 0 || _level >= static_cast<int>(LevelAnims.size())) return nullptr;
  return &LevelAnims[static_cast<size_t>(_level)];
}

void Group_Cooking_Move_Animation::OnStart() {
  if (Cooking) Cooking->AddListener(*this);
  Init();
}

void Group_Cooking_Move_Animation::Init() {
  const Ref<Controller_Prefabs>& prefabs = Controller_Prefabs::Instance();
  const Ref<Food> sample = prefabs && !FoodType.empty() ? prefabs->GetFoodByType(FoodType, true) : nullptr;
  _level = sample ? sample->CurrentLevelByLevelType() : -1;
  // Only the chosen group is prepared. The others are switched off here and stay that way, since
  // later changes reach the current group alone.
  for (int i = 0; i < static_cast<int>(LevelAnims.size()); ++i) {
    if (i == _level) {
      LevelAnims[static_cast<size_t>(i)].Init();
    } else {
      LevelAnims[static_cast<size_t>(i)].Hide();
    }
  }
}

void Group_Cooking_Move_Animation::OnFoodChangedState(CookingStage stage) {
  if (stage == CookingStage::Cooking) {
    StartEffect();
  } else {
    EndEffect();
  }
}

void Group_Cooking_Move_Animation::StartEffect() {
  SetParticlesState(true);
  SetAnimState(true);
}

void Group_Cooking_Move_Animation::EndEffect() {
  SetParticlesState(false);
  SetAnimState(false);
}

void Group_Cooking_Move_Animation::SetParticlesState(bool playing) {
  for (const Ref<ParticleSystem>& particles : Particles) {
    if (!particles) continue;
    if (playing) {
      particles->Play();
    } else {
      particles->Stop();
    }
  }
}

void Group_Cooking_Move_Animation::SetAnimState(bool shown) {
  AnimGroup* group = CurrentGroup();
  if (!group) return;
  if (shown) {
    group->Show();
  } else {
    group->Hide();
  }
}

void Animation_Food_Placer::Describe(Fields& f) {
  f("Placer", Placer);
  f("effect", effect);
}

void Animation_Food_Placer::OnWake() { EventManager::Subscribe(this, &Animation_Food_Placer::OnPlaceFood); }
void Animation_Food_Placer::OnDestroy() { EventManager::Unsubscribe(this, &Animation_Food_Placer::OnPlaceFood); }

void Animation_Food_Placer::OnPlaceFood(const Kitchen_PlaceFood& e) {
  // The event is not tied to one placer, so placements made by others are dropped here.
  if (!effect || !Placer || e.Placer != Placer) return;
  effect->SetActive(true);
  // Each placement hides the effect on its own clock, even if a later one lit it again.
  HideLater().Forget();
}

Task<> Animation_Food_Placer::HideLater() {
  co_await Wait::Seconds(5);
  if (effect) effect->SetActive(false);
}

void Animation_Cooking_Icon::Describe(Fields& f) {
  f("doRotate", doRotate);
  f("doScale", doScale);
  f("delay", delay);
  f("duration", duration);
  f("scaling", scaling);
  f("offset", offset);
  f("ResetScaleEnable", ResetScaleEnable);
}

void Animation_Cooking_Icon::OnWake() { _originScale = GetTransform().LocalScale(); }

void Animation_Cooking_Icon::OnEnable() {
  _start = GetTransform().LocalAngles();
  // A motion that is switched off keeps its tween but moves by zero, so the timing is the same in
  // every mode. The field itself is overwritten: turning the flag on again later also needs the
  // amount set again.
  if (!doScale) scaling = 0;
  if (!doRotate) offset = {};
  if (ResetScaleEnable) GetTransform().SetLocalScale(_originScale);
  Transform& self = GetTransform();
  const PunchStyle punch{.Vibrato = 1, .Elasticity = 1};
  const Vector3 punchBy{scaling, scaling, scaling};
  _sequence = TweenSequence(this).Append(Tween::PunchScale(&self, punchBy, duration, punch));
  _sequence.Insert(0, Tween::LocalRotate(&self, _start + offset, duration))
      .AppendInterval(delay)
      .Append(Tween::PunchScale(&self, punchBy, duration, punch));
  // With the defaults, the first punch ends at 0.6, the rest at 0.75 and the second punch at 1.35.
  // Going back by one duration gives 0.75, so the second turn starts together with the second
  // punch. The closing rest makes the whole period 1.5 seconds.
  const float end = _sequence.Duration(false);
  _sequence.Insert(end - duration, Tween::LocalRotate(&self, offset * 2.f, duration))
      .AppendInterval(delay)
      .SetEase(Ease::Linear)
      .SetLoops(-1);
  // The new sequence starts unpaused, so the flag is cleared to match; if the game is already
  // paused, the next OnUpdate stops it.
  _paused = false;
}

void Animation_Cooking_Icon::OnDisable() {
  _sequence.Complete(false);
  _sequence.Kill();
  // The turn may be cut off halfway. Without this the next OnEnable would take the tilted angles
  // as its start.
  GetTransform().SetLocalAngles(_start);
}

void Animation_Cooking_Icon::OnUpdate() {
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  // No pause controller counts as not paused. The sequence is touched only when the state changes,
  // not on every frame.
  const bool paused = pause && pause->IsPaused();
  if (paused && !_paused) {
    _sequence.Pause();
    _paused = true;
  } else if (!paused && _paused) {
    _sequence.Play();
    _paused = false;
  }
}

void Animation_Button_Punch::DescribeOperations(Operations& op) {
  op("StartAnim", &Animation_Button_Punch::StartAnim);
  op("EndAnim", &Animation_Button_Punch::EndAnim);
}

void Animation_Button_Punch::OnWake() {
  // EndAnim writes this scale back every time, so a scale given to the button after waking is lost
  // at the next start or end of the pulse.
  _originScale = GetTransform().LocalScale();
  _button = GetComponent<::Button>();
  if (_button) _button->OnClick.Add(this, &Animation_Button_Punch::EndAnim);
}

void Animation_Button_Punch::StartAnim() {
  // Ending the old pulse restores the scale first, so the new punch does not build on a half-grown
  // button.
  EndAnim();
  _sequence =
      TweenSequence(this)
          .Append(Tween::PunchScale(&GetTransform(), Vector3{0.1f, 0.1f, 0.1f}, 0.51f, {.Vibrato = 0, .Elasticity = 0}))
          .SetLoops(-1);
}

void Animation_Button_Punch::EndAnim() {
  _sequence.Complete(false);
  _sequence.Kill();
  _sequence = {};
  // An endless punch has no end to jump to, so the button would keep whatever size it had reached.
  GetTransform().SetLocalScale(_originScale);
}
