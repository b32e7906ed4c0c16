/*
 * Small scene components that move foods and dishes between places or react when they land. The
 * destination kinds share one pattern: TryApply checks the item and the target first, returns
 * false without changing anything, and otherwise moves the item and returns true. The dish makers
 * detect a dish from its food names and create a fresh one. The others wait for kitchen or
 * tutorial events and then place food or call an action.
 */
#include "cooking/kitchen/food/place_kinds.h"

#include <algorithm>

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/pool.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "events/tutorial_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Place_Food_Dst);
REGISTER_COMPONENT(Place_Dish_Dst);
REGISTER_COMPONENT(Dispenser_Food_Dst);
REGISTER_COMPONENT(CreateDish);
REGISTER_COMPONENT(FoodPlaceAction);
REGISTER_COMPONENT(MoveDishTo);
REGISTER_COMPONENT(Place_Tutorial_Food);

namespace {

// An exact match; an empty list matches nothing, so a destination without names takes no item.
bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

void EmitTutorial(std::string_view event, std::string_view parameter) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(event, parameter);
}

}  // namespace

void Place_Food_Dst::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("TgPlace", TgPlace);
}

bool Place_Food_Dst::TryApply(const Ref<Food>& food) {
  if (!food || !TgPlace || !TgPlace->IsFree() || !TgPlace->IsActiveInHierarchy()) return false;
  if (!Listed(FoodType, food->Type)) return false;
  if (const Ref<FoodPlace> from = food->CurrentPlace()) {
    // The type is copied before the old place is freed, because the food object may be reused from
    // then on. The target gets a food made from that type, while a food that stands on no place is
    // put down itself.
    const std::string type = food->Type;
    from->FreePlace();
    TgPlace->PlaceFood(type);
  } else {
    TgPlace->PlaceFood(food);
  }
  // The type is read back from the target, since the food passed in may no longer be the one
  // standing there.
  EmitTutorial("place_food", TgPlace->Food() ? TgPlace->Food()->Type : "");
  return true;
}

void Place_Dish_Dst::Describe(Fields& f) {
  f("DishNames", DishNames);
  f("TgPlace", TgPlace);
}

bool Place_Dish_Dst::TryApply(const Ref<Dish>& dish) {
  if (!dish || !TgPlace || !TgPlace->IsFree() || !TgPlace->IsActiveInHierarchy()) return false;
  if (!Listed(DishNames, dish->Name())) return false;
  // Unlike a food, the dish moves as the same object, so it has to outlast the freeing of its old
  // place. The old place is freed before the dish is put on the new one.
  if (const Ref<FoodPlace> from = dish->CurrentPlace()) from->FreePlace(false);
  TgPlace->PlaceDish(dish);
  // Lessons step on a dish reaching its plate as on a food reaching its place.
  EmitTutorial("place_food", dish->Name());
  return true;
}

void Dispenser_Food_Dst::Describe(Fields& f) {
  f("FoodTypes", FoodTypes);
  f("FoodPlacesToDispense", FoodPlacesToDispense);
}

bool Dispenser_Food_Dst::TryApply(const Ref<Food>& food) {
  if (!food || !Listed(FoodTypes, food->Type)) return false;
  // A food already on one of its own places is refused, so a tap on a dispensed copy does not
  // dispense again.
  if (std::ranges::find(FoodPlacesToDispense, food->CurrentPlace()) != FoodPlacesToDispense.end()) return false;
  const std::string type = food->Type;
  for (const Ref<FoodPlace>& place : FoodPlacesToDispense) {
    // Taken and inactive places are passed over: of four active places with one taken, three get a
    // copy.
    if (place && place->IsFree() && place->IsActiveInHierarchy()) place->PlaceFood(type);
  }
  if (const Ref<FoodPlace> from = food->CurrentPlace()) {
    from->FreePlace();
  } else if (food->IsInited()) {
    // A box's fresh food stands on no place; the copies stand in for it, so it goes back to the pool.
    Pool::Save(food);
  }
  return true;
}

void CreateDish::Describe(Fields& f) {
  f("Foods", Foods);
  f("Places", Places);
}

void CreateDish::DescribeOperations(Operations& op) { op("Create", &CreateDish::Create); }

void CreateDish::Create() {
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  const DishInfo* info = cooking.DetectDish(Foods);
  const Ref<Dish> dish = info ? cooking.TryCreateDishByName(info->Name) : nullptr;
  if (!dish || !dish->SetupDishInfo(info, Foods, Foods)) return;
  // One dish stands on one place: the first that is given.
  for (const Ref<FoodPlace>& place : Places) {
    if (!place) continue;
    place->FreePlace();
    place->PlaceDish(dish);
    return;
  }
  // Reached when the list has no usable place, so that the new dish does not stay out of the pool
  // with nowhere to stand.
  Pool::Save(dish);
}

void FoodPlaceAction::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("SearchInDish", SearchInDish);
  f("DishOnly", DishOnly);
  f("CheckPlaces", CheckPlaces);
  f("Places", Places);
  f("DetectSomethingPlaced", DetectSomethingPlaced);
  f("DetectApplyToCombine", DetectApplyToCombine);
  f("DetectApplyToDish", DetectApplyToDish);
  f("InvokeIfNullFoodType", InvokeIfNullFoodType);
  f("Action", Action);
}

void FoodPlaceAction::DescribeOperations(Operations& op) { op("InvokeAction", &FoodPlaceAction::InvokeAction); }

