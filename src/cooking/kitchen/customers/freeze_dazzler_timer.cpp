/*
 * Keeps the Trigger_Delayed on the same object held while the freeze booster is active, taking the
 * first state from the level and later changes from booster events.
 */
#include "cooking/kitchen/customers/freeze_dazzler_timer.h"

#include "cooking/kitchen/mechanics/trigger_delayed.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/scene/component_registry.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Freeze_Dazzler_Timer);

void Freeze_Dazzler_Timer::OnWake() {
  _delayedTrigger = GetComponent<Trigger_Delayed>();
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  _boosterActive = level && level->HasCurBooster(BoosterName::Freeze);
}

void Freeze_Dazzler_Timer::OnEnable() { EventManager::Subscribe(this, &Freeze_Dazzler_Timer::OnBooster); }

void Freeze_Dazzler_Timer::OnDisable() { EventManager::Unsubscribe(this, &Freeze_Dazzler_Timer::OnBooster); }

// A delay that was not running when the freeze came stays idle after it: the end of a freeze starts nothing.
void Freeze_Dazzler_Timer::OnBooster(const Booster_StateChange& e) {
  if (e.BoosterName != BoosterName::Freeze) return;
  _boosterActive = e.Activated;
  if (_delayedTrigger) _delayedTrigger->Hold(e.Activated);
}

void Freeze_Dazzler_Timer::OnUpdate() {
  // OnWake only sets the flag, so for a freeze already running it is this call that applies the
  // hold. The release comes from OnBooster alone.
  if (_boosterActive && _delayedTrigger) _delayedTrigger->Hold(true);
}
