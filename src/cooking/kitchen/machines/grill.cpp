/*
 * Moves each food place through a list of cooking stages and swaps the food on it when a stage's
 * time is up. A placed-food event starts a place at the first stage, or at the second with the
 * chef booster; OnUpdate then runs the clock, picks the next stage and hands it to TryPlaceFood.
 * Stage, clock, timer and hold flag sit in four maps keyed by the place's address, and those keys
 * keep no place alive. Stage and clock have to be set before food is put down, because
 * TryPlaceFood and the handler of the placed event both read the stage.
 */
#include "cooking/kitchen/machines/grill.h"

#include <algorithm>

#include "base/fields.h"
#include "base/frame_time.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Grill);

namespace {

bool HasBooster(BoosterName booster) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && level->HasCurBooster(booster);
}

/// Read from the pool's template of that type, so that a stage can be judged before its food exists.
bool IsBurnt(const Grill::GrillStage& stage) {
  if (stage.IsEmpty()) return false;
  const Ref<Food> sample = Controller_Prefabs::Instance()->GetFoodByType(stage.FoodResultType, true);
  return sample && sample->Status == Food::Statuses::Overcook;
}

}  // namespace

void Grill::GrillStage::Describe(Fields& f) {
  f("FoodResultType", FoodResultType);
  f("MachineType", MachineType).CustomValue(Defs_Kitchen::MachineAttribute);
  f("UseOvercookingTime", UseOvercookingTime);
  f("PlusPrevMachineTime", PlusPrevMachineTime);
  f("IsZeroTime", IsZeroTime);
}

float Grill::GrillStage::CookingTime() const {
  // Returned before the level is touched. A time of zero lets OnUpdate leave the stage on the
  // first frame that gets to its clock, even while paused.
  if (IsZeroTime) return 0;
  const Controller_Level& level = *Controller_Level::Instance();
  float time = UseOvercookingTime ? level.GetCurOvercookBaseTime(MachineType).Sec()
                                  : level.GetCookingTimeWithoutBooster(MachineType).Sec();
  // With an overcook base of 12 s and 5 s for the machine named here, the food has 7 s left before
  // it burns.
  if (!PlusPrevMachineTime.empty()) time -= level.GetCookingTimeWithoutBooster(PlusPrevMachineTime).Sec();
  return time;
}

void Grill::Describe(Fields& f) {
  f("GrillStages", GrillStages);
  f("FoodPlaces", FoodPlaces);
  f("GrillChefHelpImage", GrillChefHelpImage);
}

void Grill::DescribeOperations(Operations& op) { op("Validate", &Grill::Validate); }

void Grill::Validate() {
  if (Configs::Current().EnableDebugGUI && (GrillStages.empty() || FoodPlaces.empty() || !GrillChefHelpImage)) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Grill. Wrong description!");
  }
}

// Stages are matched by value in all their fields, so of two identical entries the first is found.
// In a list of raw, cooked and burnt, cooked leads to burnt, while burnt and an unlisted stage
// both lead to the empty stage.
Grill::GrillStage Grill::GetNextStage(const GrillStage& stage) const {
  const auto found = std::ranges::find(GrillStages, stage);
  if (found == GrillStages.end() || found + 1 == GrillStages.end()) return {};
  return *(found + 1);
}

Grill::GrillStage Grill::CurrentStage(const FoodPlace& place) const {
  const auto found = _currentStages.find(&place);
  return found == _currentStages.end() ? GrillStage{} : found->second;
}

bool Grill::IsHeld(const FoodPlace& place) const {
  const auto found = _held.find(&place);
  return found != _held.end() && found->second;
}

// Heard until destroyed, also while switched off: food put on its places meanwhile still starts its first stage, and
// only the clocks wait.
void Grill::OnEnable() {
  EventManager::Subscribe(this, &Grill::OnSomethingPlaced);
  EventManager::Subscribe(this, &Grill::OnState_BoosterChange);
  EventManager::Subscribe(this, &Grill::OnSecondChanceUsed);
}

void Grill::OnDestroy() {
  _seq.Kill();
  EventManager::Unsubscribe(this, &Grill::OnSomethingPlaced);
  EventManager::Unsubscribe(this, &Grill::OnState_BoosterChange);
  EventManager::Unsubscribe(this, &Grill::OnSecondChanceUsed);
}

