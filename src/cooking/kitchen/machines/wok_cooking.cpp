/*
 * Reacts to foods landing on or leaving the wok's places and turns them into a dish on request.
 * OnWake picks the frying place, and OnSomethingPlaced judges each arrival by the state of the
 * food frying there and by whether the whole set of types matches a dish. The set is read afresh
 * from the places each time, while the last raw base is remembered so that RestartCooking can put
 * it back. ApplyDish builds a dish from the same set and empties the wok once a result place
 * accepts it.
 */
#include "cooking/kitchen/machines/wok_cooking.h"

#include <algorithm>
#include <set>

#include "base/fields.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/rules/controller_cooking.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(WokCooking);

namespace {

bool Contains(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

const DishInfo* FindDish(const WokCooking::Names& foods) {
  // The set drops repeats, so a list of two equal types gives 1 against 2 and is refused before
  // the controller is asked.
  if (foods.empty() || std::set(foods.begin(), foods.end()).size() != foods.size()) return nullptr;
  return Controller_Cooking::Instance()->DetectDish(foods);
}

}  // namespace

void WokCooking::Describe(Fields& f) {
  f("FoodPlaces", FoodPlaces);
  f("FoodsAutoPlace", FoodsAutoPlace);
  f("FoodsRestartCooking", FoodsRestartCooking);
  f("DishPlace", DishPlace);
  f("ResultPlaces", ResultPlaces);
  f("IngredientsPlacers", IngredientsPlacers);
  f("GlowForPlacers", GlowForPlacers);
  f("PlusIngredientIndicator", PlusIngredientIndicator);
  f("IngredientsForCookingProcess", IngredientsForCookingProcess);
  f("MinCountFoodsForAddIngeredient", MinCountFoodsForAddIngeredient);
}

void WokCooking::DescribeOperations(Operations& op) {
  op("ApplyDish", &WokCooking::ApplyDish);
  op("TryAddIngredient", &WokCooking::TryAddIngredient);
  op("TrashAllFoods", &WokCooking::TrashAllFoods);
  op("RestartCooking", &WokCooking::RestartCooking);
}

void WokCooking::OnWake() {
  // The first place in list order with a PlaceFry wins. If none has one, _placeFryPlace stays null
  // and RestartCooking does nothing.
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    if (const Ref<PlaceFry> fry = place ? place->GetComponent<PlaceFry>() : nullptr) {
      _placeFry = fry;
      _placeFryPlace = place;
      break;
    }
  }
}

void WokCooking::OnEnable() {
  EventManager::Subscribe(this, &WokCooking::OnSomethingPlaced);
  EventManager::Subscribe(this, &WokCooking::OnPlaceFreed);
}

void WokCooking::OnDisable() {
  EventManager::Unsubscribe(this, &WokCooking::OnSomethingPlaced);
  EventManager::Unsubscribe(this, &WokCooking::OnPlaceFreed);
}

bool WokCooking::Owns(const FoodPlace& place) const {
  return std::ranges::any_of(FoodPlaces, [&](const Ref<FoodPlace>& own) { return own.Get() == &place; });
}

bool WokCooking::IsPlaceFry(const FoodPlace& place) const { return _placeFryPlace.Get() == &place; }

WokCooking::Names WokCooking::GetFoods() const {
  Names foods;
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    if (place && place->Food()) foods.push_back(place->Food()->Type);
  }
  // Auto-placed types count as present though no place holds them. Skipping those already there
  // matters, as a repeat would make FindDish refuse the whole list.
  for (const std::string& type : FoodsAutoPlace) {
    if (!Contains(foods, type)) foods.push_back(type);
  }
  return foods;
}

bool WokCooking::DetectDish(const Names& foods) { return FindDish(foods) != nullptr; }

void WokCooking::OnSomethingPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) {
  if (!e.FoodPlace || !Owns(*e.FoodPlace)) return;
  const Ref<FoodPlace> place = e.FoodPlace;
  const Ref<Food> placed = place->Food();
  Names foods = GetFoods();
  const bool processIngredient = placed && Contains(IngredientsForCookingProcess, placed->Type);
  if (IsPlaceFry(*place)) {
    if (placed && placed->Status == Food::Statuses::Overcook) {
      // The frying place is itself in FoodPlaces, so the base goes through TryBurnFood too. The
      // types may change here, hence the second GetFoods.
      for (const Ref<FoodPlace>& each : std::vector(FoodPlaces)) TryBurnFood(each);
      foods = GetFoods();
    } else if (placed && placed->Status == Food::Statuses::Raw) {
      // Only a raw arrival is remembered, so a restart never puts back a done or burnt type.
      _rawFryFood = placed->Type;
    }
    TryActivateIngredientIndicators(foods);
    // A base normally ends here; it is judged as an ingredient below only if its type is listed in
    // IngredientsForCookingProcess.
    if (placed && !processIngredient) return;
  }
  TryActivateIngredientIndicators(foods);
  const Ref<Food> fry = _placeFryPlace ? _placeFryPlace->Food() : nullptr;
  const bool fryStarted = fry && fry->Status != Food::Statuses::Raw;
  // The newcomer is left out of the count, but auto-placed types are in it. With a minimum of 2,
  // three foods pass (3 - 1 = 2) and two do not.
  const bool enoughForProcess =
      processIngredient && static_cast<int>(foods.size()) - 1 >= MinCountFoodsForAddIngeredient;
  if (!fryStarted && !enoughForProcess) {
    place->FreePlace();
    return;
  }
  // Over a base that is still raw or already overcooked, the arrival stays without a dish check;
  // only a ready base leads to the match below.
  if (!fry || fry->Status != Food::Statuses::Ready) return;
  if (DetectDish(foods)) {
    // An arrival that completes a dish but is not on a non-empty restart list stays, and the base
    // is left as it is.
    if (!FoodsRestartCooking.empty() && (!placed || !Contains(FoodsRestartCooking, placed->Type))) return;
    RestartCooking();
    return;
  }
  place->FreePlace();
}

