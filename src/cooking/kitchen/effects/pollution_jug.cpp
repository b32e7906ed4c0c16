/*
 * Counts the portions a jug makes and refuses more once the count reaches CountPerCycle, until a
 * cleaning resets it. TryPlace raises the count, and OnFoodChangedState brings the look up to date
 * when the portion is done. ClearStart and ClearEnd must then run in that order to empty the jug.
 * Dirtiness is always derived from the count, while _isCooking and _cleaning only mark the phases
 * in between.
 */
#include "cooking/kitchen/effects/pollution_jug.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/indicator_fill.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/state/tutorial/tutorial_names.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Pollution_Jug);

namespace {

void Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void Pollution_Jug::Describe(Fields& f) {
  f("Placer", Placer);
  f("AutoPlace", AutoPlace);
  f("CountPerCycle", CountPerCycle);
  f("DirtyOnStart", DirtyOnStart);
  f("Indicator", Indicator);
  f("NormalState", NormalState);
  f("DirtyState", DirtyState);
  f("TapAreaNormal", TapAreaNormal);
  f("TapAreaDirty", TapAreaDirty);
  f("FoodPlace", FoodPlace);
  f("IgnoreTutorial", IgnoreTutorial);
  f("OnStartClear", OnStartClear);
}

void Pollution_Jug::DescribeOperations(Operations& op) {
  op("TryPlace", &Pollution_Jug::TryPlace);
  op("ClearStart", &Pollution_Jug::ClearStart);
  op("ClearEnd", &Pollution_Jug::ClearEnd);
}

bool Pollution_Jug::CheckDescription() const {
  if (Placer && Indicator) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Pollution_Jug. Wrong description!");
  return false;
}

void Pollution_Jug::OnWake() {
  // A full count is all that makes the jug dirty, so it must be set before ShowState reads it.
  if (DirtyOnStart) _currentCount = CountPerCycle;
  ShowState();
}

void Pollution_Jug::OnUpdate() {
  if (AutoPlace) TryPlace();
}

void Pollution_Jug::TryPlace() {
  // PlaceFood comes last because it acts, while the tests before it only ask. A failed placing
  // leaves the count untouched.
  if (IsDirty() || !Placer || !Placer->HasAnyFreePlaces() || !Placer->PlaceFood()) return;
  // The look follows only once the portion is done, so a portion in progress keeps the clean jug.
  _isCooking = true;
  // With a CountPerCycle of 6, the sixth portion makes IsDirty true at once and blocks a seventh,
  // though the jug still looks clean.
  ++_currentCount;
}

void Pollution_Jug::OnFoodChangedState(CookingStage stage) {
  if (stage == CookingStage::Cooking) return;
  // One portion may fill several places, so it counts as done only when none of them holds raw
  // food. The leading :: is needed because the member FoodPlace hides the class of that name.
  const bool rawLeft = std::ranges::any_of(FoodPlace, [](const Ref<::FoodPlace>& place) {
    return place && place->Food() && place->Food()->Status == Food::Statuses::Raw;
  });
  if (_isCooking && !rawLeft) {
    _isCooking = false;
    ShowState();
  }
  // The lesson pauses the kitchen and points at the wash, so it waits until the jug shows dirty: begun while the
  // last portion still cooks, the pause would keep that portion, and so the wash, from ever coming.
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (IsDirty() && !_isCooking && !IgnoreTutorial && kitchen && !kitchen->IsLevelFinished()) {
    if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
      tutorial->TryBeginTutorial(TutorialNames::KitchenJuiceMix, 0);
    }
  }
}

void Pollution_Jug::ClearStart() {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("limited_combain_refill");
  }
  // The count stays full during the cleaning, so TryPlace keeps refusing; this flag makes
  // CleaningTap offer no second start.
  _cleaning = true;
  OnStartClear();
  // The gauge is set directly, since ShowState would compute it from the count that is still full.
  UpdateIndicator(0);
}

void Pollution_Jug::ClearEnd() {
  _cleaning = false;
  _currentCount = 0;
  ShowState();
}

void Pollution_Jug::UpdateIndicator(float fill) {
  if (Indicator) Indicator->UpdateIndicator(std::clamp(fill, 0.0f, 1.0f));
}

void Pollution_Jug::ShowState() {
  // After 3 of 6 portions the gauge stands at 0.5. A CountPerCycle of 0 avoids the division and
  // shows full, in line with IsDirty, which is then true from the start.
  UpdateIndicator(CountPerCycle > 0 ? static_cast<float>(_currentCount) / static_cast<float>(CountPerCycle) : 1.0f);
  const bool dirty = IsDirty();
  Show(NormalState, !dirty);
  Show(TapAreaNormal, !dirty);
  Show(DirtyState, dirty);
  Show(TapAreaDirty, dirty);
}

Ref<Component> Pollution_Jug::PlacingTap() const {
  if (IsDirty() || !Placer || !Placer->HasAnyFreePlaces()) return nullptr;
  if (!TapAreaNormal || !TapAreaNormal->IsActiveInHierarchy()) return nullptr;
  return TapAreaNormal->GetComponent<Button>();
}

Ref<Component> Pollution_Jug::CleaningTap() const {
  // While the last portion cooks, the jug is already dirty but its dirty tap area is not yet
  // shown, so the activity test holds the tap back until ShowState has run.
  if (!IsDirty() || _cleaning || !TapAreaDirty || !TapAreaDirty->IsActiveInHierarchy()) return nullptr;
  return TapAreaDirty->GetComponent<Button>();
}
