/*
 * Runs a fryer that takes one batch at a time and needs cleaning after a number of batches or
 * after food burns. TryPlaceFood marks it busy, and the food events lead to FreeFryer, which
 * counts the batch once all places are empty. While IsDirty holds, new food is refused. Clear
 * starts the cleaning clip, an optional oil clip follows, and OnClipStopped then resets the count.
 * UpdateState brings items, indicator and tap areas into line with these fields, so it has to run
 * after they change.
 */
#include "cooking/kitchen/effects/deep_fryer_state.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/indicator_fill.h"
#include "cooking/state/config/tutorial_info.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Controller_Deep_Fryer_State);

namespace {

constexpr const char* FryerTutorial = "SeoulDeepFryer";

void Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void Controller_Deep_Fryer_State::Describe(Fields& f) {
  f("CountPerCycle", CountPerCycle);
  f("Placers", Placers);
  f("NormalState", NormalState);
  f("DirtyState", DirtyState);
  f("Oil", Oil);
  f("GrillTapArea", GrillTapArea);
  f("FoodTypes", FoodTypes);
  f("FoodTapAreas", FoodTapAreas);
  f("Indicator", Indicator);
  f("CleaAnim", CleaAnim);
  f("OilAnim", OilAnim);
}

void Controller_Deep_Fryer_State::DescribeOperations(Operations& op) {
  op("TryPlaceFood", &Controller_Deep_Fryer_State::TryPlaceFoodOf);
  op("Clear", &Controller_Deep_Fryer_State::Clear);
}

void Controller_Deep_Fryer_State::OnWake() {
  for (size_t i = 0; i < FoodTypes.size(); ++i) {
    // FoodTapAreas is matched to FoodTypes by index; a shorter list gives an empty area here,
    // which is logged and which Show passes over.
    const Ref<SceneObject> area = i < FoodTapAreas.size() ? FoodTapAreas[i] : nullptr;
    if (FoodTypes[i].empty() || !area) {
      Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Controller_Deep_Fryer_State. Wrong description!");
    }
    _foodTapAreas.emplace(FoodTypes[i], area);
  }
  if (CleaAnim) CleaAnim->GetObject().SetActive(false);
  if (OilAnim) OilAnim->GetObject().SetActive(false);
  UpdateState();
}

void Controller_Deep_Fryer_State::OnStart() {
  if (CleaAnim) CleaAnim->Stopped.Add(this, &Controller_Deep_Fryer_State::OnClipStopped);
  if (OilAnim) OilAnim->Stopped.Add(this, &Controller_Deep_Fryer_State::OnClipStopped);
}

void Controller_Deep_Fryer_State::OnEnable() {
  Holder_Instances::OnEnable();
  EventManager::Subscribe(this, &Controller_Deep_Fryer_State::OnOvercook);
  EventManager::Subscribe(this, &Controller_Deep_Fryer_State::OnFoodReplace);
  EventManager::Subscribe(this, &Controller_Deep_Fryer_State::OnSecondChance);
}

void Controller_Deep_Fryer_State::OnDisable() {
  Holder_Instances::OnDisable();
  EventManager::Unsubscribe(this, &Controller_Deep_Fryer_State::OnOvercook);
  EventManager::Unsubscribe(this, &Controller_Deep_Fryer_State::OnFoodReplace);
  EventManager::Unsubscribe(this, &Controller_Deep_Fryer_State::OnSecondChance);
}

void Controller_Deep_Fryer_State::OnDestroy() {
  if (CleaAnim) CleaAnim->Stopped.Remove(this, &Controller_Deep_Fryer_State::OnClipStopped);
  if (OilAnim) OilAnim->Stopped.Remove(this, &Controller_Deep_Fryer_State::OnClipStopped);
}

// Empty references are skipped, and a fryer without placers counts as free.
bool Controller_Deep_Fryer_State::AllPlacesFree() const {
  return std::ranges::none_of(Placers,
                              [](const Ref<FoodPlacer>& placer) { return placer && placer->HasAnyBusyPlaces(); });
}

bool Controller_Deep_Fryer_State::IsCleaning() const {
  return (CleaAnim && CleaAnim->IsPlaying()) || (OilAnim && OilAnim->IsPlaying());
}

// All or nothing: food from one placer blocks the others too, so the answer is either empty or
// each placer that is set.
std::vector<Ref<FoodPlacer>> Controller_Deep_Fryer_State::ReadyPlacers() const {
  if (IsDirty() || !AllPlacesFree()) return {};
  std::vector<Ref<FoodPlacer>> ready;
  for (const Ref<FoodPlacer>& placer : Placers) {
    if (placer) ready.push_back(placer);
  }
  return ready;
}

// Gives nothing while a cleaning clip plays, even though the fryer is still dirty then, because
// Clear would ignore the tap.
Ref<Component> Controller_Deep_Fryer_State::CleaningTap() const {
  if (!IsDirty() || IsCleaning() || !GrillTapArea || !GrillTapArea->IsActiveInHierarchy()) return nullptr;
  return GrillTapArea->GetComponent<Button>();
}

void Controller_Deep_Fryer_State::TryPlaceFood(const Ref<FoodPlacer>& placer) {
  if (!placer) return;
  // Compares transforms, not references, so another FoodPlacer on the same object is accepted.
  // From here on the listed placer is used, not the one passed in.
  const auto own = std::ranges::find_if(Placers, [&](const Ref<FoodPlacer>& listed) {
    return listed && &listed->GetTransform() == &placer->GetTransform();
  });
  if (own == Placers.end()) return;
  if (IsDirty() || !AllPlacesFree()) return (*own)->AnswerRefusedTap();
  (*own)->PlaceFood();
  _currentFood = (*own)->FoodType;
  _isBusy = true;
  UpdateState();
}

void Controller_Deep_Fryer_State::TryPlaceFoodOf(std::string foodType) {
  for (const Ref<FoodPlacer>& placer : Placers) {
    if (placer && placer->FoodType == foodType) return TryPlaceFood(placer);
  }
}

// Called for events that may concern one piece only. If three places are filled, the first two
// removals still find a busy place and return; the third frees the fryer and adds 1. Clearing
// `_isBusy` keeps further events from counting the same batch again. An overcooked batch is not
// added, since OnOvercook has already set the count to CountPerCycle.
void Controller_Deep_Fryer_State::FreeFryer(bool count) {
  if (!_isBusy || !AllPlacesFree()) return;
  _isBusy = false;
  _currentFood.clear();
  if (count && !_overcooked) ++_currentCount;
  UpdateState();
}

void Controller_Deep_Fryer_State::OnFoodReplace(const Kitchen_FoodReplace&) { FreeFryer(true); }

void Controller_Deep_Fryer_State::OnSecondChance(const Kitchen_SecondChanceOvercook&) { FreeFryer(false); }

void Controller_Deep_Fryer_State::OnOvercook(const Kitchen_Overcook& e) {
  if (_overcooked) return;
  const bool ours = std::ranges::any_of(Placers, [&](const Ref<FoodPlacer>& placer) {
    // Only the first group of each placer is asked whether the burnt food type belongs to this
    // fryer.
    if (!placer || placer->PlacesGroups.empty() || !placer->PlacesGroups.front()) return false;
    return placer->PlacesGroups.front()->HasFood(e.FoodType);
  });
  if (!ours) return;
  _overcooked = true;
  _currentCount = CountPerCycle;
  // Refreshes the view only. The tap areas stay as they are until FreeFryer calls UpdateState, so
  // the one for the current food remains while the burnt food is still inside.
  UpdateView();
}

// Starts the cleaning but leaves the count and the overcooked flag alone; OnClipStopped resets
// them at the end. A second tap while a clip plays does nothing.
void Controller_Deep_Fryer_State::Clear() {
  if (IsCleaning()) return;
  Show(GrillTapArea, false);
  Show(DirtyState, false);
  if (CleaAnim) {
    CleaAnim->GetObject().SetActive(true);
    CleaAnim->Play(true);
  }
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("fryer_clean_complete");
  }
  if (Indicator) Indicator->TryStopPunch();
}

