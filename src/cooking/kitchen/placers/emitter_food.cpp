/*
 * Supplies food and dishes to tap sources and applies those sources in bulk. A plain emitter
 * creates food of its type, while the auto-completing one looks for a dish that already holds food
 * and applies its tap source to it, trying its own places, then its groups, then a list shared by
 * all such emitters. Another component offers whatever already lies on places, filtered by name
 * and cooking state. The last runs several tap sources from one trigger and passes what remains to
 * their trash handling.
 */
#include "cooking/kitchen/placers/emitter_food.h"

#include <algorithm>

#include "cooking/kitchen/effects/food_presenters.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/taps/dst_tap_selection.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/rules/controller_cooking.h"
#include "engine/scene/scene_object.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Emitter_Food);
REGISTER_COMPONENT(Emitter_Food_Auto_Complete);
REGISTER_COMPONENT(Places_Emitter_From);
REGISTER_COMPONENT(Applier_Multiple_Food);

namespace {

// An empty filter list accepts every name; otherwise the match must be exact.
bool Accepts(const std::vector<std::string>& filters, const std::string& name) {
  return filters.empty() || std::ranges::find(filters, name) != filters.end();
}

/// Every live destination, the highest priority first. Shared, as the last resort of every auto-completer.
std::vector<Ref<Dst_Tap_Selection>>& SharedDsts() {
  static std::vector<Ref<Dst_Tap_Selection>> dsts;
  return dsts;
}

}  // namespace

void Emitter_Food::Describe(Fields& f) { f("FoodType", FoodType).CustomValue(Defs_Kitchen::FoodAttribute); }

void Emitter_Food::DescribeOperations(Operations& op) { op("SetupIngredient", &Emitter_Food::SetupIngredient); }

// Machine and presenter are each optional, but the object is renamed to the food type in either
// case.
void Emitter_Food::SetupIngredient() {
  if (!Configs::Current().EnableDebugGUI) return;
  if (const Ref<Machine_Food> machine = GetComponent<Machine_Food>()) {
    machine->Type = FoodType;
    machine->KitType = FoodType;
    machine->Produces = {FoodType};
  }
  GetObject().SetName(FoodType);
  if (const Ref<Presenter_Upgrade_Depended> presenter = GetComponent<Presenter_Upgrade_Depended>()) {
    presenter->Kit = FoodType;
    presenter->Upgrade = FoodType;
  }
}

Ref<Food> Emitter_Food::TryEmitFood() const {
  if (!_emitEnabled) return nullptr;
  return Controller_Cooking::Instance()->CreateFoodByType(FoodType);
}

void Emitter_Food_Auto_Complete::Describe(Fields& f) {
  Emitter_Food::Describe(f);
  f("TapSrc", TapSrc);
  f("FoodPlaces", FoodPlaces);
  f("Group_Food_Places", Group_Food_Places);
}

// An emitter with places or groups of its own does not fill the shared list, though AutoComplete
// still falls back to it when those give nothing.
void Emitter_Food_Auto_Complete::OnStart() {
  if (!FoodPlaces.empty() || !Group_Food_Places.empty()) return;
  Dst_Tap_Selection::ExtractInstancesToSortedList(
      SharedDsts(), [](const auto& a, const auto& b) { return a->ApplyPriority() > b->ApplyPriority(); });
}

// Serves only a dish that already has some food on it; an empty dish is left alone.
bool Emitter_Food_Auto_Complete::TryComplete(Dst_Tap_Selection& dst) {
  const Ref<FoodPlace>& place = dst.FoodPlace();
  const Ref<Dish> dish = place ? place->Dish() : nullptr;
  if (!dish || dish->Foods().empty() || !TapSrc) return false;
  // The number of foods is taken before the loop, because applying can change the dish. It caps
  // the attempts: a dish with 2 foods gets at most 2 applications, and the first refusal ends the
  // loop. One success is enough to return true.
  const size_t count = dish->Foods().size();
  bool applied = false;
  for (size_t i = 0; i < count && TapSrc->TryAutoApplyToDst(dst); ++i) applied = true;
  return applied;
}

// One call serves at most one dish: the search stops at the first destination that accepts
// something. The order is own places, then groups, then shared destinations, so the emitter's own
// places win over a shared destination with high priority.
bool Emitter_Food_Auto_Complete::AutoComplete() {
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    if (const Ref<Dst_Tap_Selection> dst = place ? place->DstTap() : nullptr; dst && TryComplete(*dst)) return true;
  }
  for (const Ref<Group_Food_Place>& group : Group_Food_Places) {
    if (!group) continue;
    for (const Ref<FoodPlace>& place : group->Places) {
      if (const Ref<Dst_Tap_Selection> dst = place ? place->DstTap() : nullptr; dst && TryComplete(*dst)) return true;
    }
  }
  // Copied because applying food can run code that changes the shared list during the search.
  const std::vector<Ref<Dst_Tap_Selection>> shared = SharedDsts();
  return std::ranges::any_of(shared, [this](const Ref<Dst_Tap_Selection>& dst) { return dst && TryComplete(*dst); });
}

