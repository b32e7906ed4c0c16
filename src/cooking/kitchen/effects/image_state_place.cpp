/*
 * Chooses the sprite of one image from the number of busy places in a group. Waking, placed and
 * freed events, and each late update if AutoUpdate is set, all lead to ChangeState, which counts
 * afresh and keeps no tally between calls.
 */
#include "cooking/kitchen/effects/image_state_place.h"

#include <algorithm>

#include "base/fields.h"
#include "base/math.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Image_State_Place);

void Image_State_Place::Describe(Fields& f) {
  f("Placed", Placed);
  f("FreeState", FreeState);
  f("FillingState", FillingState);
  f("AutoUpdate", AutoUpdate);
}

void Image_State_Place::OnWake() { ChangeState(); }

void Image_State_Place::OnEnable() {
  EventManager::Subscribe(this, &Image_State_Place::OnPlaced);
  EventManager::Subscribe(this, &Image_State_Place::OnFreed);
}

void Image_State_Place::OnDisable() {
  EventManager::Unsubscribe(this, &Image_State_Place::OnPlaced);
  EventManager::Unsubscribe(this, &Image_State_Place::OnFreed);
}

void Image_State_Place::OnLateUpdate() {
  if (AutoUpdate) ChangeState();
}

int Image_State_Place::CountBusyPlace() const {
  return static_cast<int>(
      std::ranges::count_if(Placed, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); }));
}

void Image_State_Place::ChangeState() {
  // The image is looked up on first need and kept; without one on the object the call does
  // nothing.
  if (!_image) _image = GetComponent<Image>();
  if (!_image) return;
  const int busy = CountBusyPlace();
  if (busy > 0) {
    // Nothing to show without pictures; the list is expected whenever a place can be busy.
    if (FillingState.empty()) return;
    const int count = static_cast<int>(FillingState.size());
    // The busy share is scaled to the number of sprites. With 3 sprites and 4 places, 1 busy gives
    // 0.75, rounded to 1, index 0; 3 busy give 2.25, index 1; 4 busy give index 2. Placed cannot
    // be empty here, since something was counted in it.
    const int index = Math::RoundToInt(static_cast<double>(count) / static_cast<double>(Placed.size()) * busy) - 1;
    _image->SetEnabled(true);
    // With 2 sprites and 5 places, 1 busy gives 0.4, which rounds to 0 and index -1; the clamp
    // turns that into the first sprite.
    _image->SetSprite(FillingState[std::clamp(index, 0, count - 1)]);
  } else if (FreeState) {
    _image->SetEnabled(true);
    _image->SetSprite(FreeState);
  } else {
    _image->SetEnabled(false);
  }
}
