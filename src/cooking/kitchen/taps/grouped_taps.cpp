/*
 * Turns one press on a station into taps on several sources, or into placing food, depending on
 * what the places hold. Parent_Place_Or_Tap tries its placer first and leaves the other case to
 * the Tap of a derived class. The conditional components look at the food and dish of their
 * places, then tap a Src_Tap_Selection, run a placer or offer an item to the trash. Several of
 * them pair two lists by index, so such lists must keep the same order.
 */
#include "cooking/kitchen/taps/grouped_taps.h"

#include <algorithm>

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/core/configs.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"

// Parent_Place_Or_Tap is abstract and can't be created by itself, so only the classes derived from
// it are registered.
REGISTER_COMPONENT(Group_Tap_Selection_Src);
REGISTER_COMPONENT(Imitation_Multiple_Tap);
REGISTER_COMPONENT(PlaceOrTap);
REGISTER_COMPONENT(Group_Place_Or_Tap);
REGISTER_COMPONENT(Tap_Conditional_Place_Or);
REGISTER_COMPONENT(Possible_Place_Or_Tap_Group_If);
REGISTER_COMPONENT(TapCond);
REGISTER_COMPONENT(Cond_Food_Placers_Place);
REGISTER_COMPONENT(Tap_Check_Dish_Food_Count_And);
REGISTER_COMPONENT(Burn_Tap_Dish_Any_Empty_Or);
REGISTER_COMPONENT(Trash_Check_Dish_On);

namespace {

// The places are removed from the list itself, so one that becomes active later isn't checked
// again. What remains was neither null nor inactive at this moment, which lets the caller use it
// without a null check.
void DropInactive(std::vector<Ref<FoodPlace>>& places) {
  std::erase_if(places, [](const Ref<FoodPlace>& place) { return !place || !place->IsActiveInHierarchy(); });
}

/// Upkeep and checks that testers run by hand.
bool IsDebugGateOpen() { return Configs::Current().EnableDebugGUI; }

bool HoldsBurnt(const Ref<FoodPlace>& place) {
  return place && place->Food() && place->Food()->Status == Food::Statuses::Overcook;
}

}  // namespace

void Group_Tap_Selection_Src::Describe(Fields& f) { f("TapSelectionSources", TapSelectionSources); }

void Group_Tap_Selection_Src::DescribeOperations(Operations& op) {
  // OnTap is overloaded, so the cast picks the version without a count.
  op("OnTap", static_cast<void (Group_Tap_Selection_Src::*)()>(&Group_Tap_Selection_Src::OnTap));
  op("GetFoodPlacesFromChilds", &Group_Tap_Selection_Src::GetFoodPlacesFromChilds);
  op("RemoveEmptyReplacers", &Group_Tap_Selection_Src::RemoveEmptyReplacers);
}

void Group_Tap_Selection_Src::GetFoodPlacesFromChilds() {
  if (!IsDebugGateOpen()) return;
  std::vector<Ref<Src_Tap_Selection>> found = GetComponentsInChildren<Src_Tap_Selection>(Inactive::Include);
  // The list is replaced only when something was found, so an object with no sources around it
  // keeps the list it had.
  if (!found.empty()) TapSelectionSources = std::move(found);
}

void Group_Tap_Selection_Src::RemoveEmptyReplacers() {
  if (IsDebugGateOpen())
    std::erase_if(TapSelectionSources, [](const Ref<Src_Tap_Selection>& source) { return !source; });
}

void Group_Tap_Selection_Src::OnPointerClick(const PointerEvent& e) {
  // The loop runs over a copy, so a handler that changes TapSelectionSources doesn't invalidate
  // the iteration. The other loops of this class do the same.
  for (const Ref<Src_Tap_Selection>& source : std::vector(TapSelectionSources)) {
    if (source) source->OnPointerClick(e);
  }
}

void Group_Tap_Selection_Src::OnPointerUp(const PointerEvent& e) {
  for (const Ref<Src_Tap_Selection>& source : std::vector(TapSelectionSources)) {
    if (source) source->OnPointerUp(e);
  }
}

void Group_Tap_Selection_Src::OnTap() {
  for (const Ref<Src_Tap_Selection>& source : std::vector(TapSelectionSources)) {
    if (source) source->OnTap();
  }
}

void Group_Tap_Selection_Src::OnTap(int count) {
  for (const Ref<Src_Tap_Selection>& source : std::vector(TapSelectionSources)) {
    // Skipped sources don't use up the count. With a count of 2 and three sources, the first of
    // which has CheckFreePlace true, the second and third are tapped.
    if (!source || source->CheckFreePlace()) continue;
    source->OnTap();
    // The count is lowered after the tap, which is why a count of 0 still taps one source: it
    // drops to -1 and ends the loop.
    if (--count < 1) return;
  }
}