void Grill::OnStart() {
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    if (!place) continue;
    // Inactive children count too, so a timer that begins switched off is still found.
    if (const Ref<Timer_Multi_State_Cooking> timer =
            place->GetComponentInChildren<Timer_Multi_State_Cooking>(Inactive::Include)) {
      _timers[place.Get()] = timer;
      timer->ShowTimer(false);
    } else {
      Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Grill. A place without its timer: " + place->GetObject().Name());
    }
  }
  if (GrillChefHelpImage) GrillChefHelpImage->SetLocalScale(0.f);
}

bool Grill::OwnsPlace(const FoodPlace& place) const {
  return std::ranges::any_of(FoodPlaces, [&](const Ref<FoodPlace>& own) { return own.Get() == &place; });
}

void Grill::ShowTimer(const FoodPlace& place, bool show) {
  if (const auto found = _timers.find(&place); found != _timers.end() && found->second) found->second->ShowTimer(show);
}

void Grill::OnTimerUpdate(const FoodPlace& place, float current, float max) {
  if (max == 0) return;
  if (const auto found = _timers.find(&place); found != _timers.end() && found->second) {
    found->second->OnCookingUpdate(current, max);
  }
}

void Grill::SetTimerState(const FoodPlace& place, const std::string& state) {
  if (const auto found = _timers.find(&place); found != _timers.end() && found->second) found->second->SetState(state);
}

// Puts the stage's food on the place unless that type lies there already, which also ends the
// round if placing food raises the placed event again. When no food is created, the place keeps
// what it has, though its stage may have moved on.
void Grill::TryPlaceFood(const GrillStage& stage, const Ref<FoodPlace>& place) {
  const Ref<Food>& held = place->Food();
  if (held && held->Type == stage.FoodResultType) return;
  const bool notOvercook = HasBooster(BoosterName::NotOvercook);
  // Has to come before the hold test below: a place that has just entered its burnt stage is
  // marked here and then refused the burnt food.
  if (notOvercook) CheckNoBurn(*place);
  // A held place still takes its cooked food, which then waits there; only the burnt one stays away.
  if (notOvercook && IsHeld(*place) && IsBurnt(stage)) return;
  const Ref<Food> food = Controller_Cooking::Instance()->TryCreateFoodByType(stage.FoodResultType);
  if (!food) return;
  if (!notOvercook && food->Status == Food::Statuses::Overcook) {
    if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
      kitchen->OnOvercookFood(food, place->GetTransform().Position());
    }
    ShowTimer(*place, true);
  }
  place->PlaceFood(food);
}

// Holds the place if its stage is burnt or the next one is, so a raw stage two steps from burning
// keeps cooking. The hold outlasts the booster and is lifted when the place starts a new round in
// OnSomethingPlaced.
void Grill::CheckNoBurn(const FoodPlace& place) {
  const GrillStage current = CurrentStage(place);
  if (!IsBurnt(current) && !IsBurnt(GetNextStage(current))) return;
  ShowTimer(place, false);
  _held[&place] = true;
}

void Grill::OnSomethingPlaced(const Kitchen_FoodPlace_SomethingPlaced& e) {
  const Ref<FoodPlace> place = e.FoodPlace;
  if (!place || !OwnsPlace(*place) || GrillStages.empty()) return;
  const auto stage = _currentStages.find(place.Get());
  // A stage is still running here, so the new food is swapped for that stage's own food if the
  // types differ, and the clock goes on from where it was.
  if (stage != _currentStages.end() && !stage->second.IsEmpty()) {
    TryPlaceFood(stage->second, place);
    return;
  }
  _held[place.Get()] = false;
  ShowTimer(*place, true);
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  if (HasBooster(BoosterName::ChefHelping) && !(tutorial && tutorial->IsTutorialActive()) && GrillStages.size() > 1) {
    ApplyChefHelp(place);
    return;
  }
  _currentStages[place.Get()] = GrillStages.front();
  _currentCookingTime[place.Get()] = 0;
  TryPlaceFood(GrillStages.front(), place);
}

