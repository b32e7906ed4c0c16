/*
 * Tests what food places hold and fires a configured action when the test passes. Some components
 * are asked through a named operation, some react to kitchen events or cooking changes, and
 * Runtime_Check_Place tests on every update. The small helpers below are shared by the tests and
 * treat a missing place as a plain no. Inactive places are left out by some checks but not by all,
 * so look at the one at hand before relying on it.
 */
#include "cooking/kitchen/taps/place_checks.h"

#include <algorithm>

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(CheckPlace);
REGISTER_COMPONENT(Check_Food_Place);
REGISTER_COMPONENT(Check_Any_Free_Place);
REGISTER_COMPONENT(Check_Limited_Combine);
REGISTER_COMPONENT(Checking_Food_Status);
REGISTER_COMPONENT(Type_Food_Places_Checking);
REGISTER_COMPONENT(Runtime_Check_Place);
REGISTER_COMPONENT(Cond_On_Food_Placed_Action);

namespace {

bool Listed(const std::vector<std::string>& names, const std::string& name) {
  return std::ranges::find(names, name) != names.end();
}

// Looks only at food lying on the place itself. Foods that are part of a dish are found by
// DishHas.
bool HoldsFood(const Ref<FoodPlace>& place, const std::string& type) {
  return place && place->Food() && place->Food()->Type == type;
}

bool DishHas(const Ref<FoodPlace>& place, const std::string& type) {
  return place && place->Dish() && Listed(place->Dish()->Foods(), type);
}

bool Active(const Ref<FoodPlace>& place) { return place && place->IsActiveInHierarchy(); }

/// Checks that testers run by hand.
bool IsDebugGateOpen() { return Configs::Current().EnableDebugGUI; }

}  // namespace

void CheckPlace::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("Places", Places);
  f("ReverseCondition", ReverseCondition);
  f("Action", Action);
}

void CheckPlace::DescribeOperations(Operations& op) { op("Check", &CheckPlace::Check); }

void CheckPlace::OnWake() {
  if (Places.empty()) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "CheckPlace. Wrong description!");
}

void CheckPlace::Check() {
  // This changes the list for good: a place that becomes active later isn't checked again. It also
  // makes the loops below free of null places.
  std::erase_if(Places, [](const Ref<FoodPlace>& place) { return !Active(place); });
  if (!ReverseCondition) {
    // However many dishes contain the food, the action runs once.
    if (std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) { return DishHas(place, FoodType); })) Action();
    return;
  }
  // The reverse check runs the action once for each filled dish without the food: of three such
  // dishes, two lacking it give two runs. Empty dishes don't count. The loop uses a copy because
  // the action may lead to changes in Places.
  for (const Ref<FoodPlace>& place : std::vector(Places)) {
    if (place->Dish() && !place->Dish()->Foods().empty() && !DishHas(place, FoodType)) Action();
  }
}

void Check_Food_Place::Condition::Describe(Fields& f) {
  f("Not", Not);
  f("Type", Type);
  f("Values", Values);
}

bool Check_Food_Place::Condition::Holds(const FoodPlace& place) const {
  const Ref<::Food>& food = place.Food();
  const Ref<::Dish>& dish = place.Dish();
  bool result = false;
  switch (Type) {
    // An empty Values list means that anything will do, for Food and for Dish alike. The component
    // conditions below differ: with no values they are false.
    case ConditionType::Food: result = food && (Values.empty() || Listed(Values, food->Type)); break;
    case ConditionType::Dish: result = dish && (Values.empty() || Listed(Values, dish->Name())); break;
    case ConditionType::DishAnyComponent:
      result = dish && std::ranges::any_of(Values, [&](const std::string& v) { return Listed(dish->Foods(), v); });
      break;
    case ConditionType::DishAllComponents:
      // The test for empty Values is needed because all_of over an empty list is true.
      result = dish && !Values.empty() &&
               std::ranges::all_of(Values, [&](const std::string& v) { return Listed(dish->Foods(), v); });
      break;
    case ConditionType::FreePlace: result = place.IsFree(); break;
    case ConditionType::Unknown: break;
  }
  // Not turns round the whole result, including the part that needs a food or dish. So a negated
  // Dish condition also holds for a place with no dish, and a negated Unknown always holds.
  return Not ? !result : result;
}

void Check_Food_Place::Container_Check::Describe(Fields& f) {
  f("AnyPlace", AnyPlace);
  f("Conditions", Conditions);
  f("FoodPlaces", FoodPlaces);
}