void WokCooking::OnPlaceFreed(const Kitchen_FoodPlace_PlaceFreed& e) {
  if (!e.FoodPlace || !_placeFryPlace || e.FoodPlace.Get() != _placeFryPlace.Get()) return;
  // Removing the burnt base clears the whole wok. The IsFree test leaves the other foods alone
  // when the place has already been filled again.
  if (_placeFryPlace->IsFree() && e.Food && e.Food->Status == Food::Statuses::Overcook) TrashAllFoods();
}

void WokCooking::RestartCooking() {
  if (!_rawFryFood.empty() && _placeFryPlace) _placeFryPlace->PlaceFood(_rawFryFood);
}

void WokCooking::TryBurnFood(const Ref<FoodPlace>& place) {
  const Ref<Food> food = place ? place->Food() : nullptr;
  if (!food) return;
  const std::string burnt = Controller_Cooking::Instance()->FindFoodFryResult(food->Type);
  // A food with no fry result stays as it is.
  if (!burnt.empty()) place->PlaceFood(burnt);
}

void WokCooking::TrashAllFoods() {
  for (const Ref<FoodPlace>& place : std::vector(FoodPlaces)) {
    if (place) place->FreePlace();
  }
  if (_placeFryPlace) _placeFryPlace->FreePlace();
  if (DishPlace) DishPlace->FreePlace();
}

// Looks just one ingredient ahead. If the base matches a dish with the second placer's food but
// not with the first's, the second is returned; a dish that needs two more foods is not found.
Ref<FoodPlacer> WokCooking::FindIngredientPlacer(const Names& foods) const {
  for (const Ref<FoodPlacer>& placer : IngredientsPlacers) {
    if (placer && Contains(foods, placer->FoodType)) return nullptr;
  }
  for (const Ref<FoodPlacer>& placer : IngredientsPlacers) {
    if (!placer) continue;
    Names with = foods;
    with.push_back(placer->FoodType);
    if (DetectDish(with)) return placer;
  }
  return nullptr;
}

void WokCooking::TryActivateIngredientIndicators(const Names& foods) {
  if (!PlusIngredientIndicator) return;
  const Ref<Food> fry = _placeFryPlace ? _placeFryPlace->Food() : nullptr;
  // The bowls' glows go out with the indicator: a glow left on over a raw or burnt base would invite a topping
  // the wok can only throw away.
  for (const Ref<SceneObject>& glow : GlowForPlacers) {
    if (glow) glow->SetActive(false);
  }
  // An empty frying place passes this test, so auto-placed foods alone can light the indicator.
  if (fry && fry->Status != Food::Statuses::Ready) {
    PlusIngredientIndicator->SetActive(false);
    return;
  }
  const Ref<FoodPlacer> placer = FindIngredientPlacer(foods);
  PlusIngredientIndicator->SetActive(static_cast<bool>(placer));
  const auto found = std::ranges::find(IngredientsPlacers, placer);
  const size_t index = found - IngredientsPlacers.begin();
  // Glows pair with placers by index, and their list may be shorter: the placer at index 2 has no
  // glow when there are two. The placer test comes first because a null placer could match a null
  // list entry.
  if (placer && index < GlowForPlacers.size() && GlowForPlacers[index]) GlowForPlacers[index]->SetActive(true);
}

void WokCooking::TryAddIngredient() {
  for (const Ref<FoodPlacer>& placer : std::vector(IngredientsPlacers)) {
    if (placer) placer->TryPlaceFood();
  }
}

bool WokCooking::TryCreateDish() {
  if (!DishPlace) return false;
  const Names foods = GetFoods();
  const DishInfo* info = FindDish(foods);
  if (!info) return false;
  const Ref<Dish> dish = Controller_Cooking::Instance()->TryCreateDishByName(info->Name);
  if (!dish) return false;
  if (!dish->SetupDishInfo(info, foods, foods)) {
    // The unused dish goes back to the pool here, as nothing else has taken it yet; DishPlace is
    // touched only after setup succeeds.
    Pool::Save(dish);
    return false;
  }
  DishPlace->PlaceDish(dish);
  return true;
}

void WokCooking::ApplyDish() {
  const Ref<Food> fry = _placeFryPlace ? _placeFryPlace->Food() : nullptr;
  if (fry && fry->Status == Food::Statuses::Overcook) return;
  if (!TryCreateDish()) return;
  const auto result = std::ranges::find_if(ResultPlaces, [](const Ref<FoodPlace>& place) {
    return place && place->IsActiveInHierarchy() && !place->Dish();
  });
  // With no active result place free of a dish, the foods stay in the wok and the call can be
  // repeated.
  if (result == ResultPlaces.end()) return;
  (*result)->CloneDish = true;
  if ((*result)->ApplyDish(DishPlace->Dish())) TrashAllFoods();
}
