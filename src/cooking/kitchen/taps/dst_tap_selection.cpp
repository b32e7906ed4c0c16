/*
 * Offers a food or a dish to whatever this object can be, such as a dish, a combine place, a
 * visitor or a plain place. OnWake looks up those components once, and the two TryToApply
 * overloads ask them in a fixed order and stop at the first that accepts. Some of the successes
 * also fire a kitchen event. ApplyPriority rates the object as a target.
 */
#include "cooking/kitchen/taps/dst_tap_selection.h"

#include <algorithm>

#include "cooking/kitchen/customers/visitor.h"
#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/food/place_kinds.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"

REGISTER_COMPONENT(Dst_Tap_Selection);

void Dst_Tap_Selection::OnWake() {
  _dish = GetComponent<Dish>();
  _visitor = GetComponent<Visitor>();
  _foodPlace = GetComponent<::FoodPlace>();
  _placeCombine = GetComponent<Combine_Place>();
  _cookingDishPlace = GetComponent<Place_Cooking_Dish>();
  _foodDstPlace = GetComponent<::Place_Food_Dst>();
  _dishDstPlace = GetComponent<::Place_Dish_Dst>();
  for (const Ref<Component>& component : GetObject().Components()) {
    // There is no break, so the last matching component is kept.
    if (auto* dst = dynamic_cast<IFoodDst*>(component.Get())) {
      _foodDst = dst;
      _foodDstComponent = component;
    }
  }
}

bool Dst_Tap_Selection::IsBlockedByMissTap(const Ref<::FoodPlace>& place) {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  // A missing kitchen or place counts as not blocked.
  return kitchen && place && kitchen->IsMissTapOnPlace(place);
}

bool Dst_Tap_Selection::TryToApply(const Ref<Food>& food, bool ontoFreePlace) {
  if (!food) return false;
  if (_foodDstComponent && _foodDst->TryApply(food)) return true;
  if (_dish && _dish->CurrentPlace()) {
    const Ref<Combine_Place> combine = _dish->CurrentPlace()->Combine_Place();
    // The block is tested before TryCombine, as that call already acts on the food; a refusal
    // falls through to the next target.
    if (combine && !IsBlockedByMissTap(combine->Place()) && combine->TryCombine(food)) {
      EventManager::Fire(Kitchen_ApplyToDish{food});
      return true;
    }
  }
  if (_placeCombine && !IsBlockedByMissTap(_placeCombine->Place()) && _placeCombine->TryCombine(food)) {
    EventManager::Fire(Kitchen_ApplyToCombine{food});
    return true;
  }
  if (_visitor && _visitor->ApplyFood(food)) return true;
  // ontoFreePlace gates only this last resort; the targets above are tried either way.
  if (ontoFreePlace && _foodDstPlace && _foodPlace && _foodDstPlace->TryApply(food)) {
    EventManager::Fire(Kitchen_ApplyToDstPlace{.Food = food});
    return true;
  }
  return false;
}

bool Dst_Tap_Selection::TryToApply(const Ref<Dish>& dish) {
  if (!dish) return false;
  if (_cookingDishPlace && _cookingDishPlace->ApplyDish(dish)) return true;
  if (_visitor && _visitor->ApplyDish(dish)) return true;
  if (_foodPlace && _foodPlace->ApplyDish(dish)) {
    EventManager::Fire(Kitchen_ApplyToPlace{dish});
    return true;
  }
  if (_dishDstPlace && _foodPlace && _dishDstPlace->TryApply(dish)) {
    EventManager::Fire(Kitchen_ApplyToDstPlace{.Dish = dish});
    return true;
  }
  return false;
}

float Dst_Tap_Selection::ApplyPriority() const {
  if (_dish && _dish->CurrentPlace()) return static_cast<float>(_dish->CurrentPlace()->PlacePriority);
  if (_foodPlace) return static_cast<float>(_foodPlace->PlacePriority);
  // A visitor scores from 100 to 101, and a higher tip coefficient scores lower: 0.25 gives
  // 100.75, while 1 or more gives 100.
  if (_visitor) return 101 - std::clamp(_visitor->TipCoef(), 0.f, 1.f);
  return 0;
}
