/*
 * Runs a cycle of cold, heating and ready, and allows emitting in the ready state alone, if
 * CanEmmit permits. A tap starts the heating; OnUpdate then adds up time and moves on once the
 * state's duration has passed, from ready back to cold. State changes go through Enter, which
 * resets the clock and sets timer, sounds and visuals to match. Two boosters cut in: one goes to
 * ready at once and holds it, the other keeps ready from running out.
 */
#include "cooking/kitchen/placers/placer_heated.h"

#include "base/fields.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "cooking/utils/audio_link.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Placer_Heated);

namespace {

bool HasBooster(BoosterName booster) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && level->HasCurBooster(booster);
}

void Emit(std::string_view event, std::string_view param = {}) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(event, param);
}

}  // namespace

void Placer_Heated::Describe(Fields& f) {
  Emitter_Food::Describe(f);
  f("Machine", Machine);
  f("Timer", Timer);
  f("HeatingObject", HeatingObject);
  f("IdleObject", IdleObject);
  f("HeatReadyAnim", HeatReadyAnim);
  f("ServeTime", ServeTime);
  f("CanEmmit", CanEmmit);
  f("OnColdState", OnColdState);
  f("OnHeatingState", OnHeatingState);
  f("OnReadyState", OnReadyState);
  f("CheckNotOvercook", CheckNotOvercook);
  f("OnStartCooking", OnStartCooking);
  f("OnEndCooking", OnEndCooking);
}

void Placer_Heated::DescribeOperations(Operations& op) {
  Emitter_Food::DescribeOperations(op);
  op("Tap", &Placer_Heated::Tap);
}

void Placer_Heated::OnStart() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // The level's time already comes shortened by the chef's help while that booster runs.
  if (Machine && level) _heatTime = level->GetCookingTimeForLevel(Machine->Type, Machine->UpgradeLevel).Sec();
  Enter(PlacerState::Cold);
  _started = true;
  EventManager::Subscribe(this, &Placer_Heated::OnBoosterChange);
}

void Placer_Heated::OnDisable() {
  StopSounds();
  EventManager::Unsubscribe(this, &Placer_Heated::OnBoosterChange);
}

void Placer_Heated::OnDestroy() { EventManager::Unsubscribe(this, &Placer_Heated::OnBoosterChange); }

void Placer_Heated::StopSounds() {
  if (OnStartCooking) OnStartCooking->Stop();
  if (OnEndCooking) OnEndCooking->Stop();
}

void Placer_Heated::Enter(PlacerState state) {
  _time = 0;
  _state = state;
  switch (state) {
    case PlacerState::Cold:
      SetEmitEnabled(false);
      if (Timer) Timer->StartCold();
      if (HeatReadyAnim) HeatReadyAnim->SetActive(false);
      OnColdState();
      break;
    case PlacerState::Ready:
      Emit(TutorialEvents::FryFood, FoodType);
      StopSounds();
      if (OnEndCooking) OnEndCooking->Play();
      SetEmitEnabled(CanEmmit);
      if (Timer) Timer->StartReady();
      OnReadyState();
      break;
    case PlacerState::Heating:
      Emit(TutorialEvents::CuscusCapOn);
      if (OnStartCooking) OnStartCooking->Play();
      SetEmitEnabled(false);
      if (Timer) Timer->StartHeating();
      // Ready leaves this object as it is, so after heating it stays on until Cold switches it
      // off.
      if (HeatReadyAnim) HeatReadyAnim->SetActive(true);
      OnHeatingState();
      break;
  }
  if (IdleObject && HeatingObject) {
    IdleObject->SetActive(state != PlacerState::Heating);
    HeatingObject->SetActive(state == PlacerState::Heating);
  }
  // Cold gets _heatTime as well, but its clock stands still, so it takes a tap to leave that
  // state.
  _duration = state == PlacerState::Ready ? ServeTime : _heatTime;
}

void Placer_Heated::Advance() {
  switch (_state) {
    case PlacerState::Heating: Enter(PlacerState::Ready); break;
    case PlacerState::Ready: Enter(PlacerState::Cold); break;
    case PlacerState::Cold: Enter(PlacerState::Heating); break;
  }
}

void Placer_Heated::UpdateProgress(float progress) {
  if (Timer) Timer->UpdateProgress(progress);
}

// True tells OnUpdate to do nothing more, which holds the ready state at full progress.
// _chefHelping latches: the booster is not asked again unless the lesson branch clears the flag.
bool Placer_Heated::CheckChefHelping() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (tutorial && tutorial->CurTutorialName() == TutorialNames::KitchenFondueWinterEvent) {
    // That lesson needs the whole cycle once, booster or not.
    if (!_chefHelpDisabled) {
      // Limits the reset to one time; repeated on each update, it would throw the cycle back to
      // cold before it could advance.
      _chefHelpDisabled = true;
      Enter(PlacerState::Cold);
      UpdateProgress(0);
      _chefHelping = false;
    }
    return false;
  }
  if (!_chefHelping && HasBooster(BoosterName::ChefHelping)) {
    Enter(PlacerState::Ready);
    UpdateProgress(1);
    _chefHelping = true;
  }
  return _chefHelping;
}

// More than a query: the first success itself enters Ready with a fresh clock, and later calls
// return true at once.
bool Placer_Heated::CheckNotOvercookBooster() {
  if (_notOvercook) return true;
  if (!HasBooster(BoosterName::NotOvercook)) return false;
  Enter(PlacerState::Ready);
  UpdateProgress(1);
  _notOvercook = true;
  return true;
}

void Placer_Heated::OnUpdate() {
  if (!_started || CheckChefHelping()) return;
  // Freeze stops the serving time but not the heating.
  const bool runs = _state == PlacerState::Heating || (_state == PlacerState::Ready && !_frozen);
  if (runs) _time += Controller_Pause::Instance()->CurDeltaTime();
  // The time is tested first because asking for the booster may enter Ready, which would cut
  // heating short. If the first success comes at the end of heating, that call has already made
  // the step to Ready, so Advance is skipped.
  if (_time > _duration && (!CheckNotOvercook || !CheckNotOvercookBooster())) Advance();
  switch (_state) {
    case PlacerState::Ready:
      // Ready counts down and heating counts up: 2.5 of 10 serving seconds show 0.75, 1 of 4
      // heating seconds shows 0.25. The floor of 0.001 prevents a division by zero.
      UpdateProgress(CheckNotOvercook && CheckNotOvercookBooster() ? 1.f : 1.f - _time / std::max(_duration, 0.001f));
      break;
    case PlacerState::Heating: UpdateProgress(_time / std::max(_duration, 0.001f)); break;
    case PlacerState::Cold: UpdateProgress(0); break;
  }
}

void Placer_Heated::Tap() {
  if (_state == PlacerState::Cold) Advance();
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  // Chef help skips heating and suspends the cycle, so a tap would otherwise give the tutorial no
  // events to go on.
  if (_chefHelping && _state == PlacerState::Ready && tutorial && tutorial->IsTutorialActive()) {
    Emit(TutorialEvents::CuscusCapOn);
    Emit(TutorialEvents::FryFood, FoodType);
    Emit(TutorialEvents::CombineFood, FoodType);
  }
}

void Placer_Heated::OnBoosterChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName::Freeze) _frozen = e.Activated;
}