void Controller_Deep_Fryer_State::OnClipStopped(VectorClip& clip) {
  clip.GetObject().SetActive(false);
  if (CleaAnim && &clip == CleaAnim.Get()) {
    // With an oil clip, Oil stays hidden until that clip has stopped; without one it is shown
    // right away. The return below puts off the reset until the last clip is done.
    Show(Oil, !OilAnim);
    if (OilAnim) {
      OilAnim->GetObject().SetActive(true);
      OilAnim->Play(true);
      return;
    }
  } else if (OilAnim && &clip == OilAnim.Get()) {
    Show(Oil, true);
  } else {
    return;
  }
  // Both fields have to be reset before UpdateState, which draws from them.
  _overcooked = false;
  _currentCount = 0;
  UpdateState();
}

void Controller_Deep_Fryer_State::UpdateView() {
  const bool dirty = IsDirty();
  Show(NormalState, !dirty);
  Show(DirtyState, dirty);
  // The check keeps the division from meeting zero. With 2 batches of 8 the indicator gets 0.25;
  // after an overcook it gets 1.
  if (Indicator && CountPerCycle > 0) {
    Indicator->UpdateIndicator(static_cast<float>(_currentCount) / static_cast<float>(CountPerCycle));
  }
}

void Controller_Deep_Fryer_State::UpdateTapAreas() {
  // Hides all areas before showing one. Doing both in a single loop could hide the right area
  // again if two food types share it.
  for (const auto& [type, area] : _foodTapAreas) Show(area, false);
  if (const auto found = _foodTapAreas.find(_currentFood); found != _foodTapAreas.end()) Show(found->second, true);
  Show(GrillTapArea, IsDirty());
}

void Controller_Deep_Fryer_State::UpdateState() {
  UpdateView();
  UpdateTapAreas();
  if (!IsDirty()) return;
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  const Ref<Controller_Defs>& defs = Controller_Defs::Instance();
  const TutorialInfo* tutorial = defs ? defs->FindTutorialInfo(FryerTutorial) : nullptr;
  // The tutorial is tried only for a dirty fryer, on a city level in the region that its own entry
  // names.
  if (!tutorial || !level || !level->CurLevelId().IsCityLevel() || level->CurRegionId() != tutorial->Region) return;
  if (const Ref<Controller_Tutorial>& tutorials = Controller_Tutorial::Instance()) {
    tutorials->TryBeginTutorial(FryerTutorial, 0);
  }
}
