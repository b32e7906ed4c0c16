/*
 * Holds four small components that turn kitchen state into visible or audible reactions.
 * Object_State_Place switches scene objects by the number of busy places, and Place_Audio_On
 * answers a placer's food event with a sound. Action_Upgrade_Depended reads the current level's
 * kit and upgrade state to pick an event, and Action_Swf_Frame_Depended polls a clip's frame. They
 * share no state and work independently of each other.
 */
#include "cooking/kitchen/effects/place_reactions.h"

#include <algorithm>

#include "base/fields.h"
#include "base/math.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Object_State_Place);
REGISTER_COMPONENT(Place_Audio_On);
REGISTER_COMPONENT(Action_Upgrade_Depended);
REGISTER_COMPONENT(Action_Swf_Frame_Depended);

void Object_State_Place::Describe(Fields& f) {
  f("Placed", Placed);
  f("FreeState", FreeState);
  f("FillingState", FillingState);
  f("AutoUpdate", AutoUpdate);
}

bool Object_State_Place::CheckDescription() const {
  if (FreeState) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Object_State_Place. Wrong description!");
  return false;
}

void Object_State_Place::OnEnable() {
  EventManager::Subscribe(this, &Object_State_Place::OnPlaced);
  EventManager::Subscribe(this, &Object_State_Place::OnFreed);
}

void Object_State_Place::OnDisable() {
  EventManager::Unsubscribe(this, &Object_State_Place::OnPlaced);
  EventManager::Unsubscribe(this, &Object_State_Place::OnFreed);
}

void Object_State_Place::OnLateUpdate() {
  if (AutoUpdate) ChangeState();
}

// Recounts the whole group on every call, so it may be called at any time and repeatedly. Null
// entries in Placed are never busy but still count towards the group's size.
void Object_State_Place::ChangeState() {
  const int busy = static_cast<int>(
      std::ranges::count_if(Placed, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); }));
  if (FreeState) FreeState->SetActive(busy == 0);
  const int pictures = static_cast<int>(FillingState.size());
  // Stays -1, which matches no picture, when no place is busy, so the loop below hides them all.
  int index = -1;
  if (busy >= 1 && !Placed.empty() && pictures > 0) {
    const float share = static_cast<float>(pictures) / static_cast<float>(Placed.size()) * static_cast<float>(busy);
    // With 2 pictures and 3 places, 1 busy gives 0.67 and 2 busy give 1.33; both round to 1 and
    // show index 0. Only 3 busy reach index 1. The clamp keeps a share that rounds to 0 on the
    // first picture.
    index = std::clamp(Math::RoundToInt(share) - 1, 0, pictures - 1);
  }
  for (int i = 0; i < pictures; ++i) {
    if (FillingState[static_cast<size_t>(i)]) FillingState[static_cast<size_t>(i)]->SetActive(busy > 0 && i == index);
  }
}

void Place_Audio_On::Describe(Fields& f) {
  f("Placer", Placer);
  f("Audio", Audio);
  f("Food", Food);
}

bool Place_Audio_On::CheckDescription() const {
  if (Placer && Audio != AudioEvent::Unknown) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Place_Audio_On. Wrong description!");
  return false;
}

// The subscription lasts from start to destruction and is not tied to OnEnable and OnDisable,
// unlike that of Object_State_Place.
void Place_Audio_On::OnStart() { EventManager::Subscribe(this, &Place_Audio_On::OnPlaceFood); }
void Place_Audio_On::OnDestroy() { EventManager::Unsubscribe(this, &Place_Audio_On::OnPlaceFood); }

void Place_Audio_On::OnPlaceFood(const Kitchen_PlaceFood& e) {
  // Events from other placers, and those that report no placed portion, stay silent.
  if (!Placer || e.Placer != Placer || e.Count <= 0) return;
  if (Food.empty() || Food == e.Food) Sound::Play(Audio);
}

void Action_Upgrade_Depended::Describe(Fields& f) {
  f("Upgrade", Upgrade);
  f("Kit", Kit);
  f("Level", Level);
  f("InvokeOnAwake", InvokeOnAwake);
  f("InvokeOnStart", InvokeOnStart);
}

void Action_Upgrade_Depended::DescribeOperations(Operations& op) {
  op("Setup", &Action_Upgrade_Depended::Setup);
  op("SetLevel", &Action_Upgrade_Depended::SetLevel);
}

void Action_Upgrade_Depended::OnWake() {
  if (InvokeOnAwake) Setup();
}

// Without a level the object keeps its present state and no event runs. An empty Kit skips the
// lock test. As the object is switched on again when the kit is not locked, a later call can undo
// an earlier hiding.
void Action_Upgrade_Depended::Setup() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  if (!level) return;
  if (!Kit.empty() && level->IsCurKitLocked(Kit)) {
    GetObject().SetActive(false);
    return;
  }
  GetObject().SetActive(true);
  SetLevel(level->FindCurUpgradeLevel(Upgrade));
}

void Action_Upgrade_Depended::SetLevel(int level) {
  // A level outside the list is ignored: with 3 entries, 0 to 2 run their event, while -1 or 3 do
  // nothing.
  if (level >= 0 && level < static_cast<int>(Level.size())) Level[static_cast<size_t>(level)]();
}

void Action_Swf_Frame_Depended::Describe(Fields& f) {
  f("Frame", Frame);
  f("FrameClipController", FrameClipController);
  f("Action", Action);
}

void Action_Swf_Frame_Depended::OnUpdate() {
  // The frame is compared anew in each update and nothing is remembered, so a clip resting on
  // Frame for three updates runs the event three times.
  if (FrameClipController && FrameClipController->CurrentFrame() == Frame) Action();
}
