/*
 * Shows or hides a scene object according to the food or dish names found in a group of watched
 * places. Placed, freed and trashed events go through CheckIfWatched to CheckPlaceGroup, which
 * decides from the whole group. Switching on only starts a countdown that OnUpdate finishes, while
 * switching off acts at once. The frying variant watches a second set of places, whose contents
 * open or close the IsHighlightActive gate in front of that decision.
 */
#include "cooking/kitchen/effects/highlight_food.h"

#include <algorithm>

#include "base/fields.h"
#include "base/frame_time.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Highlight_Food);
REGISTER_COMPONENT(Fry_Food_Highlight_Until);

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

}  // namespace

void Highlight_Food::Describe(Fields& f) {
  f("IsHighlightActive", IsHighlightActive);
  f("Places", Places);
  f("Highlight", Highlight);
  f("HighlightEnableFoods", HighlightEnableFoods);
  f("UseDishForEnableFoods", UseDishForEnableFoods);
  f("HighlightDisableFoods", HighlightDisableFoods);
  f("UseDishForDisableFoods", UseDishForDisableFoods);
  f("DisableIfNotAnyEnableFoods", DisableIfNotAnyEnableFoods);
  f("DisableIfPlacersEmpty", DisableIfPlacersEmpty);
  f("HighlightDelay", HighlightDelay);
  f("OnHighlightActivateSideEffects", OnHighlightActivateSideEffects);
}

void Highlight_Food::OnWake() {
  if (Highlight) Highlight->SetActive(false);
  // With the delay marked as ended, OnUpdate stays idle until SetHighlightActive(true) arms it.
  _delayEnded = true;
}

void Highlight_Food::OnEnable() {
  EventManager::Subscribe(this, &Highlight_Food::OnPlaced);
  EventManager::Subscribe(this, &Highlight_Food::OnFreed);
  EventManager::Subscribe(this, &Highlight_Food::OnTrashed);
}

void Highlight_Food::OnDisable() {
  EventManager::Unsubscribe(this, &Highlight_Food::OnPlaced);
  EventManager::Unsubscribe(this, &Highlight_Food::OnFreed);
  EventManager::Unsubscribe(this, &Highlight_Food::OnTrashed);
}

void Highlight_Food::OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) { CheckIfWatched(e.FoodPlace); }
void Highlight_Food::OnFreed(const Kitchen_FoodPlace_PlaceFreed& e) { CheckIfWatched(e.FoodPlace); }
void Highlight_Food::OnTrashed(const Kitchen_SomethingTrashed& e) { CheckIfWatched(e.FoodPlace); }

void Highlight_Food::CheckIfWatched(const Ref<FoodPlace>& place) {
  if (place && std::ranges::find(Places, place) != Places.end()) CheckPlaceGroup();
}

bool Highlight_Food::HighlightActive() const { return Highlight && Highlight->IsActiveSelf(); }

// Switching on leaves the object hidden and runs the side effects now, before anything is visible.
// Switching off also sets _delayEnded, which cancels a countdown still running.
void Highlight_Food::SetHighlightActive(bool active) {
  if (active) {
    _timer = 0;
    _delayEnded = false;
    OnHighlightActivateSideEffects();
    return;
  }
  if (Highlight) Highlight->SetActive(false);
  _delayEnded = true;
}

// The names are compared with the dish's name or with the food's type, depending on useDish. A
// place without the item asked for never matches.
bool Highlight_Food::PlaceContainHighlightedElement(const FoodPlace& place, const std::vector<std::string>& names,
                                                    bool useDish) {
  if (useDish) return place.Dish() && Contains(names, place.Dish()->Name());
  return place.Food() && Contains(names, place.Food()->Type);
}

void Highlight_Food::CheckPlaceGroup() {
  if (!IsHighlightActive) return;
  bool disablingSeen = false, enablingSeen = false;
  for (const Ref<FoodPlace>& place : Places) {
    if (!place) continue;
    if (PlaceContainHighlightedElement(*place, HighlightDisableFoods, UseDishForDisableFoods)) {
      // In this mode one disabling name settles the matter, even if an earlier place held an
      // enabling one.
      if (!DisableIfNotAnyEnableFoods) return SetHighlightActive(false);
      disablingSeen = true;
    }
    if (PlaceContainHighlightedElement(*place, HighlightEnableFoods, UseDishForEnableFoods)) enablingSeen = true;
  }
  if (enablingSeen) {
    // HighlightActive stays false during the countdown, so a further check that still finds an
    // enabling name starts the delay from zero and runs the side effects again.
    if (!HighlightActive()) SetHighlightActive(true);
  } else if (disablingSeen) {
    SetHighlightActive(false);
  }
  // Empty here means that no listed name was found; a place holding some unlisted food counts as
  // well. Without this flag such a group leaves the highlight as it was.
  if (DisableIfPlacersEmpty && !enablingSeen && !disablingSeen) SetHighlightActive(false);
}

void Highlight_Food::OnUpdate() {
  if (HighlightActive() || _delayEnded) return;
  _timer += FrameTime::Delta();
  // The delay must be exceeded, not just reached: with a delay of 1 and frames of 0.25, the fourth
  // frame gives 1.0 and still waits, and the fifth shows the object.
  if (_timer <= HighlightDelay) return;
  if (Highlight) Highlight->SetActive(true);
  _delayEnded = true;
}

void Fry_Food_Highlight_Until::Describe(Fields& f) {
  Highlight_Food::Describe(f);
  f("FryPlaces", FryPlaces);
  f("FryFoods", FryFoods);
}

void Fry_Food_Highlight_Until::OnEnable() {
  // The base handlers are separate functions despite their equal names, so this call is needed to
  // keep Places watched alongside FryPlaces.
  Highlight_Food::OnEnable();
  EventManager::Subscribe(this, &Fry_Food_Highlight_Until::OnPlaced);
  EventManager::Subscribe(this, &Fry_Food_Highlight_Until::OnFreed);
}

void Fry_Food_Highlight_Until::OnDisable() {
  Highlight_Food::OnDisable();
  EventManager::Unsubscribe(this, &Fry_Food_Highlight_Until::OnPlaced);
  EventManager::Unsubscribe(this, &Fry_Food_Highlight_Until::OnFreed);
}

void Fry_Food_Highlight_Until::OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) { OnPlaceChanged(e.FoodPlace); }

void Fry_Food_Highlight_Until::OnFreed(const Kitchen_FoodPlace_PlaceFreed& e) { OnPlaceChanged(e.FoodPlace); }

void Fry_Food_Highlight_Until::OnPlaceChanged(const Ref<FoodPlace>& place) {
  if (!place || std::ranges::find(FryPlaces, place) == FryPlaces.end()) return;
  // All frying places are searched, not only the changed one, so freeing one place keeps the gate
  // open while another still holds a listed food.
  const bool fried = std::ranges::any_of(FryPlaces, [this](const Ref<FoodPlace>& fryPlace) {
    return fryPlace && PlaceContainHighlightedElement(*fryPlace, FryFoods, false);
  });
  if (fried) {
    IsHighlightActive = true;
    CheckPlaceGroup();
  } else {
    // Closing the gate alone would not be enough: OnUpdate does not look at IsHighlightActive and
    // would still finish a running countdown.
    SetHighlightActive(false);
    IsHighlightActive = false;
  }
}