void FoodPlaceAction::OnStart() {
  // Without a type it would never act, and without places it would watch none.
  if ((FoodType.empty() && !InvokeIfNullFoodType) || (CheckPlaces && Places.empty())) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "FoodPlaceAction. Wrong description!");
  }
}

// The flags are read at this moment. Changing one later has no effect until the component is
// enabled again.
void FoodPlaceAction::OnEnable() {
  if (DetectSomethingPlaced) EventManager::Subscribe(this, &FoodPlaceAction::OnPlaced);
  if (DetectApplyToCombine) EventManager::Subscribe(this, &FoodPlaceAction::OnApplyToCombine);
  if (DetectApplyToDish) EventManager::Subscribe(this, &FoodPlaceAction::OnApplyToDish);
}

void FoodPlaceAction::OnDisable() {
  // All three are removed whatever the flags say now, so a flag cleared in the meantime leaves no
  // subscription behind.
  EventManager::Unsubscribe(this, &FoodPlaceAction::OnPlaced);
  EventManager::Unsubscribe(this, &FoodPlaceAction::OnApplyToCombine);
  EventManager::Unsubscribe(this, &FoodPlaceAction::OnApplyToDish);
}

bool FoodPlaceAction::CheckFood(const Ref<Food>& food) {
  if (!food || food->Type != FoodType) return false;
  Action();
  return true;
}

// True means that the dish is dealt with and OnPlaced need not go on, not that the action ran.
bool FoodPlaceAction::CheckDish(const Ref<Dish>& dish) {
  if (!dish) return false;
  if (DishOnly) {
    if (dish->Name() == FoodType) Action();
    // Under DishOnly this holds for a dish of another name too, and SearchInDish is then not
    // consulted.
    return true;
  }
  if (SearchInDish && Listed(dish->Foods(), FoodType)) {
    Action();
    return true;
  }
  return false;
}

void FoodPlaceAction::OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) {
  if (CheckPlaces && std::ranges::find(Places, e.FoodPlace) == Places.end()) return;
  // The first check that settles the event ends it, so one placing calls the action at most once.
  // The call below serves components without a type, which react to whatever was placed.
  if (CheckFood(e.Food) || CheckDish(e.Dish)) return;
  if (InvokeIfNullFoodType && FoodType.empty()) Action();
}

// The food alone is compared here; CheckPlaces and the call for an empty type apply only to placed
// items.
void FoodPlaceAction::OnApplyToCombine(const Kitchen_ApplyToCombine& e) { CheckFood(e.Food); }
void FoodPlaceAction::OnApplyToDish(const Kitchen_ApplyToDish& e) { CheckFood(e.Food); }

void MoveDishTo::Describe(Fields& f) {
  f("From", From);
  f("To", To);
}

void MoveDishTo::DescribeOperations(Operations& op) { op("Move", &MoveDishTo::Move); }

void MoveDishTo::OnStart() {
  if (!From || To.empty()) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "MoveDishTo. Wrong description!");
}

void MoveDishTo::Move() {
  if (!From || !From->Dish()) return;
  // Has to come before the search, which follows each pointer without a check. The list itself is
  // shortened, so dropped places stay out of later calls too.
  std::erase_if(To, [](const Ref<FoodPlace>& place) { return !place || !place->IsActiveInHierarchy(); });
  // Free here means without a dish. A food standing there does not rule the place out and is
  // cleared before the new dish arrives.
  const auto target = std::ranges::find_if(To, [](const Ref<FoodPlace>& place) { return !place->Dish(); });
  if (target == To.end()) return;
  const Ref<Dish> old = From->Dish();
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  const DishInfo* info = cooking.DetectDish(old->Foods());
  // The target gets a newly made dish with the foods and the order of additions of the old one. If
  // none can be made, both places keep what they hold.
  const Ref<Dish> dish = info ? cooking.TryCreateDishByName(info->Name) : nullptr;
  if (!dish) return;
  (*target)->FreePlace();
  dish->SetupDishInfo(info, old->Foods(), old->AdditionOrder());
  (*target)->PlaceDish(dish);
  // Comes last because the old dish is read until its copy is set up.
  From->FreePlace();
  if (const Ref<Combine_Place> combine = (*target)->Combine_Place()) combine->PlayShakeAnim();
}

void Place_Tutorial_Food::Describe(Fields& f) {
  f("TutorialName", TutorialName);
  f("StepIndex", StepIndex);
  f("FoodType", FoodType);
  f("Places", Places);
}

// Listens from waking until destruction, not just while enabled, so a step reached while the
// component is switched off is not missed.
void Place_Tutorial_Food::OnWake() { EventManager::Subscribe(this, &Place_Tutorial_Food::OnTutorialChange); }
void Place_Tutorial_Food::OnDestroy() { EventManager::Unsubscribe(this, &Place_Tutorial_Food::OnTutorialChange); }

void Place_Tutorial_Food::OnTutorialChange(const Tutorial_Change& e) {
  if (_done || e.TutorialName != TutorialName || e.StepIndex != StepIndex || FoodType.empty()) return;
  // Set before the placing, so that a tutorial change set off by it cannot start a second round.
  // Nothing here resets it, and later visits to the same step do nothing.
  _done = true;
  for (const Ref<FoodPlace>& place : Places) {
    if (place) place->PlaceFood(FoodType);
  }
}