void Amount_Tap_Selection_Srcs_And::Describe(Fields& f) {
  f("Src_Tap_Selections", Src_Tap_Selections);
  f("Group_Tap_Selection_Src", Group_Tap_Selection_Src);
  f("Count", Count);
}

void Imitation_Multiple_Tap::Describe(Fields& f) {
  f("Amount_Tap_Selection_Srcs_Ands", Amount_Tap_Selection_Srcs_Ands);
}

void Imitation_Multiple_Tap::TapAll() {
  for (const Amount_Tap_Selection_Srcs_And& record : Amount_Tap_Selection_Srcs_Ands) {
    // The whole record is repeated, not each source by itself. With sources A and B, a group and a
    // Count of 3, the order is A, B, group, three times over. A Count of 0 or less taps nothing.
    for (int i = 0; i < record.Count; ++i) {
      for (const Ref<Src_Tap_Selection>& source : record.Src_Tap_Selections) {
        if (source) source->OnTap();
      }
      if (record.Group_Tap_Selection_Src) record.Group_Tap_Selection_Src->OnTap();
    }
  }
}

void Parent_Place_Or_Tap::Describe(Fields& f) {
  f("FoodPlacer", FoodPlacer);
  f("InvalidFoodPlacer", InvalidFoodPlacer);
}

void Parent_Place_Or_Tap::OnPointerClick(const PointerEvent&) {
  // InvalidFoodPlacer sends the press to Tap even when the placer has room. The result of
  // PlaceFood isn't looked at here, so a placement that fails doesn't fall back to Tap.
  if (FoodPlacer && FoodPlacer->HasAnyFreePlaces() && !InvalidFoodPlacer) {
    FoodPlacer->PlaceFood();
  } else {
    Tap();
  }
}

void PlaceOrTap::Describe(Fields& f) {
  Parent_Place_Or_Tap::Describe(f);
  f("TapSrc", TapSrc);
}

void PlaceOrTap::Tap() {
  if (TapSrc) TapSrc->OnTap();
}

void Group_Place_Or_Tap::Describe(Fields& f) {
  Parent_Place_Or_Tap::Describe(f);
  f("TapSrcGroup", TapSrcGroup);
}

void Group_Place_Or_Tap::Tap() {
  if (TapSrcGroup) TapSrcGroup->OnTap();
}

void Tap_Conditional_Place_Or::Describe(Fields& f) {
  Parent_Place_Or_Tap::Describe(f);
  f("FoodPlacesGroup", FoodPlacesGroup);
  f("TapSelectionGroup", TapSelectionGroup);
  f("CheckType", CheckType);
}

int Tap_Conditional_Place_Or::FreePlacesCount() const {
  if (!FoodPlacesGroup) return 0;
  return static_cast<int>(std::ranges::count_if(FoodPlacesGroup->Places, [this](const Ref<FoodPlace>& place) {
    if (!place || !place->IsActiveInHierarchy()) return false;
    // AnyEmptyPlace asks for a free place. AnyNotDish only asks that no dish is there, so a place
    // with loose food still counts.
    return CheckType == ::CheckType::AnyEmptyPlace ? place->IsFree() : !place->Dish();
  }));
}

void Tap_Conditional_Place_Or::Tap() {
  if (!TapSelectionGroup) return;
  // The places are counted once, before the first tap, because taps may fill them. From here on
  // the number is a budget that the loop below spends itself.
  int free = FreePlacesCount();
  const std::vector<Ref<Src_Tap_Selection>> sources = TapSelectionGroup->TapSelectionSources;
  if (free <= 0) {
    // Nowhere to go: everything is offered to the trash at once.
    for (const Ref<Src_Tap_Selection>& source : sources) {
      if (source) source->TryAutoTrash();
    }
    return;
  }
  for (const Ref<Src_Tap_Selection>& source : sources) {
    if (!source) continue;
    // With 2 places and 3 sources, the first two sources are tapped and the third gets FreePlace.
    // A missing source costs nothing from the budget.
    if (free > 0) {
      source->OnTap();
      --free;
    } else {
      source->FreePlace();
    }
  }
}

void Possible_Place_Or_Tap_Group_If::Describe(Fields& f) {
  Group_Place_Or_Tap::Describe(f);
  f("FoodPlaces", FoodPlaces);
  f("CheckType", CheckType);
}

void Possible_Place_Or_Tap_Group_If::Tap() {
  if (CheckPlaces()) Group_Place_Or_Tap::Tap();
}

