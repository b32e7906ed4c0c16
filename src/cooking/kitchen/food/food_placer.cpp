/*
 * Hands out one type of food to kitchen places, either on a call from the scene or, with AutoPlace
 * on, from the per-frame update. PlaceFood goes over the single places first and the groups after
 * them, and StopsAt decides from Type and the number placed so far whether to go on. A call that
 * counted at least one placing ends with one event and one sound. TryCombineFood is the
 * counterpart for occupied places and offers the food to the combine found there.
 */
#include "cooking/kitchen/food/food_placer.h"

#include <algorithm>

#include "cooking/kitchen/food/combine_place.h"
#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/placers/place_movers.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/audio_link.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(FoodPlacer);

namespace {

bool IsLevelRunning() {
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  return kitchen && kitchen->LevelStarted;
}

void EmitPlaceFood(const std::string& type) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance())
    tutorial->EmitEvent("place_food", type);
}

}  // namespace

void FoodPlacer::Describe(Fields& f) {
  f("FoodType", FoodType).CustomValue(Defs_Kitchen::FoodAttribute);
  f("Type", Type);
  f("AutoPlace", AutoPlace);
  f("AdditionalCheckForAutoPlace", AdditionalCheckForAutoPlace);
  f("PortionCount", PortionCount);
  f("AllowCountForCombine", AllowCountForCombine);
  f("Places", Places);
  f("PlacesGroups", PlacesGroups);
  f("PartialGroupPlace", PartialGroupPlace);
  f("LevelSprs", LevelSprs);
  f("LevelItems", LevelItems);
  f("OnPlaceSound", OnPlaceSound);
  f("TapSound", TapSound);
  f("OnStartCooking", OnStartCooking);
  f("OnEndCooking", OnEndCooking);
}

void FoodPlacer::DescribeOperations(Operations& op) {
  op("TryPlaceFood", &FoodPlacer::TryPlaceFood);
  op("TryCombineFood", &FoodPlacer::TryCombineFood);
}

// The scale is read once at waking and passed to each missed-tap pulse, so a second tap during a
// pulse still starts from the resting size. Only x is kept.
void FoodPlacer::OnWake() { _startScale = GetTransform().LocalScale().x; }

void FoodPlacer::AnswerRefusedTap() { Src_Tap_Selection::PulseMiss(*this, _startScale, TapSound); }

// Meant to be asked right after a placing: StepByStep stops whatever the count is, AllByStep goes
// on to the end, and ByCount stops once the portion is reached. With PortionCount 3 and five
// single places of which the second is busy, the first, third and fourth are filled and the fifth
// is left alone.
bool FoodPlacer::StopsAt(int placed) const {
  return Type == Types::StepByStep || (Type == Types::ByCount && placed >= PortionCount);
}

bool FoodPlacer::PlaceFood() {
  if (!IsLevelRunning()) return false;
  int remaining = PortionCount;
  int placed = 0;
  for (const Ref<FoodPlace>& place : Places) {
    if (!place) {
      Log::TraceError(Tag_Cooking_Log::Kitchen, this, "FoodPlacer: Place is null!");
      continue;
    }
    if (place->IsBusy()) continue;
    place->PlaceFood(FoodType);
    EmitPlaceFood(FoodType);
    OnStartCooking();
    ++placed;
    if (StopsAt(placed)) break;
  }
  // The groups are walked whatever the single places did.
  for (const Ref<Group_Food_Place>& group : PlacesGroups) {
    if (!group || !IsPlaceGroupFree(*group)) continue;
    if (Type == Types::ByCount && group->PlaceAll) {
      // The free places are counted before the group is filled, because afterwards they would no
      // longer be free and the count would be lost.
      const int free = group->FreePlaceCount();
      group->PlaceFood(FoodType);
      placed += free;
      remaining -= free;
    } else if (Type == Types::ByCount) {
      const int count = group->PlaceFood(FoodType, remaining);
      placed += count;
      remaining -= count;
    } else {
      group->PlaceFood(FoodType);
    }
    EmitPlaceFood(FoodType);
    if (StopsAt(placed)) break;
  }
  if (placed <= 0) return false;
  // Fired once per call with the total, after the placing is done, so listeners find the places
  // already filled.
  EventManager::Fire(Kitchen_PlaceFood{.Placer = this, .Food = FoodType, .Count = placed});
  if (OnPlaceSound) OnPlaceSound->Play();
  return true;
}

// StepByStep ends at the first combine that accepts the food. ByCount limits the successes only
// with AllowCountForCombine; without it, as with AllByStep, each occupied place is tried. Refusals
// do not count towards the portion.
void FoodPlacer::TryCombineFood() {
  int successes = 0;
  for (const Ref<FoodPlace>& place : Places) {
    if (!place || place->IsFree()) continue;
    const Ref<Combine_Place> combine = place->Combine_Place();
    if (!combine || !combine->TryCombine(FoodType)) continue;
    combine->PlayShakeAnim();
    EmitPlaceFood(FoodType);
    ++successes;
    if (Type == Types::StepByStep) return;
    if (Type == Types::ByCount && AllowCountForCombine && successes >= PortionCount) return;
  }
}

// Decides for the whole class what a free group is. With one of three places taken, a group counts
// as free under PartialGroupPlace and as busy without it.
bool FoodPlacer::IsPlaceGroupFree(const Group_Food_Place& group) const {
  return PartialGroupPlace ? group.IsAnyFree() : group.IsAllFree();
}

bool FoodPlacer::HasAnyFreePlaces() const {
  return std::ranges::any_of(Places, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); }) ||
         std::ranges::any_of(PlacesGroups,
                             [this](const Ref<Group_Food_Place>& group) { return group && IsPlaceGroupFree(*group); });
}

bool FoodPlacer::HasAnyBusyPlaces() const {
  return std::ranges::any_of(Places, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); }) ||
         std::ranges::any_of(PlacesGroups,
                             [this](const Ref<Group_Food_Place>& group) { return group && !IsPlaceGroupFree(*group); });
}

// Returns a new list, single places first and then those of each group in order. Null entries of
// Places are kept, so callers have to check them.
std::vector<Ref<FoodPlace>> FoodPlacer::AllPlaces() const {
  std::vector<Ref<FoodPlace>> all = Places;
  for (const Ref<Group_Food_Place>& group : PlacesGroups) {
    if (group) all.insert(all.end(), group->Places.begin(), group->Places.end());
  }
  return all;
}

void FoodPlacer::OnStart() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  const int upgrade = level ? level->FindCurUpgradeLevel(FoodType) : 0;
  if (const Ref<Image> image = GetComponent<Image>(); image && !LevelSprs.empty()) {
    // The index is clamped to the list: with three sprites, upgrade 5 shows the last one. The
    // native size is set afterwards because it depends on the sprite.
    image->SetSprite(LevelSprs[std::clamp(upgrade, 0, static_cast<int>(LevelSprs.size()) - 1)]);
    image->SetNativeSize();
  }
  // Items are matched by exact index, not clamped like the sprites, so an upgrade beyond the list
  // leaves them all switched off.
  for (int i = 0; i < static_cast<int>(LevelItems.size()); ++i) {
    if (LevelItems[i]) LevelItems[i]->SetActive(i == upgrade);
  }
}

void FoodPlacer::OnUpdate() {
  // The extra check is asked only when a place is free, and a placer without one passes.
  if (!AutoPlace || !IsLevelRunning() || !HasAnyFreePlaces()) return;
  if (AdditionalCheckForAutoPlace && !AdditionalCheckForAutoPlace->Check()) return;
  PlaceFood();
}
