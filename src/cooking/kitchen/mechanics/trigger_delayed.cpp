/*
 * Runs a delay between a tap, or a scene operation, and an action. Starting resets the clock and
 * tells the cooking views, each update adds pause-aware time, and completion fires the action and
 * switches the views off. A booster or an active tutorial can shorten or skip the wait, and a full
 * place group blocks both starting and counting. The booster flag is read once on wake and then
 * follows events.
 */
#include "cooking/kitchen/mechanics/trigger_delayed.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Trigger_Delayed);

namespace {

void Emit(std::string_view name) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(name);
}

bool IsTutorialActive() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  return tutorial && tutorial->IsTutorialActive();
}

}  // namespace

void Trigger_Delayed::Describe(Fields& f) {
  ICooking::Describe(f);
  f("HandleTaps", HandleTaps);
  f("ZeroDelayOnBoost", ZeroDelayOnBoost);
  f("BoosterType", BoosterType);
  f("ZeroDelayOnTutor", ZeroDelayOnTutor);
  f("DelayTime", DelayTime);
  f("DelayTimeOnBoostAndTutor", DelayTimeOnBoostAndTutor);
  f("CustomTimeOnBoostAndTutor", CustomTimeOnBoostAndTutor);
  f("DelayOnObject", DelayOnObject);
  f("DelayOffObject", DelayOffObject);
  f("checkGroup_Food_Place", checkGroup_Food_Place);
  f("OnStartAction", OnStartAction);
  f("Action", Action);
  f("ForceOnStartActionInvoke", ForceOnStartActionInvoke);
}

void Trigger_Delayed::DescribeOperations(Operations& op) { op("TryStartDelay", &Trigger_Delayed::TryStartDelay); }

void Trigger_Delayed::OnWake() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  _boosterUsed = level && level->HasCurBooster(BoosterType);
}

void Trigger_Delayed::OnEnable() { EventManager::Subscribe(this, &Trigger_Delayed::OnBoosterStateChange); }

void Trigger_Delayed::OnDisable() { EventManager::Unsubscribe(this, &Trigger_Delayed::OnBoosterStateChange); }

// Puts the two indicator objects back in their idle look if the trigger goes away in the middle of
// a delay.
void Trigger_Delayed::OnDestroy() { SetStates(false); }

void Trigger_Delayed::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterType) _boosterUsed = e.Activated;
}

float Trigger_Delayed::NormalizedCookingTime() const {
  return DelayTime > 0 ? std::clamp(_time / DelayTime, 0.f, 1.f) : 0.f;
}

bool Trigger_Delayed::IsCheckGroup_Food_Place() const {
  return !checkGroup_Food_Place || checkGroup_Food_Place->IsAnyFree();
}

void Trigger_Delayed::OnPointerClick(const PointerEvent&) {
  if (HandleTaps && !_delayActive) TryStartDelay();
}

void Trigger_Delayed::TryStartDelay() {
  // The forced start action runs on every call, even when the group is full or a delay is already
  // counting. Unforced, it runs only when a new delay really begins, further down.
  if (ForceOnStartActionInvoke) OnStartAction();
  if (!IsCheckGroup_Food_Place()) return;
  Emit("try_start_delayed_trigger");
  // Tested before _delayActive, so with the booster on a call completes at once, whether or not a
  // delay is running. The clock, the Cooking stage and the unforced start action are all skipped.
  if (_boosterUsed && ZeroDelayOnBoost) return Complete();
  if (_delayActive) return;
  _time = 0;
  OnFoodStateChanged(CookingStage::Cooking);
  Emit("refill_box");
  _delayActive = true;
  if (!ForceOnStartActionInvoke) OnStartAction();
  SetStates(true);
}

// The custom time needs the booster, the option and an active tutorial together; if one is
// missing, DelayTime applies.
float Trigger_Delayed::TargetTime() const {
  return _boosterUsed && CustomTimeOnBoostAndTutor && IsTutorialActive() ? DelayTimeOnBoostAndTutor : DelayTime;
}

void Trigger_Delayed::OnUpdate() {
  // A full group holds the delay where it is until there is room for what it brings.
  if (!_delayActive || _held || !IsCheckGroup_Food_Place()) return;
  // Rechecked each update, so a booster or tutorial that begins during a delay ends it early.
  // ZeroDelayOnTutor is tested only here, so in a tutorial the delay still starts normally and
  // completes on a later update.
  if ((_boosterUsed && ZeroDelayOnBoost) || (ZeroDelayOnTutor && IsTutorialActive())) return Complete();
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  _time += pause ? pause->CurDeltaTime() : 0;
  // The target is not fixed at the start. With 2 s elapsed of 3, a change to a custom time of 1.5
  // completes the delay in this same update.
  const float target = TargetTime();
  OnCookingUpdate(_time, target);
  if (_time >= target) Complete();
}

void Trigger_Delayed::Complete() {
  OnDelayComplete();
  OnFoodStateChanged(CookingStage::Off);
}

void Trigger_Delayed::OnDelayComplete() {
  // Cleared before the action, so that code called from Action or OnDelayCompleteEvent already
  // sees DelayActive() as false. _time is kept, and Elapsed() holds its last value until the next
  // start.
  _delayActive = false;
  Action();
  OnDelayCompleteEvent();
  SetStates(false);
  Emit("delayed_trigger_complete");
}

void Trigger_Delayed::SetStates(bool on) {
  if (DelayOnObject) DelayOnObject->SetActive(on);
  if (DelayOffObject) DelayOffObject->SetActive(!on);
}
