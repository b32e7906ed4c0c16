/*
 * Joins a newly brought food with what a place holds, counts the uses of a limited condiment, and
 * passes a finished dish on to a ready place. A combine asks Controller_Cooking for a result, puts
 * it on the place, and only then gives the used food back to the pool. The limited condiment does
 * not combine by itself: it taps the sources it is paired with and lowers its count when a
 * Kitchen_ApplyToCombine event reports the watched food. The last component looks for a free
 * target first, then combines, then moves the dish, so a full row of ready places costs no food.
 */
#include "cooking/kitchen/food/combine_place.h"

#include <algorithm>
#include <cmath>

#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_cooking_dish.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/config/machine_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/rules/controller_cooking.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/audio_link.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Combine_Place);
REGISTER_COMPONENT(Combine_Limited);
REGISTER_COMPONENT(Place_Combine_And);

namespace {

void EmitCombine(const std::string& type) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("combine_food", type);
  }
}

}  // namespace

void ShakeKitchenObject(Transform& target) {
  // A tap during the shake would otherwise pulse the item back to a size caught mid-shake.
  if (const Ref<Src_Tap_Selection> tap = target.GetComponent<Src_Tap_Selection>()) tap->TakeRestingScale();
  Tween::ShakeScale(&target, 0.1f, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true});
}

// The two ints are Checker_Audio enum values, cast back here, so the header can declare this
// without those enums. A kitchen without an audio handler plays the plain event for the same pair,
// and with no kitchen there is no sound at all.
void PlayHandlingSound(int sourceType, int audioType) {
  const auto source = static_cast<Checker_Audio::SourceTypes>(sourceType);
  const auto action = static_cast<Checker_Audio::AudioTypes>(audioType);
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (kitchen && kitchen->audioHandler) {
    kitchen->audioHandler->Play(source, action);
  } else if (kitchen) {
    Sound::Play(Helper_Audio_Event::GetAudioEvent(source, action));
  }
}

// A food without an AudioInfo component lands silently.
void PlayFoodDropSound(const Food& food) {
  if (const Ref<AudioInfo> info = food.GetComponent<AudioInfo>()) {
    PlayHandlingSound(static_cast<int>(info->SourceType), static_cast<int>(Checker_Audio::AudioTypes::Drop));
  }
}

void Combine_Place::Describe(Fields& f) { f("ScaleOnCombine", ScaleOnCombine); }

void Combine_Place::OnWake() { _place = GetComponent<FoodPlace>(); }

void Combine_Place::OnStart() {
  if (!_place) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Combine_Place. Wrong description!");
}

bool Combine_Place::TryCombine(std::string_view foodType) {
  const Ref<Food> food = Controller_Cooking::Instance()->CreateFoodByType(foodType);
  const bool combined = TryCombine(food);
  // A successful combine has already saved the food, so the IsInited check limits this to a food
  // that is still live, which is the case after a refusal.
  if (food && food->IsInited()) Pool::Save(food);
  return combined;
}

// Tries the results in a fixed order: food with food into a food, then food or dish into a dish on
// this place, then the dish of a cooking station on the same object. The first that works wins and
// returns true, and the caller must then treat the food as gone, because it is back in the pool.
// On false the food is untouched and still belongs to the caller.
bool Combine_Place::TryCombine(const Ref<Food>& food) {
  if (!food || !_place) return false;
  const Controller_Cooking& cooking = *Controller_Cooking::Instance();
  if (const Ref<::Food> held = _place->Food()) {
    if (const Ref<::Food> result = cooking.TryFoodCombine(held, food)) {
      EmitCombine(food->Type);
      _place->PlaceFood(result);
      Finish(food, result->GetTransform());
      return true;
    }
  }
  // A place for foods only can take the combined food above but stops before anything that would
  // make a dish, the station's dish included.
  if (_place->IsFoodOnly) return false;
  Ref<Dish> dish;
  if (_place->Food()) {
    dish = cooking.CombineWithFood(_place->Food(), food);
  } else if (_place->Dish()) {
    dish = cooking.CombineWithDish(_place->Dish(), food);
    // The second recipe lookup runs only when the first one finds nothing for this dish.
    if (!dish) dish = cooking.TryFoodCombainInDish(_place->Dish(), food);
  }
  if (dish) {
    EmitCombine(food->Type);
    _place->PlaceDish(dish);
    Finish(food, dish->GetTransform());
    return true;
  }
  // Reached when the place itself gave no result. The station puts the new dish in place through
  // ApplyCombineResult instead of PlaceDish, and the shake goes to the parent of its dish place,
  // so this branch does not use Finish.
  const Ref<Place_Cooking_Dish> station = GetComponent<Place_Cooking_Dish>();
  if (!station || !station->DishPlace) return false;
  const Ref<Dish> combined = cooking.CombineWithDish(station->DishPlace->Dish(), food);
  if (!combined) return false;
  EmitCombine(food->Type);
  station->ApplyCombineResult(combined);
  if (ScaleOnCombine && station->DishPlace->GetTransform().Parent()) {
    ShakeKitchenObject(*station->DishPlace->GetTransform().Parent());
  }
  PlayFoodDropSound(*food);
  Pool::Save(food);
  return true;
}

