/*
 * Moves food between kitchen places without handing over the food object: the target is filled by
 * a placer or by type name, and the source is freed after that. Moves start from named operations
 * or, in the automatic emitter, from place events that lead to the same MoveOne as the manual one.
 * Places_Placer_From also reports when its sources are empty. Places_Additional_Check_Free moves
 * nothing and just answers a yes-or-no question about a list of places.
 */
#include "cooking/kitchen/placers/place_movers.h"

#include <algorithm>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Emitter_Food_Place_To_Place_Manual);
REGISTER_COMPONENT(Emitter_Food_Place_To_Place_Auto);
REGISTER_COMPONENT(Emmiter_Food_Place_To_Group_Type);
REGISTER_COMPONENT(Places_Placer_From);
REGISTER_COMPONENT(Places_Move_Food_Between_Place_Group_And_Check_Final);
REGISTER_COMPONENT(Places_Additional_Check_Free);

namespace {

bool Contains(const std::vector<Ref<FoodPlace>>& places, const Ref<FoodPlace>& place) {
  return std::ranges::find(places, place) != places.end();
}

void DropInactive(std::vector<Ref<FoodPlace>>& places) {
  std::erase_if(places, [](const Ref<FoodPlace>& place) { return !place || !place->IsActiveInHierarchy(); });
}

}  // namespace

void Emitter_Food_Place_To_Place_Manual::Describe(Fields& f) {
  f("FilterFoods", FilterFoods);
  f("InputPlaceGroup", InputPlaceGroup);
  f("FoodPlacer", FoodPlacer);
  f("ReplaceIfNoEmptyPlaces", ReplaceIfNoEmptyPlaces);
}

void Emitter_Food_Place_To_Place_Manual::DescribeOperations(Operations& op) {
  op("TryMoveFoodByPlacer", &Emitter_Food_Place_To_Place_Manual::TryMoveFoodByPlacer);
  op("SetOnFreedPlaceGroupAndFoodPlace", &Emitter_Food_Place_To_Place_Manual::SetOnFreedPlaceGroupAndFoodPlace);
}

void Emitter_Food_Place_To_Place_Manual::SetOnFreedPlaceGroupAndFoodPlace() {
  // The member FoodPlacer hides the class of the same name, hence the :: in the template argument.
  if (Configs::Current().EnableDebugGUI) FoodPlacer = GetComponent<::FoodPlacer>();
}

// DropInactive edits the group's own Places list, so other users of that group lose the inactive
// places too, while _outputs is a private copy. Both are trimmed once, here; a place activated
// later is not put back by this class.
void Emitter_Food_Place_To_Place_Manual::OnStart() {
  if (InputPlaceGroup) DropInactive(InputPlaceGroup->Places);
  if (!FoodPlacer) return;
  _outputs = FoodPlacer->AllPlaces();
  DropInactive(_outputs);
}

void Emitter_Food_Place_To_Place_Manual::TryMoveFoodByPlacer() {
  if (IsActiveInHierarchy()) MoveOne();
}

// Takes the first busy place whose food passes the filter and stops there, so one call moves one
// item at most. With FilterFoods empty, any busy place will do.
void Emitter_Food_Place_To_Place_Manual::MoveOne() {
  if (!InputPlaceGroup || !FoodPlacer) return;
  if (!ReplaceIfNoEmptyPlaces && !FoodPlacer->HasAnyFreePlaces()) return;
  for (const Ref<FoodPlace>& place : InputPlaceGroup->Places) {
    if (!place || place->IsFree()) continue;
    if (!FilterFoods.empty() &&
        (!place->Food() || std::ranges::find(FilterFoods, place->Food()->Type) == FilterFoods.end())) {
      continue;
    }
    // In this mode the outputs are all emptied before placing, even if some were free. It happens
    // after a source is found, so a call without matching food leaves the outputs alone.
    if (ReplaceIfNoEmptyPlaces) {
      for (const Ref<FoodPlace>& output : FoodPlacer->AllPlaces()) {
        if (output) output->FreePlace();
      }
    }
    FoodPlacer->PlaceFood();
    place->FreePlace();
    return;
  }
}

