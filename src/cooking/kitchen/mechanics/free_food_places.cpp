/*
 * Two components that free food places in answer to an event, one for a tutorial and one for the
 * second chance after burnt food. Both listen only while enabled, and both first strike missing or
 * inactive places off their lists for good, so the loops that follow can dereference each entry.
 */
#include "cooking/kitchen/mechanics/free_food_places.h"

#include <algorithm>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Tutorial_Free_Food_On_Sudden_Burnt);
REGISTER_COMPONENT(Chance_Free_Food_Place_On_Second);

namespace {

/// A place switched off has left the kitchen for the rest of the scene.
void DropInactive(std::vector<Ref<FoodPlace>>& places) {
  std::erase_if(places,
                [](const Ref<FoodPlace>& place) { return !place || !place->GetObject().IsActiveInHierarchy(); });
}

// A place without food matches no status.
bool Holds(const FoodPlace& place, Food::Statuses status) { return place.Food() && place.Food()->Status == status; }

}  // namespace

void Tutorial_Free_Food_On_Sudden_Burnt::Describe(Fields& f) {
  f("PlacesToCheck", PlacesToCheck);
  f("ForceFreePlace", ForceFreePlace);
}

void Tutorial_Free_Food_On_Sudden_Burnt::OnEnable() {
  EventManager::Subscribe(this, &Tutorial_Free_Food_On_Sudden_Burnt::OnTutorialChange);
}

void Tutorial_Free_Food_On_Sudden_Burnt::OnDisable() {
  EventManager::Unsubscribe(this, &Tutorial_Free_Food_On_Sudden_Burnt::OnTutorialChange);
}

void Tutorial_Free_Food_On_Sudden_Burnt::OnTutorialChange(const Tutorial_Change& e) {
  if (e.TutorialName != "SuddenBurnt" || !PlacesToCheck || !ForceFreePlace) return;
  // This shortens the group's own list, so whoever else reads that group sees the places gone too.
  DropInactive(PlacesToCheck->Places);
  DropInactive(ForceFreePlace->Places);
  for (const Ref<FoodPlace>& burnt : PlacesToCheck->Places) {
    // One overcooked food is enough to free all ready food in the other group. Food of any other
    // status stays where it is.
    if (!Holds(*burnt, Food::Statuses::Overcook)) continue;
    for (const Ref<FoodPlace>& place : ForceFreePlace->Places) {
      if (place->GetObject().IsActiveInHierarchy() && place->IsBusy() && Holds(*place, Food::Statuses::Ready)) {
        place->FreePlace();
      }
    }
  }
}

void Chance_Free_Food_Place_On_Second::Describe(Fields& f) {
  f("TypeCondition", TypeCondition);
  f("Places", Places);
}

void Chance_Free_Food_Place_On_Second::DescribeOperations(Operations& op) {
  op("AddPlacesFromChildren", &Chance_Free_Food_Place_On_Second::AddPlacesFromChildren);
}

// Replaces the list instead of adding to it, so places entered by hand are lost.
void Chance_Free_Food_Place_On_Second::AddPlacesFromChildren() { Places = GetComponentsInChildren<FoodPlace>(); }

void Chance_Free_Food_Place_On_Second::OnEnable() {
  EventManager::Subscribe(this, &Chance_Free_Food_Place_On_Second::OnSecondChance);
}

void Chance_Free_Food_Place_On_Second::OnDisable() {
  EventManager::Unsubscribe(this, &Chance_Free_Food_Place_On_Second::OnSecondChance);
}

void Chance_Free_Food_Place_On_Second::OnSecondChance(const Kitchen_SecondChanceOvercook&) {
  // Inactive places must go before the test below, or one that is switched off and holds no food
  // would count as room. If no place is left, the test passes and nothing is freed.
  DropInactive(Places);
  // Every listed place holding food keeps it; one with room, or holding only a dish, frees them all.
  if (std::ranges::all_of(Places, [](const Ref<FoodPlace>& place) { return static_cast<bool>(place->Food()); })) return;
  for (const Ref<FoodPlace>& place : Places) {
    // An empty condition matches each listed place. Otherwise take a place with the wanted food,
    // an empty one and a dish without that food: the empty one lets the clearing start, but only
    // the first is freed.
    const bool matches =
        TypeCondition.empty() || (place->Food() && place->Food()->Type == TypeCondition) ||
        (place->Dish() && std::ranges::find(place->Dish()->Foods(), TypeCondition) != place->Dish()->Foods().end());
    if (matches) place->FreePlace();
  }
}