bool Possible_Place_Or_Tap_Group_If::CheckPlaces() {
  DropInactive(FoodPlaces);
  // Burnt food on the placer's own places lets the tap through first, whatever room FoodPlaces
  // has. Otherwise a full station would also block the tap on its burnt food.
  if (FoodPlacer && std::ranges::any_of(FoodPlacer->AllPlaces(), HoldsBurnt)) return true;
  switch (CheckType) {
    // With no active place left in the list both cases give false, so the group isn't tapped.
    case ::CheckType::AnyNotDish:
      return std::ranges::any_of(FoodPlaces, [](const Ref<FoodPlace>& place) { return !place->Dish(); });
    case ::CheckType::AnyEmptyPlace:
      return std::ranges::any_of(FoodPlaces, [](const Ref<FoodPlace>& place) { return place->IsFree(); });
  }
  return false;
}

void TapCond::Describe(Fields& f) {
  f("TapAndBreak", TapAndBreak);
  f("TypeCondition", TypeCondition);
  f("ConditionPlaces", ConditionPlaces);
  f("Places", Places);
}

void TapCond::DescribeOperations(Operations& op) { op("Tap", &TapCond::Tap); }

void TapCond::OnWake() {
  if (ConditionPlaces.empty() || Places.empty())
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "TapCond: Wrong description!");
}

void TapCond::Tap() {
  // Inactive condition places leave with their partners, so that each still taps its own place.
  if (std::exchange(_removeInactivePlaces, false)) {
    // Runs from the back, so that erasing an entry doesn't shift the ones still to be visited.
    // This happens on the first tap only: a place that goes inactive later stays in the list.
    for (size_t i = ConditionPlaces.size(); i-- > 0;) {
      if (ConditionPlaces[i] && ConditionPlaces[i]->IsActiveInHierarchy()) continue;
      ConditionPlaces.erase(ConditionPlaces.begin() + static_cast<std::ptrdiff_t>(i));
      if (i < Places.size()) Places.erase(Places.begin() + static_cast<std::ptrdiff_t>(i));
    }
  }
  for (size_t i = 0; i < ConditionPlaces.size(); ++i) {
    const Ref<FoodPlace>& condition = ConditionPlaces[i];
    // The food must lie on the condition place itself; a dish there isn't looked into.
    if (!condition->Food() || condition->Food()->Type != TypeCondition || Places.empty()) continue;
    if (i < Places.size() && Places[i]) {
      if (const Ref<Src_Tap_Selection> source = Places[i]->SrcTap()) source->OnTap();
    }
    // The first match ends the tap, even when its partner had no source to tap. With TapAndBreak
    // off, the partner of each matching place is tapped.
    if (TapAndBreak) return;
  }
}

void Cond_Food_Placers_Place::Describe(Fields& f) {
  f("TypeCondition", TypeCondition);
  f("ConditionPlaces", ConditionPlaces);
  f("FoodPlacers", FoodPlacers);
  f("PlaceIfNoFood", PlaceIfNoFood);
  f("PlaceIfNoDish", PlaceIfNoDish);
  f("PlaceIfNoAlias", PlaceIfNoAlias);
}

void Cond_Food_Placers_Place::DescribeOperations(Operations& op) { op("Tap", &Cond_Food_Placers_Place::Tap); }

void Cond_Food_Placers_Place::Tap() {
  // The lists are paired by index, so with unequal lengths there is no telling which placer
  // belongs to which place, and nothing is placed.
  if (ConditionPlaces.empty() || ConditionPlaces.size() != FoodPlacers.size()) return;
  // A place out of the scene leaves with its placer: dropped alone, it would leave the lists unequal, and a station
  // with one place hidden, as a machine's smaller upgrade, would never place again.
  for (size_t i = ConditionPlaces.size(); i-- > 0;) {
    if (ConditionPlaces[i] && ConditionPlaces[i]->IsActiveInHierarchy()) continue;
    ConditionPlaces.erase(ConditionPlaces.begin() + static_cast<std::ptrdiff_t>(i));
    FoodPlacers.erase(FoodPlacers.begin() + static_cast<std::ptrdiff_t>(i));
  }
  for (size_t i = 0; i < ConditionPlaces.size(); ++i) {
    const Ref<FoodPlace>& place = ConditionPlaces[i];
    const Ref<::FoodPlacer>& placer = FoodPlacers[i];
    if (!placer) continue;
    const Ref<::Dish> dish = place->Dish();
    const bool foodFits = place->Food() && place->Food()->Type == TypeCondition;
    // With PlaceIfNoAlias the dish must have an empty alias, and an empty TypeCondition then
    // accepts a dish of any name. Without it the alias is ignored and the name must equal
    // TypeCondition.
    const bool dishFits =
        dish && (PlaceIfNoAlias ? dish->Alias().empty() && (TypeCondition.empty() || dish->Name() == TypeCondition)
                                : dish->Name() == TypeCondition);
    // Each test that passes tries the placer, and a refusal moves on to the next test and then to
    // the next pair. So one press has at most one successful placement, from the earliest pair
    // that manages it. An empty place with both PlaceIfNoDish and PlaceIfNoFood set can try the
    // same placer twice.
    if (foodFits && placer->PlaceFood()) return;
    if (dishFits && placer->PlaceFood()) return;
    if (PlaceIfNoDish && !dish && placer->PlaceFood()) return;
    if (PlaceIfNoFood && !place->Food() && placer->PlaceFood()) return;
  }
}