void Emitter_Food_Place_To_Place_Auto::OnEnable() {
  EventManager::Subscribe(this, &Emitter_Food_Place_To_Place_Auto::OnFreed);
  EventManager::Subscribe(this, &Emitter_Food_Place_To_Place_Auto::OnPlaced);
}

void Emitter_Food_Place_To_Place_Auto::OnDisable() {
  EventManager::Unsubscribe(this, &Emitter_Food_Place_To_Place_Auto::OnFreed);
  EventManager::Unsubscribe(this, &Emitter_Food_Place_To_Place_Auto::OnPlaced);
}

// A freed output counts only if ready food left it. _outputs is filled in OnStart, so events
// before that match nothing.
void Emitter_Food_Place_To_Place_Auto::OnFreed(const Kitchen_FoodPlace_PlaceFreed& e) {
  if (e.Food && e.Food->Status == Food::Statuses::Ready && Contains(_outputs, e.FoodPlace)) MoveOne();
}

void Emitter_Food_Place_To_Place_Auto::OnPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) {
  if (e.Food && InputPlaceGroup && Contains(InputPlaceGroup->Places, e.FoodPlace)) MoveOne();
}

void Emmiter_Food_Place_To_Group_Type::Container_Groups::Describe(Fields& f) {
  f("Group", Group);
  f("GroupPlacers", GroupPlacers);
}

void Emmiter_Food_Place_To_Group_Type::Describe(Fields& f) {
  f("CheckGroups", CheckGroups);
  f("Place", Place);
}

void Emmiter_Food_Place_To_Group_Type::DescribeOperations(Operations& op) {
  op("TryMoveFood", &Emmiter_Food_Place_To_Group_Type::TryMoveFood);
}

// A group that already holds the type wins even when it is full: the food then waits instead of
// opening a second group. An empty group is tried when no group holds the type.
void Emmiter_Food_Place_To_Group_Type::TryMoveFood() {
  if (!IsActiveInHierarchy() || !Place || !Place->Food()) return;
  // Inactive groups are erased for good, not just passed over in this call. The lambdas below
  // depend on the erasing, as they use entry.Group without a null test.
  std::erase_if(CheckGroups,
                [](const Container_Groups& entry) { return !entry.Group || !entry.Group->IsActiveInHierarchy(); });
  const std::string type = Place->Food()->Type;
  const auto holding =
      std::ranges::find_if(CheckGroups, [&](const Container_Groups& entry) { return entry.Group->HasFood(type); });
  if (holding != CheckGroups.end()) {
    if (holding->Group->IsAnyFree()) MoveInto(*holding);
    return;
  }
  const auto empty =
      std::ranges::find_if(CheckGroups, [](const Container_Groups& entry) { return entry.Group->IsAllFree(); });
  if (empty != CheckGroups.end()) MoveInto(*empty);
}

// The reference points into the food that Place holds, so it must not be read after FreePlace.
// Without a placer for the type nothing is freed and the food stays.
void Emmiter_Food_Place_To_Group_Type::MoveInto(const Container_Groups& entry) {
  const std::string& type = Place->Food()->Type;
  const auto placer = std::ranges::find_if(entry.GroupPlacers,
                                           [&](const Ref<FoodPlacer>& each) { return each && each->FoodType == type; });
  if (placer == entry.GroupPlacers.end()) return;
  (*placer)->PlaceFood();
  Place->FreePlace();
}

void Places_Placer_From::Describe(Fields& f) {
  f("FoodType", FoodType);
  f("PlaceAll", PlaceAll);
  f("ClearIfPlaced", ClearIfPlaced);
  f("SourcePlaces", SourcePlaces);
  f("DstPlaces", DstPlaces);
  f("OnEmpty", OnEmpty);
  f("CheckOnStart", CheckOnStart);
}

void Places_Placer_From::DescribeOperations(Operations& op) { op("TryPlace", &Places_Placer_From::TryPlace); }

