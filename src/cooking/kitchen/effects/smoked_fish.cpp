/*
 * Loads a row of cooking places through food placers, starts them cooking together and later sends
 * their food on. TryPlaceFood fills the places and, once all of them hold raw food, calls
 * ProcessMainTapArea itself; the same handler serves the player's tap and the second chance event.
 * The flag _canPlaceBaseFood links the two: a successful start clears it, and only a later pass
 * that finds the places free sets it again.
 */
#include "cooking/kitchen/effects/smoked_fish.h"

#include <algorithm>
#include <set>

#include "base/fields.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Controller_Smoked_Fish);

void Controller_Smoked_Fish::Settings_Type::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("Placer", Placer);
  f("TargetPlaces", TargetPlaces);
}

void Controller_Smoked_Fish::Describe(Fields& f) {
  f("Settings", Settings);
  f("CookingPlaces", CookingPlaces);
}

void Controller_Smoked_Fish::DescribeOperations(Operations& op) {
  op("TryPlaceFood", &Controller_Smoked_Fish::TryPlaceFood);
  op("ProcessMainTapArea", &Controller_Smoked_Fish::ProcessMainTapArea);
}

void Controller_Smoked_Fish::OnStart() { EventManager::Subscribe(this, &Controller_Smoked_Fish::OnSecondChance); }

void Controller_Smoked_Fish::OnDestroy() { EventManager::Unsubscribe(this, &Controller_Smoked_Fish::OnSecondChance); }

void Controller_Smoked_Fish::TryPlaceFood(int index) {
  // This check has to come first: on an empty list, size() - 1 would wrap round to a huge number.
  // After it, an index out of range falls to the nearest entry: with three entries, -2 picks entry
  // 0 and 7 picks entry 2.
  if (Settings.empty()) return;
  const Settings_Type& entry = Settings[std::clamp<size_t>(index < 0 ? 0 : index, 0, Settings.size() - 1)];
  // A smoker that is smoking, or full, says so at the tap.
  if (!_canPlaceBaseFood) {
    if (entry.Placer) entry.Placer->AnswerRefusedTap();
    return;
  }
  if (entry.Placer && !entry.Placer->PlaceFood()) entry.Placer->AnswerRefusedTap();
  // The load that fills the last place starts the smoking at once.
  if (IsAllPlacesRaw()) ProcessMainTapArea();
}

void Controller_Smoked_Fish::ProcessMainTapArea() {
  // Starting is tried before anything else, so a tap that sets even one place cooking neither
  // clears burnt food nor serves.
  if (TryStartCooking()) {
    _canPlaceBaseFood = false;
    return;
  }
  if (IsBurnt()) {
    // The loop walks a copy, so a tap that alters CookingPlaces cannot invalidate the iteration.
    for (const Ref<FoodPlace>& place : std::vector(CookingPlaces)) {
      if (const Ref<Src_Tap_Selection> tap = place ? place->SrcTap() : nullptr) tap->OnTap();
    }
  }
  TryPlaceForTargetPlaces();
  // One place still busy keeps loading closed, so new food is never mixed into a half-emptied
  // batch.
  if (!_canPlaceBaseFood && IsAllPlacesFree()) _canPlaceBaseFood = true;
}

bool Controller_Smoked_Fish::TryStartCooking() {
  bool started = false;
  for (const Settings_Type& entry : Settings) {
    for (const Ref<FoodPlace>& place : CookingPlaces) {
      const Ref<Combine_Place> combine = place ? place->Combine_Place() : nullptr;
      // There is no early exit: each entry is offered to each place, and a single success makes
      // the result true.
      if (combine && combine->TryCombine(entry.FoodType)) started = true;
    }
  }
  return started;
}

void Controller_Smoked_Fish::TryPlaceForTargetPlaces() {
  // Collected once, before the first tap. It records which food types have a free target, not how
  // many: with one free target and three matching portions, all three are tapped.
  std::set<std::string> open;
  for (const Settings_Type& entry : Settings) {
    if (std::ranges::any_of(entry.TargetPlaces, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); })) {
      open.insert(entry.FoodType);
    }
  }
  for (const Ref<FoodPlace>& place : std::vector(CookingPlaces)) {
    if (!place || !place->Food() || !open.contains(place->Food()->Type)) continue;
    if (const Ref<Src_Tap_Selection> tap = place->SrcTap()) tap->OnTap();
  }
}

bool Controller_Smoked_Fish::IsBurnt() const {
  return std::ranges::any_of(CookingPlaces, [](const Ref<FoodPlace>& place) {
    return place && place->Food() && place->Food()->Status == Food::Statuses::Overcook;
  });
}

bool Controller_Smoked_Fish::IsAllPlacesFree() const {
  // Null entries are passed over here, whereas in IsAllPlacesRaw a null entry makes the answer
  // false and so holds back the automatic start.
  return std::ranges::none_of(CookingPlaces, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); });
}

bool Controller_Smoked_Fish::IsAllPlacesRaw() const {
  return std::ranges::all_of(CookingPlaces, [](const Ref<FoodPlace>& place) {
    return place && place->Food() && place->Food()->Status == Food::Statuses::Raw;
  });
}
