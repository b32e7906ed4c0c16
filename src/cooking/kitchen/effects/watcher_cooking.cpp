/*
 * Relays one cooking source to many receivers, adding an id so that a receiver can tell several
 * sources apart. Reports come in through the listener calls, are stored, and then go out to the
 * watchers that implement the receiver interface. The source is joined on wake and left on
 * destroy.
 */
#include "cooking/kitchen/effects/watcher_cooking.h"

#include <algorithm>

#include "base/fields.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Watcher_Cooking);

void Watcher_Cooking::Describe(Fields& f) {
  f("Cooking", Cooking);
  f("Id", Id);
  f("Watchers", Watchers);
}

void Watcher_Cooking::OnWake() {
  // A source set in the scene data wins; the one on the same object is only a fallback.
  if (!Cooking) Cooking = GetComponent<ICooking>();
  SubscribeForCooking();
}

void Watcher_Cooking::OnDestroy() {
  if (Cooking) Cooking->RemoveListener(*this);
}

void Watcher_Cooking::SubscribeForCooking() {
  if (Cooking) Cooking->AddListener(*this);
}

void Watcher_Cooking::AddReceiver(IWatcher_CookingReceiver& receiver) {
  if (auto* component = dynamic_cast<Component*>(&receiver)) {
    // Adding the same receiver twice has no effect, so it hears each report once. A receiver that
    // is not a component is not added.
    if (std::ranges::find(Watchers, Ref<Component>(component)) == Watchers.end()) Watchers.push_back(component);
  }
}

void Watcher_Cooking::RemoveReceiver(IWatcher_CookingReceiver& receiver) {
  if (auto* component = dynamic_cast<Component*>(&receiver)) std::erase(Watchers, Ref<Component>(component));
}

std::vector<IWatcher_CookingReceiver*> Watcher_Cooking::Receivers() const {
  std::vector<IWatcher_CookingReceiver*> receivers;
  for (const Ref<Component>& watcher : Watchers) {
    if (auto* receiver = dynamic_cast<IWatcher_CookingReceiver*>(watcher.Get())) receivers.push_back(receiver);
  }
  return receivers;
}

void Watcher_Cooking::OnFoodChangedState(CookingStage stage) {
  // Stored before it is passed on, so a receiver that asks for Stage() during the call sees the
  // new value.
  _stage = stage;
  for (IWatcher_CookingReceiver* receiver : Receivers()) receiver->OnFoodChangedState(Id, stage);
}

void Watcher_Cooking::OnCookingUpdate(float time, float targetTime) {
  _time = time;
  _targetTime = targetTime;
  // Receivers() builds a separate list, so a receiver may add or remove watchers during the call
  // without upsetting the loop; the change counts from the next report.
  for (IWatcher_CookingReceiver* receiver : Receivers()) receiver->OnCookingUpdate(Id, time, targetTime);
}