bool Check_Food_Place::Container_Check::Result() const {
  bool evaluated = false;
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    if (!place) {
      Log::TraceError(Tag_Cooking_Log::Kitchen, "Check_Food_Place.CheckPlaces() FoodPlace is null.");
      continue;
    }
    if (!place->IsActiveInHierarchy()) continue;
    evaluated = true;
    // One place has to meet all the conditions together; they can't be shared out among several
    // places. An empty list of conditions holds for any active place.
    const bool holds = std::ranges::all_of(Conditions, [&](const Condition& c) { return c.Holds(*place); });
    if (AnyPlace && holds) return true;
    if (!AnyPlace && !holds) return false;
  }
  // Reaching this point means that no place decided the matter early. For AnyPlace that is a
  // failure; otherwise all active places passed, and there must have been at least one. With two
  // active places, one of them passing, AnyPlace gives true and its absence gives false.
  return !AnyPlace && evaluated;
}

void Check_Food_Place::CheckBlock::Describe(Fields& f) { f("Container_Checks", Container_Checks); }

void Check_Food_Place::Describe(Fields& f) {
  f("CheckBlocks", CheckBlocks);
  f("OnCheckTrue", OnCheckTrue);
}

void Check_Food_Place::DescribeOperations(Operations& op) { op("Check", &Check_Food_Place::Check); }

bool Check_Food_Place::GetResult_Check() const {
  bool any = false;
  for (const CheckBlock& block : CheckBlocks) {
    // A block without checks counts as failed, since otherwise it would make the whole result
    // true.
    bool all = !block.Container_Checks.empty();
    // The checks of a block must all pass, while one passing block is enough. Result stands on the
    // left of the && so that it runs for each check, even after one has failed, and each can log
    // its missing places.
    for (const Container_Check& check : block.Container_Checks) all = check.Result() && all;
    any = any || all;
  }
  return any;
}

void Check_Food_Place::Check() {
  if (GetResult_Check()) OnCheckTrue();
}

void Check_Any_Free_Place::Describe(Fields& f) {
  f("EnableClickHandler", EnableClickHandler);
  f("IgnoreFoodType", IgnoreFoodType);
  f("CheckFood", CheckFood);
  f("BurnedFood", BurnedFood);
  f("BurnedFoods", BurnedFoods);
  f("CheckComponentDish", CheckComponentDish);
  f("SearchInDish", SearchInDish);
  f("freePlaceTarget", freePlaceTarget);
  f("OnlyDish", OnlyDish);
  f("FreePlaceOrCheckFood", FreePlaceOrCheckFood);
  f("IfNoDish", IfNoDish);
  f("SourcePlaces", SourcePlaces);
  f("SourceFilters", SourceFilters);
  f("Places", Places);
  f("HasAnyPlaceAction", HasAnyPlaceAction);
}

void Check_Any_Free_Place::DescribeOperations(Operations& op) {
  op("CheckPlaces", &Check_Any_Free_Place::CheckPlaces);
  op("InvokeAction", &Check_Any_Free_Place::InvokeAction);
}

// Works in stages: the source filter can stop the check, burnt food at the source fires at once,
// OnlyDish replaces the remaining tests, and else the places are tried in order. Each path that
// fires returns right after, so the action runs at most once a call.
void Check_Any_Free_Place::CheckPlaces() {
  if (!SourceFilters.empty()) {
    const bool passes = std::ranges::any_of(SourcePlaces, [this](const Ref<FoodPlace>& place) {
      if (!place) return false;
      // Food on the place decides alone; the dish is asked only when there is no food, and by its
      // alias, not its name. With filters set but no source places, nothing passes.
      if (place->Food()) return Listed(SourceFilters, place->Food()->Type);
      return place->Dish() && Listed(SourceFilters, place->Dish()->Alias());
    });
    if (!passes) return;
  }
  if (!SourcePlaces.empty()) {
    const auto burnt = [&](const std::vector<std::string>& types) {
      return std::ranges::any_of(SourcePlaces, [&](const Ref<FoodPlace>& place) {
        return place && place->Food() && Listed(types, place->Food()->Type);
      });
    };
    // A set BurnedFood is used alone, and the BurnedFoods list counts only when it is empty.
    // Either way the room in Places isn't looked at.
    if (!BurnedFood.empty() ? burnt({BurnedFood}) : !BurnedFoods.empty() && burnt(BurnedFoods)) {
      HasAnyPlaceAction();
      return;
    }
  }
  if (OnlyDish) {
    const auto found = std::ranges::find_if(Places, [this](const Ref<FoodPlace>& place) {
      // Looks for a dish that already has CheckComponentDish but still lacks CheckFood, so one
      // that could take that food as its next part.
      return Active(place) && DishHas(place, CheckComponentDish) && !DishHas(place, CheckFood);
    });
    if (found != Places.end()) HasAnyPlaceAction();
    return;
  }
  for (const Ref<FoodPlace>& place : std::vector(Places)) {
    if (!Active(place)) continue;
    // The flags combine like this: freePlaceTarget alone accepts only a free place,
    // FreePlaceOrCheckFood accepts a free place or one holding CheckFood, and with neither only
    // CheckFood counts. IgnoreFoodType switches the food comparison off.
    const bool fires = ((freePlaceTarget || FreePlaceOrCheckFood) && place->IsFree()) ||
                       (!(freePlaceTarget && !FreePlaceOrCheckFood) && !IgnoreFoodType && !CheckFood.empty() &&
                        HoldsFood(place, CheckFood));
    if (fires) {
      HasAnyPlaceAction();
      return;
    }
    // With freePlaceTarget set, the looser tests below must not fire for a place that is taken.
    if (freePlaceTarget) continue;
    // IgnoreFoodType fires on the first active place, whatever it holds. SearchInDish needs a dish
    // without CheckFood, and IfNoDish a place with no dish at all.
    if (IgnoreFoodType || (SearchInDish && place->Dish() && !DishHas(place, CheckFood)) ||
        (IfNoDish && !place->Dish())) {
      HasAnyPlaceAction();
      return;
    }
  }
}

