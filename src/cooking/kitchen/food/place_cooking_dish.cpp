/*
 * Keeps two things in step: the foods frying on the cook places and the assembled dish shown on
 * DishPlace. A dish comes in through ApplyDish or ApplyCombineResult, which spread its foods, or
 * is built by CreateDish from foods already lying there. The update then compares both sides each
 * frame and clears whichever has lost its partner. Stage changes of the cook places arrive through
 * the listeners added at start and can rebuild the dish.
 */
#include "cooking/kitchen/food/place_cooking_dish.h"

#include <algorithm>
#include <unordered_map>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Place_Cooking_Dish);

void Place_Cooking_Dish::Describe(Fields& f) {
  f("InputDish", InputDish);
  f("InputDishes", InputDishes);
  f("FoodType", FoodType);
  f("CookPlaces", CookPlaces);
  f("DishPlace", DishPlace);
  f("DependentStates", DependentStates);
  f("IgnoredInputPlaces", IgnoredInputPlaces);
}

void Place_Cooking_Dish::OnEnable() { EventManager::Subscribe(this, &Place_Cooking_Dish::OnBoosterStateChange); }
void Place_Cooking_Dish::OnDisable() { EventManager::Unsubscribe(this, &Place_Cooking_Dish::OnBoosterStateChange); }

bool Place_Cooking_Dish::CheckDescription() const {
  if (DishPlace) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Place_Cooking_Dish. Wrong description!");
  return false;
}

void Place_Cooking_Dish::OnStart() {
  // The result is not used: a missing DishPlace is logged and the listeners are added all the
  // same.
  CheckDescription();
  for (const Ref<FoodPlace>& place : CookPlaces) {
    if (const Ref<PlaceFry> fry = place ? place->GetComponent<PlaceFry>() : nullptr) fry->AddListener(*this);
  }
}

void Place_Cooking_Dish::OnUpdate() {
  // Without its dish, food on the cook places is taken away at the next update. Code that fills
  // these places must therefore have the dish standing before that update runs.
  if (IsNoDish()) {
    if (IsCookingPlacesBusy()) SaveFoods();
  } else if (!IsCookingPlacesBusy()) {
    // What it showed was thrown away, as burnt food with a second tap.
    Pool::Save(std::exchange(_currentDish, nullptr));
  }
}

// Gathers the food names for dish detection and may change the foods on the way, so it is more
// than a query. False means that no food past the raw state was found.
bool Place_Cooking_Dish::CollectFoods() {
  _foods.clear();
  bool raw = false, ready = false, burnt = false;
  for (const Ref<FoodPlace>& place : CookPlaces) {
    const Ref<Food> food = place && place->IsBusy() ? place->Food() : nullptr;
    if (!food) continue;
    // Raw food stays off the list here because AdvanceFoods adds its result later. With one ready
    // and one raw food, the list starts with one name and gets the second when the raw one is
    // moved up.
    if (food->Status == Food::Statuses::Raw) {
      raw = true;
      continue;
    }
    _foods.push_back(food->Type);
    (food->Status == Food::Statuses::Ready ? ready : burnt) = true;
  }
  if (_foods.empty()) return false;
  if (ready && raw) AdvanceFoods(static_cast<int>(Food::Statuses::Raw));
  if (ready && burnt) AdvanceFoods(static_cast<int>(Food::Statuses::Ready));
  return true;
}

// Swaps each food of the given status for its fry result and appends the result's name to _foods.
// A food without a fry result stays as it is. The status is passed as an int because the header
// only forward-declares Food.
void Place_Cooking_Dish::AdvanceFoods(int status) {
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  for (const Ref<FoodPlace>& place : CookPlaces) {
    const Ref<Food> food = place && place->IsBusy() ? place->Food() : nullptr;
    if (!food || static_cast<int>(food->Status) != status) continue;
    const std::string result = cooking.FindFoodFryResult(food->Type);
    if (result.empty()) continue;
    _foods.push_back(result);
    place->PlaceFood(result);
  }
}

// Null means that no dish was made, and the one already standing is then left in place. The foods
// may have been moved up by CollectFoods even so.
Ref<Dish> Place_Cooking_Dish::CreateDish() {
  if (!CollectFoods()) return nullptr;
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  const DishInfo* info = cooking.DetectDish(_foods);
  const Ref<Dish> dish = info ? cooking.TryCreateDishByName(info->Name) : nullptr;
  if (!dish) return nullptr;
  dish->SetupDishInfo(info, _foods, _foods);
  if (_currentDish && _currentDish->IsInited()) Pool::Save(_currentDish);
  // The field and DishPlace must name the same dish. If only one were set, IsNoDish would hold and
  // the next update would take the foods away.
  _currentDish = dish;
  DishPlace->PlaceDish(dish);
  return dish;
}