// The sound has to come before the save, since it reads a component of the food that is about to
// return to the pool.
void Combine_Place::Finish(const Ref<Food>& food, Transform& shaken) {
  if (ScaleOnCombine) ShakeKitchenObject(shaken);
  PlayFoodDropSound(*food);
  // A food that stood on a place leaves it as it goes back.
  Pool::Save(food);
}

void Combine_Place::PlayShakeAnim() {
  // A call during a running shake is ignored. The flag falls only in the callback appended after
  // the tween, so shakes do not stack on an already changed scale.
  if (_isShaking) return;
  _isShaking = true;
  _shake.Kill(true);
  _shake = TweenSequence(this)
               .Append(Tween::ShakeScale(this, 0.1f, 0.5f, {.Vibrato = 10, .Randomness = 90, .FadeOut = true}))
               .AppendCallback({this, [this] { _isShaking = false; }});
}

void Combine_Limited::Describe(Fields& f) {
  f("WatchType", WatchType);
  f("BurntType", BurntType);
  f("MachineType", MachineType).CustomValue(Defs_Kitchen::MachineAttribute);
  f("EmptyOnStart", EmptyOnStart);
  f("IsTapOne", IsTapOne);
  f("TargetSrcs", TargetSrcs);
  f("TargetPlaces", TargetPlaces);
  f("InsideFullState", InsideFullState);
  f("InsideHalfState", InsideHalfState);
  f("InsideMinState", InsideMinState);
  f("MinInsideCount", MinInsideCount);
  f("InsideEmpty", InsideEmpty);
}

void Combine_Limited::DescribeOperations(Operations& op) {
  op("TryCombine", &Combine_Limited::TryCombine);
  op("Refill", &Combine_Limited::Refill);
}

void Combine_Limited::OnStart() {
  EventManager::Subscribe(this, &Combine_Limited::OnApplyToCombine);
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  const MachineInfo* machine = level ? level->FindCurMachineInfo(MachineType) : nullptr;
  if (machine && !machine->Levels.empty()) {
    // Keeps the upgrade inside the level list: with 3 levels, an upgrade of 5 reads index 2 and
    // one of -1 reads index 0. The check for an empty list above matters, as the upper bound would
    // be -1 otherwise.
    const int upgrade =
        std::clamp(level->FindCurUpgradeLevel(MachineType), 0, static_cast<int>(machine->Levels.size()) - 1);
    _useCount = machine->Levels[upgrade].Portions;
  }
  // With no machine info _useCount stays 0, so the condiment starts empty, and Refill brings it
  // back to 0 as well.
  _remaining = EmptyOnStart ? 0 : _useCount;
  ShowFill();
}

void Combine_Limited::OnDestroy() { EventManager::Unsubscribe(this, &Combine_Limited::OnApplyToCombine); }

void Combine_Limited::OnApplyToCombine(const Kitchen_ApplyToCombine& e) {
  if (!e.Food || e.Food->Type != WatchType) return;
  // The count has no floor here, which is why the tests for empty use "less than 1" or "at most 0"
  // and not equality with zero.
  --_remaining;
  ShowFill();
}