void Check_Limited_Combine::Describe(Fields& f) {
  f("Combine_Limited", Combine_Limited);
  f("RefillIfFreeOrNoUses", RefillIfFreeOrNoUses);
  f("BurntFood", BurntFood);
  f("Places", Places);
  f("Action", Action);
}

void Check_Limited_Combine::DescribeOperations(Operations& op) {
  op("CheckCombine", &Check_Limited_Combine::CheckCombine);
  op("InvokeAction", &Check_Limited_Combine::InvokeAction);
  op("Validate", &Check_Limited_Combine::Validate);
}

void Check_Limited_Combine::Validate() {
  if (IsDebugGateOpen() && (BurntFood.empty() || Places.empty())) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Check_Limited_Combine: Wrong description!");
  }
}

void Check_Limited_Combine::CheckCombine() {
  // Missing places count as free, and so does an empty list, in which case the action never runs.
  const bool allFree =
      std::ranges::all_of(Places, [](const Ref<FoodPlace>& place) { return !place || place->IsFree(); });
  const bool burnt =
      std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) { return HoldsFood(place, BurntFood); });
  // Something must lie on the places, and either be burnt or find uses left in Combine_Limited.
  // When a place holds unburnt food and no uses are left, the other branch refills, provided
  // RefillIfFreeOrNoUses is set.
  if (!allFree && (burnt || (Combine_Limited && Combine_Limited->HasRemUseCount()))) {
    Action();
  } else if (RefillIfFreeOrNoUses && Combine_Limited) {
    Combine_Limited->Refill();
  }
}

void Checking_Food_Status::Describe(Fields& f) {
  f("Places", Places);
  f("Status", Status);
  f("Cookings", Cookings);
  f("OnFoodStatusChanged", OnFoodStatusChanged);
}

void Checking_Food_Status::OnWake() {
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->AddListener(*this);
  }
}

void Checking_Food_Status::OnLateUpdate() {
  // The flag is cleared as it is read, so several changes before this late update lead to a single
  // check.
  if (!std::exchange(_needCheck, false)) return;
  // Every place must hold food of the wanted status; a missing or empty place fails the check. An
  // empty Places list passes.
  const bool all = std::ranges::all_of(Places, [this](const Ref<FoodPlace>& place) {
    return place && place->Food() && place->Food()->Status == Status;
  });
  if (!all) return;
  // The tutorial hears of the change before the action runs, and the action doesn't depend on
  // there being a tutorial.
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("food_status_changed", EnumName(Status));
  }
  OnFoodStatusChanged();
}

void Type_Food_Places_Checking::Describe(Fields& f) {
  f("Places", Places);
  f("FoodType", FoodType);
  f("TrueAction", TrueAction);
  f("FalseAction", FalseAction);
}

void Type_Food_Places_Checking::DescribeOperations(Operations& op) {
  op("Validate", &Type_Food_Places_Checking::Validate);
}

void Type_Food_Places_Checking::Validate() {
  if (IsDebugGateOpen() && (Places.empty() || FoodType.empty())) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Type_Food_Places_Checking: Wrong description!");
  }
}