// All refusals come before the first change, so on false the dish and the places are as they were.
// On true the given dish has gone back to the pool and the caller must not go on using it.
bool Place_Cooking_Dish::ApplyDish(const Ref<Dish>& dish) {
  if (!dish) return false;
  if (std::ranges::find(IgnoredInputPlaces, dish->CurrentPlace()) != IgnoredInputPlaces.end()) return false;
  if (IsCookingPlacesBusy()) return false;
  if (dish->Name() != InputDish && std::ranges::find(InputDishes, dish->Name()) == InputDishes.end()) return false;
  const std::vector<std::string> foods = dish->Foods();
  // Foods and cook places are paired by index and the shorter list ends the loop: four foods on
  // three places cook the first three.
  for (size_t i = 0; i < foods.size() && i < CookPlaces.size(); ++i) {
    CookPlaces[i]->PlaceFood(foods[i]);
    if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
      tutorial->EmitEvent("place_food", foods[i]);
    }
  }
  // A clone is shown here, because the dish passed in is returned to the pool below.
  if (const Ref<Dish> copy = dish->Clone()) {
    _currentDish = copy;
    DishPlace->PlaceDish(copy);
  }
  Pool::Save(dish);
  return true;
}

bool Place_Cooking_Dish::ApplyCombineResult(const Ref<Dish>& dish) {
  // Keyed by the food object, not by its place, so a food that returns to another cook place still
  // gets its time back: one that had fried for 4 seconds goes on from 4. The pointers serve only
  // for comparison and are not followed.
  std::unordered_map<const Food*, float> fryTimes;
  for (const Ref<FoodPlace>& place : CookPlaces) {
    const Ref<Food> food = place ? place->Food() : nullptr;
    if (food && food->Fry()) fryTimes[food.Get()] = food->Fry()->FryTime();
  }
  // Must come after the times are noted and before ApplyDish, which refuses while a cook place is
  // busy.
  SaveFoods();
  if (!ApplyDish(dish)) return false;
  // The pool hands out the food that came back last first, so unchanged foods go on cooking.
  for (const Ref<FoodPlace>& place : CookPlaces) {
    const Ref<Food> food = place ? place->Food() : nullptr;
    if (!food || !food->Fry()) continue;
    if (const auto found = fryTimes.find(food.Get()); found != fryTimes.end()) food->Fry()->SetFryTime(found->second);
  }
  return true;
}

void Place_Cooking_Dish::SaveFoods() {
  for (const Ref<FoodPlace>& place : CookPlaces) {
    if (place && place->Food()) Pool::Save(place->Food());
  }
}

void Place_Cooking_Dish::FreeAllPlaces() {
  if (_currentDish && _currentDish->IsInited()) Pool::Save(_currentDish);
  _currentDish = nullptr;
  SaveFoods();
}

bool Place_Cooking_Dish::HasFoodPlace(const FoodPlace& place) const {
  return std::ranges::any_of(CookPlaces, [&](const Ref<FoodPlace>& each) { return each.Get() == &place; });
}

// Compares identity, so a different dish standing on DishPlace also counts as none.
bool Place_Cooking_Dish::IsNoDish() const { return !_currentDish || !DishPlace || DishPlace->Dish() != _currentDish; }

bool Place_Cooking_Dish::IsCookingPlacesBusy() const {
  return std::ranges::any_of(CookPlaces, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); });
}

Ref<Food> Place_Cooking_Dish::BurntFood() const {
  for (const Ref<FoodPlace>& place : CookPlaces) {
    const Ref<Food> food = place ? place->Food() : nullptr;
    if (food && food->Status == Food::Statuses::Overcook) return food;
  }
  return nullptr;
}

// Off is reported when a place has nothing left to cook, for example after its food burnt. The
// foods that are still ready are moved up with it, so the foods of one dish end together. This has
// to precede CreateDish, which reads the places afresh and starts a new name list.
void Place_Cooking_Dish::OnFoodChangedState(CookingStage stage) {
  if (!DependentStates || stage != CookingStage::Off) return;
  AdvanceFoods(static_cast<int>(Food::Statuses::Ready));
  CreateDish();
}
