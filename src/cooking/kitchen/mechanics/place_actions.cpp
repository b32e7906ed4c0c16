/*
 * Components that watch food places and run actions set up in the scene when the places reach a
 * given state. Action_Food_Status listens to cookings and mostly defers its action to the late
 * update, while the Check methods answer at once with one of two actions. The others react to
 * events about places being filled, freed or emptied into the trash. The shared helpers at the top
 * define what free and filled mean for single places and groups, and they treat missing references
 * differently, so look there before changing a condition.
 */
#include "cooking/kitchen/mechanics/place_actions.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/taps/grouped_taps.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Action_Food_Status);
REGISTER_COMPONENT(Action_Place_State_Dependended);
REGISTER_COMPONENT(Action_Place_State_Condition);
REGISTER_COMPONENT(Action_Any_Food_Place_Group_Free);
REGISTER_COMPONENT(Action_Trashed);
REGISTER_COMPONENT(Activation_On_Free_Food_Places);

namespace {

template <class T>
void DropInactiveOf(std::vector<Ref<T>>& list) {
  // Erases from the list itself: a place that is switched on again later does not come back.
  std::erase_if(list, [](const Ref<T>& item) { return !item || !item->GetObject().IsActiveInHierarchy(); });
}

bool HoldsFood(const Ref<FoodPlace>& place, std::string_view type) {
  return place && place->Food() && place->Food()->Type == type;
}

// Missing places and groups are passed over, so two empty lists count as all free.
bool AllFree(const std::vector<Ref<FoodPlace>>& places, const std::vector<Ref<Group_Food_Place>>& groups) {
  return std::ranges::all_of(places, [](const Ref<FoodPlace>& p) { return !p || p->IsFree(); }) &&
         std::ranges::all_of(groups, [](const Ref<Group_Food_Place>& g) { return !g || g->IsAllFree(); });
}

/// Every place busy, and no group entirely free.
bool AllFilled(const std::vector<Ref<FoodPlace>>& places, const std::vector<Ref<Group_Food_Place>>& groups) {
  // Here a missing place fails the test, unlike in AllFree. A group counts as filled from its
  // first busy place: one of three is enough. Two empty lists pass this test as well.
  return std::ranges::all_of(places, [](const Ref<FoodPlace>& p) { return p && p->IsBusy(); }) &&
         std::ranges::none_of(groups, [](const Ref<Group_Food_Place>& g) { return g && g->IsAllFree(); });
}

bool AnyFree(const std::vector<Ref<FoodPlace>>& places, const std::vector<Ref<Group_Food_Place>>& groups) {
  // For a group one free place is enough here, while AllFilled above asks whether the whole group
  // is free. A partly filled group can therefore pass both tests.
  return std::ranges::any_of(places, [](const Ref<FoodPlace>& p) { return p && p->IsFree(); }) ||
         std::ranges::any_of(groups, [](const Ref<Group_Food_Place>& g) { return g && g->IsAnyFree(); });
}

}  // namespace

// ---- Action_Food_Status ----

void Action_Food_Status::Describe(Fields& f) {
  f("Status", Status);
  f("SourcePlaces", SourcePlaces);
  f("SourcePlacesGroups", SourcePlacesGroups);
  f("Cookings", Cookings);
  f("InvokeActionIfHasFoodOnPlaces", InvokeActionIfHasFoodOnPlaces);
  f("FoodType", FoodType);
  f("InvokeActionIfHasFreePlaces", InvokeActionIfHasFreePlaces);
  f("Places", Places);
  f("Action", Action);
  f("CheckEveryFrame", CheckEveryFrame);
  f("OnlyActivePlaces", OnlyActivePlaces);
}

void Action_Food_Status::DescribeOperations(Operations& op) {
  op("ManualInvoke", &Action_Food_Status::ManualInvoke);
  op("InvokeByStatus", &Action_Food_Status::InvokeByStatus);
  op("SelfInit", &Action_Food_Status::SelfInit);
}

bool Action_Food_Status::CheckDescription() const {
  // Waiting for food needs both the places to look at and the food type, and cannot be combined
  // with the free-place option, since the code takes only one of the two branches.
  const bool wrongFoodOption =
      InvokeActionIfHasFoodOnPlaces && (Places.empty() || FoodType.empty() || InvokeActionIfHasFreePlaces);
  if ((SourcePlaces.empty() && SourcePlacesGroups.empty()) || Cookings.empty() || wrongFoodOption) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Action_Food_Status: Wrong description!");
    return false;
  }
  return true;
}