void Places_Placer_From::TryPlace() {
  bool moved = false;
  for (const Ref<FoodPlace>& source : SourcePlaces) {
    if (!source || !source->Food() || source->Food()->Type != FoodType) continue;
    // Searched anew for each source, because every move fills a target. A source that finds none
    // keeps its food.
    const auto target = std::ranges::find_if(DstPlaces, [](const Ref<FoodPlace>& place) {
      return place && place->IsActiveInHierarchy() && place->IsFree();
    });
    if (target == DstPlaces.end()) continue;
    (*target)->PlaceFood(FoodType);
    source->FreePlace();
    // The exchange lets the event and the tutorial signal through on the first move alone, so
    // Count is 1 however many moves follow.
    if (!std::exchange(moved, true)) {
      EventManager::Fire(Kitchen_PlaceFood{.Food = FoodType, .Count = 1});
      if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
        tutorial->EmitEvent("place_food", FoodType);
      }
    }
    if (!PlaceAll) break;
  }
  // Clears leftovers of any type once something has moved. With FoodType A, sources A, A and B,
  // and one free target, the first A moves, the second A and B are discarded, and OnEmpty fires.
  if (moved && PlaceAll && ClearIfPlaced) {
    for (const Ref<FoodPlace>& source : SourcePlaces) {
      if (source && source->IsBusy()) source->FreePlace();
    }
  }
  CheckEmpty();
}

// Null sources count as empty, and so does a list without entries. TryPlace calls this even if
// nothing moved, so OnEmpty can fire again on each call while the sources are empty.
void Places_Placer_From::CheckEmpty() {
  if (std::ranges::all_of(SourcePlaces, [](const Ref<FoodPlace>& place) { return !place || place->IsFree(); }))
    OnEmpty();
}

// Polls until the level has started, then checks once, which catches sources that are empty from
// the outset.
void Places_Placer_From::OnUpdate() {
  if (!CheckOnStart || _startChecked) return;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (!kitchen || !kitchen->LevelStarted) return;
  _startChecked = true;
  CheckEmpty();
}

void Places_Move_Food_Between_Place_Group_And_Check_Final::Describe(Fields& f) {
  f("InputPlaces", InputPlaces);
  f("OutputPlaces", OutputPlaces);
  f("FoodType", FoodType);
}

void Places_Move_Food_Between_Place_Group_And_Check_Final::DescribeOperations(Operations& op) {
  op("AddPlace", &Places_Move_Food_Between_Place_Group_And_Check_Final::AddPlace);
  op("Move", &Places_Move_Food_Between_Place_Group_And_Check_Final::Move);
}

// The final places are just counted to set a limit; the food goes to OutputPlaces. They are known
// only through AddPlace, and before its first call Move does nothing.
void Places_Move_Food_Between_Place_Group_And_Check_Final::Move() {
  const int free = static_cast<int>(
      std::ranges::count_if(_finalPlaces, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); }));
  if (free == 0 || FoodType.empty() || !InputPlaces || !OutputPlaces) return;
  const int busy = static_cast<int>(InputPlaces->Places.size()) - InputPlaces->FreePlaceCount();
  // With 2 free final places and 3 busy inputs the limit is 2; with 4 and 3 it is 3.
  const int count = std::min(free, busy);
  for (int i = 0; i < count; ++i) {
    if (OutputPlaces->IsAnyFree()) OutputPlaces->PlaceFood(FoodType);
  }
  InputPlaces->FreePlace(free);
}

void Places_Additional_Check_Free::Describe(Fields& f) {
  f("Places", Places);
  f("PlacesCondition", PlacesCondition);
  f("CheckFoodType", CheckFoodType);
}

// Null places never decide the answer. For an empty list the first condition holds and the other
// two do not.
bool Places_Additional_Check_Free::Check() const {
  switch (PlacesCondition) {
    case Condition::ALL_PLACES_EMPTY:
      return std::ranges::none_of(Places, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); });
    case Condition::ANY_PLACE_EMPTY:
      return std::ranges::any_of(Places, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); });
    case Condition::ANY_FOOD_CONTAINS:
      return std::ranges::any_of(Places, [this](const Ref<FoodPlace>& place) {
        return place && place->Food() && place->Food()->Type == CheckFoodType;
      });
  }
  // Each case returns, so this is reached only by a value outside the enum.
  Log::TraceError(Tag_Cooking_Log::Kitchen, this,
                  "FreePlaceAction.CheckCondition: Unknown condition " + std::string(EnumName(PlacesCondition)));
  return false;
}