// Picks the fill picture from the remaining count. With 3 uses and MinInsideCount 1, half is 2: 3
// left shows the full state, 2 the half state, 1 the minimum state, and 0 none of them. Must be
// called after each change of _remaining.
void Combine_Limited::ShowFill() {
  const int half = static_cast<int>(std::ceil(_useCount * 0.5));
  const int r = _remaining;
  if (InsideFullState) InsideFullState->SetActive(r == _useCount && r > half && r > MinInsideCount && r > 0);
  if (InsideHalfState) InsideHalfState->SetActive(r <= half && r > MinInsideCount && r > 0);
  if (InsideMinState) InsideMinState->SetActive(r > 0 && r <= MinInsideCount);
}

void Combine_Limited::OnUpdate() {
  if (!InsideEmpty) return;
  // Checked every update, because places fill and empty without telling this component.
  const bool anyHeld =
      std::ranges::any_of(TargetPlaces, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); });
  InsideEmpty->SetActive(_remaining <= 0 && anyHeld);
}

void Combine_Limited::TryCombine() {
  // Source i serves place i, so the lists must be in the same order, and the tail of a longer list
  // is ignored.
  const size_t count = std::min(TargetSrcs.size(), TargetPlaces.size());
  // Once empty, it only clears burnt food through the usual route.
  const bool empty = _remaining < 1;
  for (size_t i = 0; i < count; ++i) {
    const Ref<FoodPlace>& place = TargetPlaces[i];
    const Ref<::Food> food = place ? place->Food() : nullptr;
    if (!food || !TargetSrcs[i]) continue;
    if (empty && food->Type != BurntType) continue;
    TargetSrcs[i]->OnTap();
    // IsTapOne ends the pass after one tap only while uses are left. An empty condiment goes on
    // and taps the source of every burnt food. The count does not change here, only through the
    // event.
    if (!empty && IsTapOne) return;
  }
}

void Combine_Limited::Refill() {
  _remaining = _useCount;
  ShowFill();
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("limited_combain_refill");
  }
}

void Place_Combine_And::Describe(Fields& f) {
  f("Placer", Placer);
  f("Place", Place);
  f("ReadyPlaces", ReadyPlaces);
}

void Place_Combine_And::DescribeOperations(Operations& op) { op("TryCombine", &Place_Combine_And::TryCombine); }

void Place_Combine_And::TryCombine() {
  if (!Place) return;
  const Ref<Place_Cooking_Dish> station = Place->GetComponent<Place_Cooking_Dish>();
  // The dish is taken from the station's own dish place where there is one, otherwise from Place
  // itself.
  const Ref<FoodPlace> source = station && station->DishPlace ? station->DishPlace : Place;
  if (source->IsFree()) return;
  Ref<FoodPlace> target;
  // Searches from the end of the list: of three ready places with the last one busy, the middle
  // one is tried next. A place with a cooking station must also have no dish on that station.
  for (auto it = ReadyPlaces.rbegin(); it != ReadyPlaces.rend() && !target; ++it) {
    const Ref<FoodPlace>& place = *it;
    if (!place || !place->IsFree()) continue;
    const Ref<Place_Cooking_Dish> targetStation = place->GetComponent<Place_Cooking_Dish>();
    if (!targetStation || targetStation->IsNoDish()) target = place;
  }
  if (!target) return;
  if (station) {
    if (const Ref<Combine_Place> combine = GetComponent<Combine_Place>()) {
      // A refused combine ends the whole action before CreateDish, so the station is not asked for
      // a dish that lacks the food.
      if (!Placer || !combine->TryCombine(Placer->FoodType)) return;
    }
    station->CreateDish();
  } else if (Placer) {
    // The result is not checked here, since the dish lookup below decides whether there is
    // something to move.
    Placer->TryCombineFood();
  }
  const Ref<Dish> dish = source->Dish();
  if (!dish) return;
  const Ref<Place_Cooking_Dish> targetStation = target->GetComponent<Place_Cooking_Dish>();
  const bool accepted = targetStation ? targetStation->ApplyDish(dish) : target->ApplyDish(dish);
  if (!accepted) return;
  // The source is freed only after the target has accepted the dish, so a refusal leaves it where
  // it was. The busy check covers a source that has already been emptied by the move.
  if (source->IsBusy()) source->FreePlace();
  if (station) station->SaveFoods();
}