// Does nothing unless the debug GUI is enabled in the configs. The places are copied to
// SourcePlaces before they are moved to Places; the other order would copy an emptied list. When
// no children are found, the lists keep their values.
void Action_Food_Status::SelfInit() {
  if (!Configs::Current().EnableDebugGUI) return;
  if (auto places = GetComponentsInChildren<FoodPlace>(); !places.empty()) {
    SourcePlaces = places;
    Places = std::move(places);
  }
  if (auto cookings = GetComponentsInChildren<ICooking>(); !cookings.empty()) Cookings = std::move(cookings);
}

void Action_Food_Status::DropInactive() {
  if (!OnlyActivePlaces) return;
  DropInactiveOf(SourcePlaces);
  DropInactiveOf(Cookings);
  DropInactiveOf(Places);
}

void Action_Food_Status::OnEnable() {
  // Pruned before listening starts, so with OnlyActivePlaces set a switched-off cooking gets no
  // listener.
  DropInactive();
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->AddListener(*this);
  }
}

void Action_Food_Status::OnDisable() {
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->RemoveListener(*this);
  }
  if (InvokeActionIfHasFoodOnPlaces) Wait(false);
}

// _waiting mirrors the subscription, so repeated calls with the same value neither subscribe twice
// nor unsubscribe what was never subscribed.
void Action_Food_Status::Wait(bool on) {
  if (on == _waiting) return;
  _waiting = on;
  if (on) {
    EventManager::Subscribe(this, &Action_Food_Status::OnPlaceFood);
  } else {
    EventManager::Unsubscribe(this, &Action_Food_Status::OnPlaceFood);
  }
}

// Each source place must hold food of the wanted status: with two places, one matching and one
// empty, the test fails. A missing place fails it too, while a missing group or one without places
// does not.
bool Action_Food_Status::SourceTest() const {
  const auto holds = [this](const Ref<FoodPlace>& place) {
    return place && place->Food() && place->Food()->Status == Status;
  };
  if (!std::ranges::all_of(SourcePlaces, holds)) return false;
  return std::ranges::all_of(SourcePlacesGroups, [&holds](const Ref<Group_Food_Place>& group) {
    return !group || std::ranges::all_of(group->Places, holds);
  });
}

bool Action_Food_Status::FoodOnPlacesTest() const {
  return std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) { return HoldsFood(place, FoodType); });
}

bool Action_Food_Status::FreePlaceTest() const {
  return std::ranges::any_of(Places, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); });
}

void Action_Food_Status::OnFoodChangedState(CookingStage) {
  DropInactive();
  // When the sources no longer match, the wait for food is called off, so food placed later does
  // not set off the action.
  if (!SourceTest()) {
    if (InvokeActionIfHasFoodOnPlaces) Wait(false);
    return;
  }
  // Three cases, the food option first. If the wanted food already lies on a place, the action is
  // due; if not, the component listens until food of that type is placed. The free-place option
  // checks only at this moment and does not wait. With neither option the matching sources are
  // enough.
  if (InvokeActionIfHasFoodOnPlaces) {
    if (FoodOnPlacesTest()) {
      _pending = true;
    } else {
      Wait(true);
    }
  } else if (InvokeActionIfHasFreePlaces) {
    if (FreePlaceTest()) _pending = true;
  } else {
    _pending = true;
  }
}

void Action_Food_Status::OnPlaceFood(const Kitchen_PlaceFood& e) {
  if (e.Food == FoodType) _pending = true;
}

void Action_Food_Status::OnLateUpdate() {
  // Several changes within a frame give one action, as they only set the flag. Without
  // CheckEveryFrame the flag is never acted on, and InvokeByStatus is the way to run the action.
  if (!CheckEveryFrame || !_pending) return;
  // Cleared before the action runs, so that if the action causes a new change, the flag it sets
  // survives until the next late update.
  _pending = false;
  if (InvokeActionIfHasFoodOnPlaces) Wait(false);
  Action();
}

// Makes the same choice as OnFoodChangedState but does not begin to wait when the food is missing,
// and does not prune the lists. The action still comes in the late update.
void Action_Food_Status::ManualInvoke() {
  if (!SourceTest()) return;
  if (InvokeActionIfHasFoodOnPlaces) {
    if (FoodOnPlacesTest()) _pending = true;
  } else if (InvokeActionIfHasFreePlaces) {
    if (FreePlaceTest()) _pending = true;
  } else {
    _pending = true;
  }
}

