/*
 * Switches a cup between three objects, of which Show is asked to display one at a time: idle,
 * filling or full. StartAnim and StopAnim receive a watcher id and act only if it is this cup's
 * own. The cup returns to idle when enabled, on ResetState, or, if so configured, when its place
 * is freed.
 */
#include "cooking/kitchen/effects/cup_dependent_anim.h"

#include "base/fields.h"
#include "cooking/kitchen/effects/watcher_cooking.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Cup_Dependent_Anim);

void Cup_Dependent_Anim::Describe(Fields& f) {
  f("IdleObj", IdleObj);
  f("AnimObj", AnimObj);
  f("ResultObj", ResultObj);
  f("ResetIfFreePlaceFood", ResetIfFreePlaceFood);
  f("Place", Place);
}

void Cup_Dependent_Anim::DescribeOperations(Operations& op) { op("ResetState", &Cup_Dependent_Anim::ResetState); }

int Cup_Dependent_Anim::GetIdWatcher() {
  // A pourer adds its watchers when it starts, which may be after the cup woke.
  if (!_watcher) _watcher = GetComponent<Watcher_Cooking>();
  // A cup without a watcher gets INT_MIN, so ordinary ids pass it by.
  return _watcher ? _watcher->Id : NoWatcher;
}

void Cup_Dependent_Anim::OnEnable() {
  ResetState();
  EventManager::Subscribe(this, &Cup_Dependent_Anim::CheckPlace);
}

void Cup_Dependent_Anim::OnDisable() { EventManager::Unsubscribe(this, &Cup_Dependent_Anim::CheckPlace); }

void Cup_Dependent_Anim::Show(bool idle, bool anim, bool result) {
  if (IdleObj) IdleObj->SetActive(idle);
  if (AnimObj) AnimObj->SetActive(anim);
  if (ResultObj) ResultObj->SetActive(result);
}

void Cup_Dependent_Anim::ResetState() { Show(true, false, false); }

void Cup_Dependent_Anim::StartAnim(int watcherId) {
  if (watcherId == GetIdWatcher()) Show(false, true, false);
}

void Cup_Dependent_Anim::StopAnim(int watcherId) {
  if (watcherId == GetIdWatcher()) Show(false, false, true);
}

void Cup_Dependent_Anim::CheckPlace(const Kitchen_FoodPlace_PlaceFreed& e) {
  // The event reaches each subscribed cup, so the place is compared first. IsFree is asked as
  // well, because the cup resets only if the place is free at that moment.
  if (ResetIfFreePlaceFood && Place && e.FoodPlace == Place && Place->IsFree()) ResetState();
}