void Places_Emitter_From::Describe(Fields& f) {
  f("Places", Places);
  f("AllowRawFood", AllowRawFood);
  f("AllowBurnedFood", AllowBurnedFood);
  f("AllowDish", AllowDish);
  f("Filters", Filters);
}

// Returns the first match in the order of Places, so that order is the priority. Ready food passes
// on status alone, while raw and overcooked food each need their flag. With only AllowRawFood set,
// a burned item is passed over and the search goes on to the next place.
Ref<Food> Places_Emitter_From::EmittedFood() const {
  for (const Ref<FoodPlace>& place : Places) {
    const Ref<Food> food = place ? place->Food() : nullptr;
    if (!food || !Accepts(Filters, food->Type)) continue;
    const bool status = food->Status == Food::Statuses::Ready ||
                        (food->Status == Food::Statuses::Raw && AllowRawFood) ||
                        (food->Status == Food::Statuses::Overcook && AllowBurnedFood);
    if (status) return food;
  }
  return nullptr;
}

Ref<Dish> Places_Emitter_From::EmittedDish() const {
  const std::vector<Ref<Dish>> dishes = EmittedDishes();
  return dishes.empty() ? nullptr : dishes.front();
}

std::vector<Ref<Dish>> Places_Emitter_From::EmittedDishes() const {
  std::vector<Ref<Dish>> dishes;
  if (!AllowDish) return dishes;
  for (const Ref<FoodPlace>& place : Places) {
    const Ref<Dish> dish = place ? place->Dish() : nullptr;
    // Several places can report the same dish, so duplicates are dropped; the remaining dishes
    // keep the order of Places. Dishes are filtered by Name(), foods by Type, against the same
    // list.
    if (dish && Accepts(Filters, dish->Name()) && std::ranges::find(dishes, dish) == dishes.end()) {
      dishes.push_back(dish);
    }
  }
  return dishes;
}

void Applier_Multiple_Food::Describe(Fields& f) {
  f("FoodAppliers", FoodAppliers);
  f("Count", Count);
  f("TapAndBreak", TapAndBreak);
  f("TrueAction", TrueAction);
  f("FalseAction", FalseAction);
}

void Applier_Multiple_Food::DescribeOperations(Operations& op) { op("TryApply", &Applier_Multiple_Food::TryApply); }

// Works in two passes: first apply, then trash. Sources whose CheckFreePlace() is true are skipped
// in both. Without TapAndBreak the second pass also runs after successes, for the sources that
// still fail that check.
void Applier_Multiple_Food::TryApply() {
  // A copy, since the scene actions called in the loops could alter FoodAppliers.
  const std::vector<Ref<Src_Tap_Selection>> sources = FoodAppliers;
  bool anyApplied = false;
  for (const Ref<Src_Tap_Selection>& source : sources) {
    if (!source || source->CheckFreePlace()) continue;
    for (int i = 0; i < Count; ++i) {
      // A refusal does not end the attempts; the source still gets its remaining tries. TrueAction
      // runs once per success, so two sources with Count 2 can fire it up to four times, or only
      // once with TapAndBreak.
      if (!source->TryAutoApply()) continue;
      anyApplied = true;
      TrueAction();
      if (TapAndBreak) return;
    }
  }
  if (TapAndBreak && anyApplied) return;
  for (const Ref<Src_Tap_Selection>& source : sources) {
    if (!source || source->CheckFreePlace()) continue;
    // FalseAction runs before the trash attempt and regardless of its result.
    FalseAction();
    source->TryTrashOnTap(false);
    // Checked again after trashing: with TapAndBreak the pass ends at the first source that now
    // reports a free place, and otherwise moves on to the next.
    if (TapAndBreak && source->CheckFreePlace()) return;
  }
}

bool Emitter_Food_Auto_Complete::CheckDescription() const {
  // Without a tap source there are no click handlers to compete with, so the check passes.
  if (!TapSrc || TapSrc->DisableClickHandlers) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this,
                  "Emitter_Food_Auto_Complete: TapSrc click handlers should be disabled!");
  return false;
}

bool Places_Emitter_From::CheckDescription() const {
  // With no places every query here comes back empty, which is why an empty list is reported.
  if (!Places.empty()) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Places_Emitter_From. Wrong description!");
  return false;
}

bool Applier_Multiple_Food::CheckDescription() const {
  if (!FoodAppliers.empty()) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Applier_Multiple_Food: Wrong description!");
  return false;
}