// Runs the action at once and asks only for the status of the sources, whatever the food and
// free-place options say.
void Action_Food_Status::InvokeByStatus() {
  if (SourceTest()) Action();
}

// ---- Action_Place_State_Dependended ----

void Action_Place_State_Dependended::Describe(Fields& f) {
  f("Places", Places);
  f("Groups", Groups);
  f("SrcGroups", SrcGroups);
  f("Condition", Condition);
  f("TypeCondition", TypeCondition);
  f("FalseAction", FalseAction);
  f("TrueAction", TrueAction);
  f("PassClickIfTrue", PassClickIfTrue);
  f("PassClickIfFalse", PassClickIfFalse);
  f("OnlyActivePlaces", OnlyActivePlaces);
}

void Action_Place_State_Dependended::DescribeOperations(Operations& op) {
  op("Invoke", &Action_Place_State_Dependended::Invoke);
}

void Action_Place_State_Dependended::Check(const PointerEvent* e) {
  if (OnlyActivePlaces) DropInactiveOf(Places);
  bool result = false;
  // A type condition replaces the place condition altogether: Condition is then not read.
  if (TypeCondition.empty()) {
    // With three single places and one of them busy, neither flag is set, so ANYFILLED and
    // ANYEMPTY hold. With all three busy only ALLFILLED does.
    const bool allEmpty = AllFree(Places, Groups);
    const bool allFilled = AllFilled(Places, Groups);
    switch (Condition) {
      case PlaceCondition::ALLEMPTY: result = allEmpty; break;
      case PlaceCondition::ALLFILLED: result = allFilled; break;
      // A partly filled set: a full one does not count.
      case PlaceCondition::ANYFILLED: result = !allEmpty && !allFilled; break;
      case PlaceCondition::ANYEMPTY: result = AnyFree(Places, Groups); break;
      // An unlisted condition runs neither action and passes no click.
      default: return;
    }
  } else {
    // Single places match by food type or by dish name; groups are asked only for the food.
    result = std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) {
      return HoldsFood(place, TypeCondition) || (place && place->Dish() && place->Dish()->Name() == TypeCondition);
    });
    result = result || std::ranges::any_of(Groups, [this](const Ref<Group_Food_Place>& group) {
               return group && group->HasFood(TypeCondition);
             });
  }
  if (result) {
    TrueAction();
    if (PassClickIfTrue) Pass(e);
  } else {
    FalseAction();
    if (PassClickIfFalse) Pass(e);
  }
}

void Action_Place_State_Dependended::Pass(const PointerEvent* e) {
  const PointerEvent none{};
  // Loops over a copy, so a tap that changes SrcGroups does not upset the loop. A check made
  // without a pointer event passes a blank one on.
  for (const Ref<Group_Tap_Selection_Src>& source : std::vector(SrcGroups)) {
    if (source) source->OnPointerUp(e ? *e : none);
  }
}

// ---- Action_Place_State_Condition ----

void Action_Place_State_Condition::Describe(Fields& f) {
  f("Places", Places);
  f("Groups", Groups);
  f("TypeFood", TypeFood);
  f("TypeFoods", TypeFoods);
  f("FalseAction", FalseAction);
  f("TrueAction", TrueAction);
}

void Action_Place_State_Condition::DescribeOperations(Operations& op) {
  op("CheckPlaces", &Action_Place_State_Condition::CheckPlaces);
  op("CheckPlacesOnAllType", &Action_Place_State_Condition::CheckPlacesOnAllType);
}

// The leading colons pick the helper at the top; without them the name would find this member,
// which takes no arguments.
bool Action_Place_State_Condition::AllFilled() const { return ::AllFilled(Places, Groups); }

bool Action_Place_State_Condition::HoldsOneOf(const std::vector<std::string>& types) const {
  // Looks only at food on the single places. Groups count for AllFilled but not here, and neither
  // do dishes.
  return std::ranges::any_of(Places, [&types](const Ref<FoodPlace>& place) {
    return place && place->Food() && std::ranges::find(types, place->Food()->Type) != types.end();
  });
}

void Action_Place_State_Condition::CheckPlaces() {
  // Until all is filled, or without a type, neither action runs; CheckPlacesOnAllType below runs
  // FalseAction in that case.
  if (!AllFilled() || TypeFood.empty()) return;
  if (HoldsOneOf({TypeFood})) {
    TrueAction();
  } else {
    FalseAction();
  }
}

