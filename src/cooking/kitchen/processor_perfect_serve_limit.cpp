/*
 * Remembers taps that served nothing on a level with the perfect-serving limit, and reports each
 * to the kitchen once its grace time is over. Init sorts the region's foods and dishes into two
 * name lists; the OnMissTap overloads check them and store one record per place, which the
 * per-frame update runs down. An expired record stays until it is removed or reset, so
 * IsMissTapOnPlace keeps answering true for its place.
 */
#include "cooking/kitchen/processor_perfect_serve_limit.h"

#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/config/dish_info.h"
#include "cooking/state/config/food_info.h"
#include "cooking/state/config/region_info.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/scene/scene_object.h"

// A timer already at zero or below answers false, so an expired record that stays in the map is
// not reported again. From 0.1 with steps of 0.06 it goes to 0.04 (false), then to -0.02 (true),
// then stays there (false).
bool Data_Miss_Tap::CheckUpdateTimer(float deltaTime) {
  if (Timer <= 0) return false;
  Timer -= deltaTime;
  return Timer <= 0;
}

bool Processor_Perfect_Serve_Limit::HasLimit() const {
  return Controller_Level::Instance()->IsLevelActive() &&
         Controller_Level::Instance()->HasCurLimit(LevelLimit::Types::PerfectServing);
}

void Processor_Perfect_Serve_Limit::Init() {
  _perfServAllowedFoods.clear();
  _perfServIgnoredDishes.clear();
  if (!HasLimit()) return;
  const RegionInfo* region = Controller_City::Instance()->GetRegion(Controller_Level::Instance()->CurRegionId());
  if (!region) return;
  for (const auto& [name, food] : region->Foods) {
    if (food.InOrder || food.PerfectServing) _perfServAllowedFoods.insert(name);
  }
  for (const auto& [name, dish] : region->Dishes) {
    // The dish list holds exceptions, the food list permissions: a name in neither counts as a
    // miss for a dish but not for a food.
    if (!dish.PerfectServing) _perfServIgnoredDishes.insert(name);
  }
}

// The grace time is 0.6 of the double-tap interval: an interval of 0.5 would give 0.3.
void Processor_Perfect_Serve_Limit::Add(const Ref<FoodPlace>& place, Vector3 position) {
  _missTapData.Add(place.Get(), {position, Src_Tap_Selection::DoubleTapInterval * Data_Miss_Tap::TimerCoeff});
}

void Processor_Perfect_Serve_Limit::OnMissTap(const Ref<Food>& food) {
  // A place that already has a record is skipped, so further taps neither restart its timer nor
  // move its position.
  if (!HasLimit() || !food || !food->CurrentPlace() || _missTapData.Find(food->CurrentPlace().Get())) return;
  if (!_perfServAllowedFoods.contains(food->Type)) return;
  Add(food->CurrentPlace(), food->GetTransform().Position());
}

void Processor_Perfect_Serve_Limit::OnMissTap(const Ref<Dish>& dish) {
  if (!HasLimit() || !dish || !dish->CurrentPlace() || _missTapData.Find(dish->CurrentPlace().Get())) return;
  if (_perfServIgnoredDishes.contains(dish->Name())) return;
  Add(dish->CurrentPlace(), dish->GetTransform().Position());
}

bool Processor_Perfect_Serve_Limit::IsMissTapOnPlace(const Ref<FoodPlace>& place) const {
  return place && HasLimit() && _missTapData.Find(place.Get());
}

void Processor_Perfect_Serve_Limit::RemoveFromMissTap(const Ref<FoodPlace>& place) {
  if (place) _missTapData.Remove(place.Get());
}

void Processor_Perfect_Serve_Limit::UpdatePerfectServingTimers(float deltaTime) {
  for (auto& [place, record] : _missTapData) {
    if (!record.CheckUpdateTimer(deltaTime)) continue;
    if (const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance()) {
      kitchen->ApplyMissTapPerfectServe(record.Position);
    }
  }
}