void Grill::OnUpdate() {
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  const bool paused = pause && pause->IsPaused();
  for (size_t i = 0; i < FoodPlaces.size(); ++i) {
    const Ref<FoodPlace> place = FoodPlaces[i];
    if (!place) continue;
    const auto stageEntry = _currentStages.find(place.Get());
    const auto clock = _currentCookingTime.find(place.Get());
    if (stageEntry == _currentStages.end() || clock == _currentCookingTime.end() || stageEntry->second.IsEmpty()) {
      continue;
    }
    const GrillStage stage = stageEntry->second;
    // Tested before the hold, because a held place whose food was taken must still lose its stage;
    // otherwise the next food would join the old stage instead of starting the first.
    if (place->IsFree()) {
      stageEntry->second = {};
      ShowTimer(*place, false);
      continue;
    }
    if (IsHeld(*place)) continue;
    // Freeze stops only the third stage; its clock keeps its value and goes on from there when the
    // booster ends.
    if (_isFreezeActive_Booster && GrillStages.size() > 2 && stage == GrillStages[2]) continue;
    SetTimerState(*place, stage.FoodResultType);
    // The plain frame time: the debug speed of the pause controller leaves the grill alone.
    if (!paused) clock->second += FrameTime::Delta();
    const float stageTime = stage.CookingTime();
    if (stageTime != 0) OnTimerUpdate(*place, clock->second, stageTime);
    if (clock->second < stageTime) continue;
    const GrillStage next = GetNextStage(stage);
    stageEntry->second = next;
    clock->second = 0;
    // After the last stage the place keeps its food but has the empty stage, so later frames skip
    // it until something is placed again.
    if (next.IsEmpty()) continue;
    TryPlaceFood(next, place);
    // Done food that burns if it stays blinks, as it does in a fryer, so that it reads at a glance.
    if (const Ref<Food>& food = place->Food(); food && next.UseOvercookingTime)
      food->SetAdditionalLevelState_Sprite(true);
    if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
      tutorial->EmitEvent("fry_food", next.FoodResultType);
    }
    if (stageTime != 0) OnTimerUpdate(*place, 0, stageTime);
    SetTimerState(*place, next.FoodResultType);
  }
}

// Both callers make sure that there are at least two stages. The second stage begins with a fresh
// clock, so the place is spared the first stage's time.
void Grill::ApplyChefHelp(const Ref<FoodPlace>& place) {
  _currentStages[place.Get()] = GrillStages[1];
  _currentCookingTime[place.Get()] = 0;
  PlayChefHelp(*place);
  TryPlaceFood(GrillStages[1], place);
}

void Grill::PlayChefHelp(const FoodPlace& place) {
  // All places share one image, so a running sequence is stopped before the image moves. The new
  // one takes 0.2 + 0.4 + 0.2 + 0.1 = 0.9 in all and ends at scale zero, which hides the image.
  _seq.Kill(true);
  if (!GrillChefHelpImage) return;
  Transform& image = *GrillChefHelpImage;
  image.SetLocalScale(0.f);
  image.SetPosition(place.GetTransform().Position());
  _seq = TweenSequence(this)
             .Append(Tween::Scale(&image, 1.f, 0.2f))
             .Append(Tween::ShakeScale(&image, 0.4f, 0.4f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true}))
             .AppendInterval(0.2f)
             .Append(Tween::Scale(&image, 0.f, 0.1f));
}

void Grill::OnState_BoosterChange(const Booster_StateChange& e) {
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    if (!place || !_currentStages.contains(place.Get())) continue;
    if (e.BoosterName == BoosterName::ChefHelping && e.Activated && GrillStages.size() > 1 &&
        _currentStages[place.Get()] == GrillStages.front()) {
      ApplyChefHelp(place);
    }
    if (e.BoosterName == BoosterName::NotOvercook && e.Activated) CheckNoBurn(*place);
  }
  if (e.BoosterName == BoosterName::Freeze) _isFreezeActive_Booster = e.Activated;
}

// The stages stay as they are: a place 4 s into a 5 s stage has the full 5 s before it again.
void Grill::OnSecondChanceUsed(const Kitchen_SecondChanceOvercook&) {
  for (auto& [place, clock] : _currentCookingTime) clock = 0;
}