void Action_Place_State_Condition::CheckPlacesOnAllType() {
  // One place with one of the listed types is enough; the types need not all be present.
  if (AllFilled() && HoldsOneOf(TypeFoods)) {
    TrueAction();
  } else {
    FalseAction();
  }
}

// ---- Action_Any_Food_Place_Group_Free ----

void Action_Any_Food_Place_Group_Free::Describe(Fields& f) {
  f("PlaceGroups", PlaceGroups);
  f("OnAnyFree", OnAnyFree);
  f("OnAllBusy", OnAllBusy);
}

void Action_Any_Food_Place_Group_Free::OnEnable() {
  EventManager::Subscribe(this, &Action_Any_Food_Place_Group_Free::OnPlaced);
  EventManager::Subscribe(this, &Action_Any_Food_Place_Group_Free::OnFreed);
}

void Action_Any_Food_Place_Group_Free::OnDisable() {
  EventManager::Unsubscribe(this, &Action_Any_Food_Place_Group_Free::OnPlaced);
  EventManager::Unsubscribe(this, &Action_Any_Food_Place_Group_Free::OnFreed);
}

void Action_Any_Food_Place_Group_Free::Check() {
  // A group counts only when it is entirely free. With one group full and another holding a single
  // food, OnAllBusy runs, as it does for an empty list.
  if (std::ranges::any_of(PlaceGroups, [](const Ref<Group_Food_Place>& g) { return g && g->IsAllFree(); })) {
    OnAnyFree();
  } else {
    OnAllBusy();
  }
}

// ---- Action_Trashed ----

void Action_Trashed::Describe(Fields& f) {
  f("CheckFoodPlaces", CheckFoodPlaces);
  f("Action", Action);
}

void Action_Trashed::OnEnable() { EventManager::Subscribe(this, &Action_Trashed::OnTrashed); }
void Action_Trashed::OnDisable() { EventManager::Unsubscribe(this, &Action_Trashed::OnTrashed); }

void Action_Trashed::OnTrashed(const Kitchen_SomethingTrashed& e) {
  // Trash that comes with no place, or from a place not listed, is ignored.
  if (e.FoodPlace && std::ranges::find(CheckFoodPlaces, e.FoodPlace) != CheckFoodPlaces.end()) Action();
}

// ---- Activation_On_Free_Food_Places ----

void Activation_On_Free_Food_Places::Describe(Fields& f) { f("Group_Food_Place", Group_Food_Place); }

// Tied to wake and destroy instead of enable and disable because Refresh switches off this very
// object: if it stopped listening then, it would miss the freed place that should bring it back.
void Activation_On_Free_Food_Places::OnWake() {
  EventManager::Subscribe(this, &Activation_On_Free_Food_Places::OnPlaced);
  EventManager::Subscribe(this, &Activation_On_Free_Food_Places::OnFreed);
}

void Activation_On_Free_Food_Places::OnDestroy() {
  EventManager::Unsubscribe(this, &Activation_On_Free_Food_Places::OnPlaced);
  EventManager::Unsubscribe(this, &Activation_On_Free_Food_Places::OnFreed);
}

void Activation_On_Free_Food_Places::OnStart() {
  // Prunes the group's own list before the first Refresh, so that switched-off places have no say
  // in whether the group is free.
  if (Group_Food_Place) DropInactiveOf(Group_Food_Place->Places);
  Refresh();
}

bool Activation_On_Free_Food_Places::InGroup(const Ref<FoodPlace>& place) const {
  return Group_Food_Place && place && Group_Food_Place->HasFoodPlace(*place);
}

void Activation_On_Free_Food_Places::Refresh() {
  // Without a group the object keeps the state it has.
  if (Group_Food_Place) GetObject().SetActive(Group_Food_Place->IsAllFree());
}

void Activation_On_Free_Food_Places::OnFreed(const Kitchen_FoodPlace_PlaceFreed& e) {
  // One freed place does not settle it, as others in the group may still be busy, so the whole
  // group is asked again.
  if (InGroup(e.FoodPlace)) Refresh();
}

void Activation_On_Free_Food_Places::OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) {
  // Something placed in the group already means that it is not all free, so the object is switched
  // off without asking.
  if (InGroup(e.FoodPlace)) GetObject().SetActive(false);
}