void Tap_Check_Dish_Food_Count_And::Describe(Fields& f) {
  f("CandyBoxPlace", CandyBoxPlace);
  f("MinFoodCount", MinFoodCount);
}

void Tap_Check_Dish_Food_Count_And::DescribeOperations(Operations& op) {
  op("Validate", &Tap_Check_Dish_Food_Count_And::Validate);
}

void Tap_Check_Dish_Food_Count_And::Validate() {
  if (IsDebugGateOpen() && !CandyBoxPlace) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Tap_Check_Dish_Food_Count_And. Wrong description!");
  }
}

void Tap_Check_Dish_Food_Count_And::OnPointerClick(const PointerEvent&) {
  const Ref<::Dish> dish = CandyBoxPlace ? CandyBoxPlace->Dish() : nullptr;
  const Ref<Src_Tap_Selection> source = dish ? dish->SrcTap() : nullptr;
  if (!source) return;
  // The count must be above MinFoodCount. With the default of 4, a dish of 4 foods goes to
  // TryTrashOnTap and a dish of 5 is tapped.
  if (static_cast<int>(dish->Foods().size()) > MinFoodCount) {
    source->OnTap();
  } else {
    source->TryTrashOnTap(true);
  }
}

void Burn_Tap_Dish_Any_Empty_Or::Describe(Fields& f) {
  f("IsIPointerClickHandler", IsIPointerClickHandler);
  f("PlacesToCheckForBurn", PlacesToCheckForBurn);
  f("Src_Tap_Selection", Src_Tap_Selection);
  f("TargetPlaces", TargetPlaces);
}

void Burn_Tap_Dish_Any_Empty_Or::DescribeOperations(Operations& op) {
  op("CheckGroup", &Burn_Tap_Dish_Any_Empty_Or::CheckGroup);
  op("SetConditionOrderAsDish", &Burn_Tap_Dish_Any_Empty_Or::SetConditionOrderAsDish);
}

void Burn_Tap_Dish_Any_Empty_Or::SetConditionOrderAsDish() {
  const Ref<Transform>& parent = GetTransform().Parent();
  if (!IsDebugGateOpen() || !parent) return;
  // Both fields are overwritten with what the parent has. If it has no source, CheckGroup does
  // nothing until one is set.
  Src_Tap_Selection = parent->GetComponent<::Src_Tap_Selection>();
  PlacesToCheckForBurn = parent->GetComponentsInChildren<FoodPlace>(Inactive::Include);
}

void Burn_Tap_Dish_Any_Empty_Or::CheckGroup() {
  if (!Src_Tap_Selection) return;
  // Burnt food is reason enough for the tap, even when TargetPlaces is unset or has no room. For
  // room, an active place without a dish is enough, whatever food lies there.
  const bool burnt = std::ranges::any_of(PlacesToCheckForBurn, HoldsBurnt);
  const bool room = TargetPlaces && std::ranges::any_of(TargetPlaces->Places, [](const Ref<FoodPlace>& place) {
                      return place && place->IsActiveInHierarchy() && !place->Dish();
                    });
  if (burnt || room) Src_Tap_Selection->OnTap();
}

void Trash_Check_Dish_On::Describe(Fields& f) {
  f("Place", Place);
  f("Dish", Dish);
  f("FilterAlias", FilterAlias);
}

void Trash_Check_Dish_On::DescribeOperations(Operations& op) { op("Validate", &Trash_Check_Dish_On::Validate); }

void Trash_Check_Dish_On::Validate() {
  if (IsDebugGateOpen() && !Place && !Dish) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Trash_Check_Dish_On. Wrong description!");
  }
}

void Trash_Check_Dish_On::OnPointerClick(const PointerEvent&) {
  // A set Place wins over Dish: when the place is empty, the Dish field isn't used in its stead.
  const Ref<::Dish> dish = Place ? Place->Dish() : Dish;
  const Ref<Src_Tap_Selection> source = dish ? dish->SrcTap() : nullptr;
  if (!source) return;
  // This must come before OnTap, so that the tap runs with the answer for the present dish. It is
  // written on each press that finds a source, since the value stays on the source and could be
  // left from a dish with another alias. An empty FilterAlias gives false for every dish.
  source->AllowTrashGood = std::ranges::find(FilterAlias, dish->Alias()) != FilterAlias.end();
  source->OnTap();
}
