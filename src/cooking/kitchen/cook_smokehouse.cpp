/*
 * Picks one tap at a time for the wood stoves and smokers, reading the scene afresh on each call
 * and keeping no state between calls. The fire is asked first, then the active smokers in turn,
 * and the first tap found ends the search. An empty result means that nothing needs a tap now.
 */
#include "cooking/kitchen/cook_smokehouse.h"

#include <algorithm>

#include "cooking/kitchen/effects/smoked_fish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/heating_boiler.h"
#include "cooking/state/flow/controller_level.h"
#include "engine/scene/component_lookup.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"

namespace CookSmokehouse {

namespace {

/// A fire with less than this left gets a log before it drops a level.
constexpr float LowReserve = 2.5f;

// Gives nothing when the child is missing or has no button, which callers pass on as no tap.
Ref<Component> TapOf(const Component& station, std::string_view child) {
  const Ref<Transform> found = station.GetTransform().Find(child);
  return found ? Ref<Component>(found->GetObject().GetComponent<Button>()) : nullptr;
}

bool Holds(const Ref<FoodPlace>& place, Food::Statuses status) {
  return place && place->Food() && place->Food()->Status == status;
}

Ref<Component> FeedFire() {
  for (const Ref<Heating_Boiler>& boiler : FindComponents<Heating_Boiler>()) {
    if (!boiler->IsActiveAndEnabled() || boiler->CurIndex() >= boiler->LastLevel()) continue;
    const bool cooking = std::ranges::any_of(
        boiler->FoodPlaces, [](const Ref<FoodPlace>& place) { return Holds(place, Food::Statuses::Raw); });
    // With food cooking at level 1, a reserve of 2.4 gets a log and one of 2.5 does not; at level
    // 0 the reserve doesn't matter.
    const bool cold = boiler->CurIndex() == 0 || boiler->Reserve() < LowReserve;
    if (cooking && cold) return TapOf(*boiler, "Wood");
  }
  return nullptr;
}

int CountOf(const std::vector<Ref<FoodPlace>>& places, std::string_view type) {
  return static_cast<int>(std::ranges::count_if(
      places, [type](const Ref<FoodPlace>& place) { return place && place->Food() && place->Food()->Type == type; }));
}

// The checks run in order of urgency: burnt food, finished fish, loading, then starting. `twice`
// is only ever set here, never cleared, so the caller must pass it in as false.
Ref<Component> MindSmoker(Controller_Smoked_Fish& smoker, const std::vector<std::string>& wanted, bool& twice) {
  const Ref<Component> door = TapOf(smoker, "Door");
  // The first setting is read as the fish to lay in and the last as the finished one, so there
  // must be two.
  if (!door || smoker.Settings.size() < 2) return nullptr;
  const std::vector<Ref<FoodPlace>>& slots = smoker.CookingPlaces;
  const Controller_Smoked_Fish::Settings_Type& fish = smoker.Settings.front();
  const Controller_Smoked_Fish::Settings_Type& done = smoker.Settings.back();
  if (smoker.IsBurnt()) {
    // Where the level forbids the bin, a burnt smoker is left alone, and none of the later steps
    // run for it.
    if (Controller_Level::Instance()->HasCurLimit(LevelLimit::Types::DontUseTrash)) return nullptr;
    twice = true;
    return door;
  }
  const bool rackFree =
      std::ranges::any_of(done.TargetPlaces, [](const Ref<FoodPlace>& p) { return p && p->IsFree(); });
  if (rackFree && CountOf(slots, done.FoodType) > 0) return door;

  const int ordered = static_cast<int>(std::ranges::count(wanted, done.FoodType));
  int coming = CountOf(done.TargetPlaces, done.FoodType);
  // Any busy slot counts as a fish to come. With two ordered, one on the rack and one in a slot
  // make two, so no more is laid in.
  for (const Ref<FoodPlace>& slot : slots) coming += slot && slot->IsBusy() ? 1 : 0;
  // Raw food without a fry has been laid in but isn't cooking yet.
  const bool loaded = std::ranges::any_of(
      slots, [](const Ref<FoodPlace>& p) { return Holds(p, Food::Statuses::Raw) && p->Food()->Fry() == nullptr; });
  const bool room = std::ranges::any_of(slots, [](const Ref<FoodPlace>& p) { return p && p->IsFree(); });
  if (coming < ordered && smoker.CanPlaceBaseFood() && room && fish.Placer) return fish.Placer;
  // Laid-in trout wait for a full smoker; once no more are wanted, they start as they are.
  if (loaded && smoker.CanPlaceBaseFood()) return door;
  // An empty smoker that still refuses fish gets a tap on its door, since nothing can be laid in
  // until it accepts food again.
  if (!smoker.CanPlaceBaseFood() && smoker.IsAllPlacesFree()) return door;
  return nullptr;
}

}  // namespace

bool OwnsPlace(const FoodPlace& place) {
  return static_cast<bool>(place.GetComponentInParent<Controller_Smoked_Fish>());
}

Ref<Component> Step(const std::vector<std::string>& wanted, bool& twice) {
  if (const Ref<Component> log = FeedFire()) return log;
  for (const Ref<Controller_Smoked_Fish>& smoker : FindComponents<Controller_Smoked_Fish>()) {
    if (!smoker->IsActiveAndEnabled()) continue;
    if (const Ref<Component> tap = MindSmoker(*smoker, wanted, twice)) return tap;
  }
  return nullptr;
}

}  // namespace CookSmokehouse