void Type_Food_Places_Checking::OnWake() {
  EventManager::Subscribe(this, &Type_Food_Places_Checking::OnPlaceFood);
  EventManager::Subscribe(this, &Type_Food_Places_Checking::OnStateChanged);
}

void Type_Food_Places_Checking::OnDisable() {
  EventManager::Unsubscribe(this, &Type_Food_Places_Checking::OnPlaceFood);
  EventManager::Unsubscribe(this, &Type_Food_Places_Checking::OnStateChanged);
}

void Type_Food_Places_Checking::Check() {
  // One matching place is enough. Each call runs exactly one of the two actions, and an empty list
  // takes the false one.
  if (std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) { return HoldsFood(place, FoodType); })) {
    TrueAction();
  } else {
    FalseAction();
  }
}

void Runtime_Check_Place::Describe(Fields& f) {
  f("Type", Type);
  f("Contains", Contains);
  f("Places", Places);
  f("Action", Action);
  f("InvokeIfEmpty", InvokeIfEmpty);
  f("InvokeIfAllEmpty", InvokeIfAllEmpty);
}

// The tests look at the present state and remember nothing, so the action runs again on each
// unpaused update while a condition holds. Whatever is attached to it must bear being repeated.
void Runtime_Check_Place::OnUpdate() {
  if (Places.empty()) return;
  // A paused kitchen holds still: its actions (a glint played, say) would undo the pause of what they start.
  if (const auto& pause = Controller_Pause::Instance(); pause && pause->IsPaused()) return;
  // Tells whether a place holds what Contains asks for. Both leaves the switch and asks IsBusy
  // instead. A missing place holds nothing, so it counts as empty in the test for all places.
  const auto holds = [this](const Ref<FoodPlace>& place) {
    if (!place) return false;
    switch (Contains) {
      case ContainType::Food: return static_cast<bool>(place->Food());
      case ContainType::Dish: return static_cast<bool>(place->Dish());
      case ContainType::Both: break;
    }
    return place->IsBusy();
  };
  // InvokeIfEmpty has an effect only when Contains is Both. If it fires, the test for all places
  // being empty is skipped, so one empty station doesn't run the action twice here.
  if (InvokeIfEmpty && Contains == ContainType::Both &&
      std::ranges::any_of(Places, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); })) {
    Action();
  } else if (InvokeIfAllEmpty && std::ranges::none_of(Places, holds)) {
    Action();
  }
  // The tests by type come on top of those for emptiness and don't depend on Contains. One update
  // can run the action three times: for a free place, for another holding food of this type, and
  // for a third with a dish of this name.
  if (Type.empty()) return;
  if (std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) { return HoldsFood(place, Type); })) Action();
  if (std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) {
        return place && place->Dish() && place->Dish()->Name() == Type;
      })) {
    Action();
  }
}

void Cond_On_Food_Placed_Action::Describe(Fields& f) {
  f("OnPlace", OnPlace);
  f("ConditionTypes", ConditionTypes);
  f("onPlaceTrue", onPlaceTrue);
  f("onPlaceFalse", onPlaceFalse);
}

void Cond_On_Food_Placed_Action::OnWake() {
  // Looks for the dish or food on this same object; OnPlaced later compares its type with
  // ConditionTypes.
  _dish = GetComponent<::Dish>();
  _food = GetComponent<::Food>();
  if (!_dish && !_food)
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Cond_On_Food_Placed_Action: Requiring Food or Dish!");
}

// The subscription follows the enabled state, so a disabled object gets no placing events and is
// subscribed again when it is enabled.
void Cond_On_Food_Placed_Action::OnEnable() { EventManager::Subscribe(this, &Cond_On_Food_Placed_Action::OnPlaced); }
void Cond_On_Food_Placed_Action::OnDisable() { EventManager::Unsubscribe(this, &Cond_On_Food_Placed_Action::OnPlaced); }

void Cond_On_Food_Placed_Action::OnPlaced(const Kitchen_FoodPlace_SomethingPlaced&) {
  OnPlace();
  // Without condition types only OnPlace runs, and neither the true nor the false action follows.
  if (ConditionTypes.empty()) return;
  if (_dish)
    (Listed(ConditionTypes, _dish->Name()) || Listed(ConditionTypes, _dish->Alias()) ? onPlaceTrue : onPlaceFalse)();
  // A dish matches by name or alias, a food by its type. The two are judged separately, so an
  // object with both components runs one action for each.
  if (_food) (Listed(ConditionTypes, _food->Type) ? onPlaceTrue : onPlaceFalse)();
}
