#include "cooking/kitchen/effects/highlight_food.h"

#include <algorithm>

#include "base/fields.h"
#include "base/frame_time.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Highlight_Food);
REGISTER_COMPONENT(Fry_Food_Highlight_Until);

namespace {

bool HoldsOneOf(const std::vector<Ref<FoodPlace>>& places, const std::vector<std::string>& foods) {
  return std::ranges::any_of(places, [&](const Ref<FoodPlace>& place) {
    const Ref<Food> food = place ? place->Food() : nullptr;
    return food && std::ranges::find(foods, food->Type) != foods.end();
  });
}

}  // namespace

void Highlight_Food::Describe(Fields& f) {
  f("IsHighlightActive", IsHighlightActive);
  f("Places", Places);
  f("Foods", Foods);
  f("Highlight", Highlight);
  f("Delay", Delay);
}

void Highlight_Food::OnStart() {
  if (Highlight && !_shown) Highlight->SetActive(false);
}

void Highlight_Food::SetHighlightActive(bool active) {
  _timer = 0;
  _pending = active;
  if (!active) {
    _shown = false;
    if (Highlight) Highlight->SetActive(false);
  }
}

void Highlight_Food::CheckPlaceGroup() {
  if (!IsHighlightActive) return;
  const bool wanted = HoldsOneOf(Places, Foods);
  if (wanted && !HighlightActive()) SetHighlightActive(true);
  if (!wanted && HighlightActive()) SetHighlightActive(false);
}

void Highlight_Food::OnUpdate() {
  if (!_pending) return;
  _timer += FrameTime::Delta();
  if (_timer < Delay) return;
  _pending = false;
  _shown = true;
  if (Highlight) Highlight->SetActive(true);
}

void Fry_Food_Highlight_Until::Describe(Fields& f) {
  Highlight_Food::Describe(f);
  f("FryPlaces", FryPlaces);
  f("FryFoods", FryFoods);
}

void Fry_Food_Highlight_Until::OnEnable() {
  EventManager::Subscribe(this, &Fry_Food_Highlight_Until::OnPlaced);
  EventManager::Subscribe(this, &Fry_Food_Highlight_Until::OnFreed);
}

void Fry_Food_Highlight_Until::OnDisable() {
  EventManager::Unsubscribe(this, &Fry_Food_Highlight_Until::OnPlaced);
  EventManager::Unsubscribe(this, &Fry_Food_Highlight_Until::OnFreed);
}

void Fry_Food_Highlight_Until::OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) { OnPlaceChanged(e.FoodPlace); }

void Fry_Food_Highlight_Until::OnFreed(const Kitchen_FoodPlace_PlaceFreed& e) { OnPlaceChanged(e.FoodPlace); }

void Fry_Food_Highlight_Until::OnPlaceChanged(const Ref<FoodPlace>& place) {
  if (!place || std::ranges::find(FryPlaces, place) == FryPlaces.end()) return;
  if (HoldsOneOf(FryPlaces, FryFoods)) {
    IsHighlightActive = true;
    CheckPlaceGroup();
  } else {
    SetHighlightActive(false);
    IsHighlightActive = false;
  }
}
