/*
 * Keeps a cooking source's listeners and passes progress and stage changes on to them, looping
 * over a copy so that the list can change during a round.
 */
#include "cooking/kitchen/machines/cooking.h"

#include <algorithm>

#include "base/fields.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

void ICooking::Describe(Fields& f) { f("CokingListeners", _listeners); }

void ICooking::AddListener(Listener_I_Cooking& listener) {
  // A listener already listed, from content or an earlier call, is not entered again.
  if (std::ranges::find(_listeners, Ref<Listener_I_Cooking>(&listener)) == _listeners.end()) {
    _listeners.push_back(&listener);
  }
}

void ICooking::RemoveListener(Listener_I_Cooking& listener) {
  std::erase(_listeners, Ref<Listener_I_Cooking>(&listener));
}

void ICooking::OnCookingUpdate(float time, float targetTime) {
  // A listener may leave the list while it hears.
  const std::vector<Ref<Listener_I_Cooking>> listeners = _listeners;
  for (const Ref<Listener_I_Cooking>& listener : listeners) {
    if (listener) listener->OnCookingUpdate(time, targetTime);
  }
}

void ICooking::OnFoodStateChanged(CookingStage stage) {
  const std::vector<Ref<Listener_I_Cooking>> listeners = _listeners;
  for (const Ref<Listener_I_Cooking>& listener : listeners) {
    if (listener) listener->OnFoodChangedState(stage);
  }
  // Fired after the loop, so the source's own listeners have been told before the event goes out.
  EventManager::Fire(Kitchen_FoodStateChanged{stage});
}
