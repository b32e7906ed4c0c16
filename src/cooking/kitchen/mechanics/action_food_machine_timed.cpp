/*
 * Runs a countdown on the pause controller's time and fires scene actions at its start and end,
 * with an optional delay counted beside it. StartOff arms it and reads the lengths on first use,
 * StartDelay works only during a run, and OnUpdate moves both timers on. A hold taken from the
 * NotOvercook booster keeps the run active at zero, so it does not reach its end action.
 */
#include "cooking/kitchen/mechanics/action_food_machine_timed.h"

#include "base/fields.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/config/machine_info.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Action_Food_Machine_Timed);

void Action_Food_Machine_Timed::Describe(Fields& f) {
  f("MachineType", MachineType).CustomValue(Defs_Kitchen::MachineAttribute);
  f("UseDelay", UseDelay);
  f("AffectedByChefHelping", AffectedByChefHelping);
  f("ResetTimerOnStart", ResetTimerOnStart);
  f("NotOvercookNotCountdownEnd", NotOvercookNotCountdownEnd);
  f("OnDelayStartAction", OnDelayStartAction);
  f("OnDelayEndAction", OnDelayEndAction);
  f("OnCountdownBeginAction", OnCountdownBeginAction);
  f("OnCountdownEndAction", OnCountdownEndAction);
}

void Action_Food_Machine_Timed::DescribeOperations(Operations& op) {
  op("StartOff", &Action_Food_Machine_Timed::StartOff);
  op("StartDelay", &Action_Food_Machine_Timed::StartDelay);
}

bool Action_Food_Machine_Timed::CheckDescription() const {
  if (!MachineType.empty()) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Action_Food_Machine_Timed: Wrong description!");
  return false;
}

// Gives 0 before Init and for a zero length, which also avoids the division. At 3 of 12 seconds it
// gives 0.25.
float Action_Food_Machine_Timed::NormalizedCookingTime() const { return _inited && _length > 0 ? _time / _length : 0; }

int Action_Food_Machine_Timed::UpgradeLevel() const {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Init uses the level as an index, so a negative result is raised to 0.
  return MachineType.empty() || !level ? 0 : std::max(0, level->FindCurUpgradeLevel(MachineType));
}

void Action_Food_Machine_Timed::Init() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  _info = level ? level->FindCurMachineInfo(MachineType) : nullptr;
  // Lengths start from zero on each call, so the booster's factor never compounds: 10 seconds at a
  // factor of 0.5 gives 5 however often Init runs. Without machine info, or with an upgrade past
  // the table, the length stays 0 and the run ends on the first update that adds time.
  _length = 0;
  _delayLength = 0;
  if (_info) {
    const int upgrade = UpgradeLevel();
    if (upgrade < static_cast<int>(_info->Levels.size()))
      _length = _info->Levels[static_cast<size_t>(upgrade)].Time.Sec();
    if (AffectedByChefHelping && level->HasCurBooster(BoosterName::ChefHelping)) {
      if (const BoosterInfo* booster = Controller_Boosters::FindBoosterInfo(BoosterName::ChefHelping)) {
        _length *= booster->Value;
      }
    }
    _delayLength = _info->OvercookBase.Sec();
  }
  _inited = true;
}

void Action_Food_Machine_Timed::OnStart() {
  // The handler reruns Init on a change of any booster, even during a run. Elapsed time is kept,
  // so at 6 seconds a cut from 10 to 5 ends the run on the next update.
  if (AffectedByChefHelping) EventManager::Subscribe(this, &Action_Food_Machine_Timed::OnBoosterStateChange);
}

void Action_Food_Machine_Timed::OnDestroy() {
  EventManager::Unsubscribe(this, &Action_Food_Machine_Timed::OnBoosterStateChange);
}

void Action_Food_Machine_Timed::CheckHold() {
  // Once taken, the hold stays for the life of the component, even after the booster ends.
  if (_hold || !NotOvercookNotCountdownEnd) return;
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  _hold = level && level->HasCurBooster(BoosterName::NotOvercook);
}

void Action_Food_Machine_Timed::StartOff() {
  if (_active && !ResetTimerOnStart) return;
  const bool restart = _active;
  _active = true;
  if (!_inited) Init();
  _time = 0;
  _delayTime = 0;
  CheckHold();
  // A restart only sets the timers back to zero. It fires no begin action, and a delay already
  // running goes on from zero.
  if (restart) return;
  if (!_hold) OnFoodStateChanged(CookingStage::Cooking);
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("food_status_changed", "Cooking");
  }
  OnCountdownBeginAction();
}

void Action_Food_Machine_Timed::StartDelay() {
  if (!_active || !UseDelay || _onDelay) return;
  _onDelay = true;
  OnDelayStartAction();
}

void Action_Food_Machine_Timed::OnUpdate() {
  if (!_active) return;
  CheckHold();
  if (!_hold) {
    const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
    const float dt = pause ? pause->CurDeltaTime() : 0;
    _time += dt;
    if (_onDelay) _delayTime += dt;
    OnCookingUpdate(_time, _length);
    // The delay is tested before the countdown, so if both run out in one frame its action comes
    // first.
    if (_onDelay && _delayTime > _delayLength) {
      _delayTime = 0;
      _onDelay = false;
      OnDelayEndAction();
    }
    if (_time <= _length) return;
    OnCountdownEndAction();
    // The run still counts as active during the end action, so a StartOff called from there begins
    // no new one.
    _active = false;
    // A delay cut off by the end of the countdown gets no end action: with a length of 5, a delay
    // of 4 begun at 3 is dropped shortly after 5.
    _onDelay = false;
  }
  _time = 0;
  _delayTime = 0;
  OnFoodStateChanged(CookingStage::Off);
}
