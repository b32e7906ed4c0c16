/*
 * Runs the cooking of a single place and sets up the timer that shows it. Each frame PlaceFry
 * offers the held food to the cooking rules, swaps it when a result comes back and derives the
 * stage anew from what then lies there. The stage in turn selects which machine time is the
 * target, so stage and food have to change together. The timer component works once: it fetches a
 * timer, passes its settings on and switches itself off.
 */
#include "cooking/kitchen/food/place_fry.h"

#include <algorithm>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/timer_cooking.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/rules/controller_prefabs.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(PlaceFry);
REGISTER_COMPONENT(Place_Cooking_Timer);

namespace {

bool HasBooster(BoosterName booster) {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && level->HasCurBooster(booster);
}

}  // namespace

// Only a burnt result can be held back, by the NotOvercook booster or by a frozen kitchen. Other
// results pass.
bool PlaceFry::CanCooking(const Food& result) {
  if (result.Status != Food::Statuses::Overcook) return true;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  return !HasBooster(BoosterName::NotOvercook) && !(kitchen && kitchen->IsFreezed());
}

// Depends on the stage: the same food is measured against OvercookingTime once the stage is
// Overcooked, and against CookingTime before that.
float PlaceFry::GetTargetTime() const {
  if (!_machine) return 0;
  return (_stage == CookingStage::Overcooked ? _machine->OvercookingTime() : _machine->CookingTime()).Sec();
}

float PlaceFry::NormalizedCookingTime() const {
  const Ref<Food> food = _place ? _place->Food() : nullptr;
  const Ref<FoodFry> fry = food ? food->Fry() : nullptr;
  const float target = GetTargetTime();
  // Keeps the division below from a zero target. A food that can fry then counts as finished and
  // an empty place as not begun. Otherwise 3 seconds of 4 give 0.75, and 5 of 4 are clamped to 1.
  if (!fry || target <= 0) return fry ? 1.f : 0.f;
  return std::clamp(fry->FryTime() / target, 0.f, 1.f);
}

int PlaceFry::FoodUpgradeLevel() const { return _machine ? _machine->UpgradeLevel : 0; }

// Listeners hear real changes only, which lets RecomputeStage run in frame after frame without
// repeating itself to them.
void PlaceFry::SetCurrentCookingStage(CookingStage stage) {
  if (stage == _stage) return;
  _stage = stage;
  OnFoodStateChanged(stage);
}

void PlaceFry::OnStart() {
  _place = GetComponent<FoodPlace>();
  _machine = GetComponentInParent<Machine_Food>();
  if (!_place || !_machine) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "PlaceFry. Wrong description!");
  // A stage set before the start is dropped, and listeners are told so.
  if (_stage != CookingStage::Off) {
    _stage = CookingStage::Off;
    OnFoodStateChanged(_stage);
  }
}

void PlaceFry::OnUpdate() {
  if (!_place || !_machine) return;
  const Ref<Food> held = _place->Food();
  // Reported before the food can be swapped, so the time and the target belong to the same food
  // and stage.
  if (held && held->Fry()) OnCookingUpdate(held->Fry()->FryTime(), GetTargetTime());
  const Ref<Food> result = held ? Controller_Cooking::Instance()->TryFoodFry(held, _machine) : nullptr;
  // While a food is held and gives no result yet, this runs each frame. An empty place has null on
  // both sides and is handled at the end of the method.
  if (result != held) RecomputeStage();
  if (result) {
    if (CanCooking(*result)) {
      if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
        // Sent before the swap and with the old type: lessons name the food that was fried, not
        // what it became.
        tutorial->EmitEvent("fry_food", held->Type);
      }
      _place->PlaceFood(result);
      // Called at each swap, so it is heard for the ready food and again for the burnt one.
      if (_place->Placer) _place->Placer->OnEndCooking();
      if (result->Status == Food::Statuses::Overcook) {
        if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
          kitchen->OnOvercookFood(result, GetTransform().Position());
        }
      }
      // The place now holds the result, which may have a further stage of its own, such as
      // burning.
      RecomputeStage();
    } else {
      // The refused result goes back to the pool and the held food stays where it is.
      Pool::Save(result);
      if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
        kitchen->TryUseBooster(BoosterName::NotOvercook);
      }
    }
  }
  // Catches a food taken away from outside, since nothing above resets the stage of an empty
  // place.
  if (!_place->Food() && _stage != CookingStage::Off) SetCurrentCookingStage(CookingStage::Off);
}

// Off covers an empty place, a burnt food and a food without a fry result. Otherwise it is
// Cooking, unless the next result is a burnt one.
void PlaceFry::RecomputeStage() {
  CookingStage stage = CookingStage::Off;
  if (const Ref<Food> food = _place->Food()) {
    const std::string result = food->Fry() ? food->Fry()->FryResult() : "";
    if (food->Status != Food::Statuses::Overcook && !result.empty()) {
      stage = CookingStage::Cooking;
      const FoodInfo* info = Controller_Level::Instance()->FindCurFoodInfo(food->Type);
      const Ref<Food> sample = Controller_Prefabs::Instance()->GetFoodByType(result, true);
      // A food whose info lists no Foods stays at Cooking even if its result is burnt, and so
      // keeps the normal cooking time. A food without info is treated like one made of others.
      const bool madeOfOthers = !info || !info->Foods.empty();
      if (madeOfOthers && sample && sample->Status == Food::Statuses::Overcook) {
        stage = HasBooster(BoosterName::NotOvercook) ? CookingStage::Off : CookingStage::Overcooked;
      }
    }
  }
  SetCurrentCookingStage(stage);
}

void Place_Cooking_Timer::Describe(Fields& f) {
  f("ReverseFill", ReverseFill);
  f("IgnoreChefHelping", IgnoreChefHelping);
  f("Cooking", Cooking);
  f("DialScale", DialScale);
}

// Works before and after the timer exists: until then the source is only stored, and OnUpdate
// hands it over.
void Place_Cooking_Timer::ResetCooking(const Ref<ICooking>& cooking) {
  Cooking = cooking;
  if (_timer) _timer->SetCooking(cooking);
}

void Place_Cooking_Timer::OnUpdate() {
  // Tried again each frame until both the kitchen and a timer are there.
  if (_timer || !Starter_Kitchen::Instance()) return;
  _timer = Controller_Prefabs::Instance()->GetTimerTo(GetTransform().Position());
  if (!_timer) return;
  // A kitchen without a root for its timers keeps each over its own place.
  if (!Starter_Kitchen::Instance()->TimerRoot) {
    // It goes under the anchor's parent, not the anchor itself, which is switched off below and
    // would hide the timer with it.
    _timer->GetTransform().SetParent(GetTransform().Parent());
    _timer->GetTransform().SetAsLastSibling();
  }
  _timer->SetCooking(Cooking);
  _timer->IgnoreChefHelping = IgnoreChefHelping;
  _timer->SetDialScale(DialScale, ReverseFill);
  // A skin beside the anchor goes dark with it, so it is put on now.
  if (const Ref<CustomTimer_Cooking> skin = GetComponent<CustomTimer_Cooking>()) skin->TryApply();
  SetActive(false);
}
