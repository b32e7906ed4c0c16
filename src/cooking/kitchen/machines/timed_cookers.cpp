/*
 * Holds four cooking components. Three of them add up the time given by the pause controller, tell
 * listeners about the stage and the progress, and differ in how a round ends: Dish_Cooking
 * combines food and clears its dish, Emitt_Fry_Food_And taps a food source, and Free_Place_Fry_And
 * frees its place. The fourth, Food_Cooking_And_Place, keeps no time; it reserves destinations
 * when food is placed and moves ready food to them when a cooking it listens to reports Off or
 * Overcooked. Stage reports thus drive the moving of food, not just the display.
 */
#include "cooking/kitchen/machines/timed_cookers.h"

#include <algorithm>

#include "cooking/kitchen/food/defs_kitchen.h"
#include "cooking/kitchen/food/dish.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/audio_link.h"
#include "engine/scene/scene_object.h"
#include "events/booster_events.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Dish_Cooking);
REGISTER_COMPONENT(Emitt_Fry_Food_And);
REGISTER_COMPONENT(Free_Place_Fry_And);
REGISTER_COMPONENT(Food_Cooking_And_Place);

namespace {

// Without a pause controller the step is 0, so the cooking timers stand still.
float DeltaTime() {
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  return pause ? pause->CurDeltaTime() : 0;
}

bool ChefHelps() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && level->HasCurBooster(BoosterName::ChefHelping);
}

/// Read once, when the cooker starts: the chef's help, when it comes later, ends a round at once instead.
float WorkingSeconds(const Ref<Machine_Food>& machine, bool withoutBooster) {
  // No machine gives 0 seconds, which makes a round end almost at once instead of blocking the
  // cooker.
  if (!machine) return 0;
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  // Without a level even withoutBooster falls back to the machine's own time.
  if (withoutBooster && level) return level->GetCookingTimeWithoutBooster(machine->Type).Sec();
  return machine->CookingTime().Sec();
}

// A target of 0 or less counts as finished, which also avoids a division by zero. 3 of 4 seconds
// gives 0.75, and 5 of 4 is held at 1.
float Progress(float time, float target) { return target > 0 ? std::clamp(time / target, 0.f, 1.f) : 1.f; }

}  // namespace

// ---- Dish_Cooking ----

void Dish_Cooking::Describe(Fields& f) {
  f("MachineType", MachineType).CustomValue(Defs_Kitchen::MachineAttribute);
  f("DishAlias", DishAlias);
  f("OnStartCooking", OnStartCooking);
  f("OnEndCooking", OnEndCooking);
  f("OnStartCookingAudio", OnStartCookingAudio);
  f("OnEndCookingAudio", OnEndCookingAudio);
  f("StopCookingEmptyPlace", StopCookingEmptyPlace);
}

void Dish_Cooking::DescribeOperations(Operations& op) {
  op("TryStartCooking", &Dish_Cooking::TryStartCooking);
  op("ForceStopCooking", &Dish_Cooking::ForceStopCooking);
}

float Dish_Cooking::NormalizedCookingTime() const { return Progress(_timer, _cookingTime.Sec()); }

int Dish_Cooking::FoodUpgradeLevel() const {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return MachineType.empty() || !level ? 0 : level->FindCurUpgradeLevel(MachineType);
}

void Dish_Cooking::OnStart() {
  Setup();
  EventManager::Subscribe(this, &Dish_Cooking::OnBoosterStateChange);
  _subscribed = true;
}

void Dish_Cooking::OnDisable() {
  if (std::exchange(_subscribed, false)) EventManager::Unsubscribe(this, &Dish_Cooking::OnBoosterStateChange);
}

void Dish_Cooking::Setup() {
  _placer = GetComponent<FoodPlacer>();
  _place = GetComponent<FoodPlace>();
  // A missing part is logged but does not end the setup; the users of _placer and _place test them
  // again.
  if (!_placer || !_place || MachineType.empty() || DishAlias.empty()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Dish_Cooking. Wrong description!");
  }
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  _machineInfo = level ? level->FindCurMachineInfo(MachineType) : nullptr;
  if (!_machineInfo) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Dish_Cooking. Wrong description! No machine " + MachineType);
    // With a time of 0, a round that is started ends in the first update that counts it.
    _cookingTime = {};
    return;
  }
  // The level's time already carries the chef's help while it lasts.
  _cookingTime = level->GetCurCookingTime(MachineType);
}

// A call during a round changes nothing, so the timer is not set back by repeated calls.
void Dish_Cooking::TryStartCooking() {
  if (_cookingProcess) return;
  _timer = 0;
  _cookingProcess = true;
  Begin();
}

// Stops without End, so neither the end event nor its sound is played and no food is combined. If
// the matching dish is still on the place, the next OnUpdate starts a new round from 0.
void Dish_Cooking::ForceStopCooking() {
  _cookingProcess = false;
  OnFoodStateChanged(CookingStage::Off);
}

void Dish_Cooking::OnUpdate() {
  const Ref<Dish> dish = _place ? _place->Dish() : nullptr;
  if (dish && dish->Alias() == DishAlias && !_cookingProcess) TryStartCooking();
  // Taking the dish away drops the round with its progress. Off is sent again at each update while
  // the place has no dish, so listeners must bear repeats.
  if (StopCookingEmptyPlace && !dish) {
    _cookingProcess = false;
    OnFoodStateChanged(CookingStage::Off);
  }
  if (!_cookingProcess) return;
  _timer += DeltaTime();
  OnCookingUpdate(_timer, _cookingTime.Sec());
  if (_timer < _cookingTime.Sec()) return;
  _cookingProcess = false;
  // Combining runs while the dish is still on the place. The dish is then looked up afresh,
  // because combining may have changed what the place holds.
  if (_placer) _placer->TryCombineFood();
  if (_place && _place->Dish()) _place->FreePlace();
  End();
}

void Dish_Cooking::Begin() {
  OnStartCooking();
  Sound::Play(OnStartCookingAudio);
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("start_cooking", _placer ? _placer->FoodType : "");
  }
  OnFoodStateChanged(CookingStage::Cooking);
}

void Dish_Cooking::End() {
  OnEndCooking();
  Sound::Play(OnEndCookingAudio);
  OnFoodStateChanged(CookingStage::Off);
}

// ---- Emitt_Fry_Food_And ----

void Emitt_Fry_Food_And::Describe(Fields& f) {
  f("Machine_Food", Machine_Food);
  f("TapSrc", TapSrc);
  f("EmitAmount", EmitAmount);
  f("UseTimeWithoutBooster", UseTimeWithoutBooster);
  f("OnCookingSound", OnCookingSound);
  f("TapSound", TapSound);
}

void Emitt_Fry_Food_And::DescribeOperations(Operations& op) {
  op("TryStart", &Emitt_Fry_Food_And::TryStart);
  op("OnChiefHelpingActive", &Emitt_Fry_Food_And::OnChiefHelpingActive);
}

float Emitt_Fry_Food_And::NormalizedCookingTime() const { return Progress(_currWorkingTime, _machineWorkingTime); }
int Emitt_Fry_Food_And::FoodUpgradeLevel() const { return Machine_Food ? Machine_Food->UpgradeLevel : 0; }

// Read before any tap, so that the pulse for a missed tap gets the resting scale and not one in
// mid-pulse.
void Emitt_Fry_Food_And::OnWake() { _startScale = GetTransform().LocalScale().x; }

void Emitt_Fry_Food_And::OnPointerClick(const PointerEvent&) {
  if (_isCooking) return Src_Tap_Selection::PulseMiss(*this, _startScale, TapSound);
  TryStart();
}

void Emitt_Fry_Food_And::OnStart() { _machineWorkingTime = WorkingSeconds(Machine_Food, UseTimeWithoutBooster); }
void Emitt_Fry_Food_And::OnEnable() { EventManager::Subscribe(this, &Emitt_Fry_Food_And::OnBoosterStateChange); }
void Emitt_Fry_Food_And::OnDisable() { EventManager::Unsubscribe(this, &Emitt_Fry_Food_And::OnBoosterStateChange); }

// The stage is announced before the chef's help is checked, so with the help listeners get Cooking
// and then Off within the same call, and the cooking sound is not started.
void Emitt_Fry_Food_And::TryStart() {
  if (_isCooking) return;
  _isCooking = true;
  OnFoodStateChanged(CookingStage::Cooking);
  if (ChefHelps()) return OnChiefHelpingActive();
  if (OnCookingSound) OnCookingSound->Play();
}

void Emitt_Fry_Food_And::OnUpdate() {
  if (!_isCooking) return;
  // The time must exceed the target, and the round ends one update after it does. With a target of
  // 1 and steps of 0.25, the fifth update brings the time from 1 to 1.25 and the sixth stops and
  // emits.
  if (_currWorkingTime <= _machineWorkingTime) {
    _currWorkingTime += DeltaTime();
    OnCookingUpdate(_currWorkingTime, _machineWorkingTime);
    return;
  }
  Stop();
  Emit();
}

void Emitt_Fry_Food_And::OnBoosterStateChange(const Booster_StateChange& e) {
  if (e.BoosterName == BoosterName::ChefHelping && e.Activated) OnChiefHelpingActive();
}

// Stop comes before Emit, here and in OnUpdate, so the taps on the source find the cooker idle and
// its time back at 0.
void Emitt_Fry_Food_And::OnChiefHelpingActive() {
  Stop();
  Emit();
}

void Emitt_Fry_Food_And::Stop() {
  _isCooking = false;
  _currWorkingTime = 0;
  OnFoodStateChanged(CookingStage::Off);
  if (OnCookingSound) OnCookingSound->Stop();
}

void Emitt_Fry_Food_And::Emit() {
  // An EmitAmount of 3 taps the source three times; 0 or less, or no source, emits nothing.
  for (int i = 0; i < EmitAmount && TapSrc; ++i) TapSrc->OnTap();
}

// ---- Free_Place_Fry_And ----

void Free_Place_Fry_And::Describe(Fields& f) {
  f("Machine_Food", Machine_Food);
  f("Food", Food);
  f("UseTimeWithoutBooster", UseTimeWithoutBooster);
}

void Free_Place_Fry_And::DescribeOperations(Operations& op) { op("StopCooking", &Free_Place_Fry_And::StopCooking); }

float Free_Place_Fry_And::NormalizedCookingTime() const { return Progress(_currWorkingTime, _machineWorkingTime); }
int Free_Place_Fry_And::FoodUpgradeLevel() const { return Machine_Food ? Machine_Food->UpgradeLevel : 0; }

void Free_Place_Fry_And::OnStart() { _machineWorkingTime = WorkingSeconds(Machine_Food, UseTimeWithoutBooster); }
void Free_Place_Fry_And::OnEnable() { EventManager::Subscribe(this, &Free_Place_Fry_And::OnPlaceFreed); }
void Free_Place_Fry_And::OnDisable() { EventManager::Unsubscribe(this, &Free_Place_Fry_And::OnPlaceFreed); }

// Looked up on first use and then kept; while no place is found, the next call searches again.
const Ref<FoodPlace>& Free_Place_Fry_And::Place() {
  if (!_place) _place = GetComponent<FoodPlace>();
  return _place;
}

void Free_Place_Fry_And::OnUpdate() {
  const Ref<FoodPlace>& place = Place();
  if (!place) return;
  if (place->IsFree()) {
    // Tested so that an idle cooker on a free place does not send Off at every update.
    if (_isCooking) StopCooking();
    return;
  }
  if (!_isCooking) {
    _isCooking = true;
    OnFoodStateChanged(CookingStage::Cooking);
  }
  if (_currWorkingTime <= _machineWorkingTime) {
    _currWorkingTime += DeltaTime();
    OnCookingUpdate(_currWorkingTime, _machineWorkingTime);
    return;
  }
  // The round is reset before the place is freed, so whatever reacts to the freeing sees a
  // finished cooker.
  StopCooking();
  // Only its own food goes; a dish or another food stays and starts the next round.
  if (place->Food() && place->Food()->Type == Food) place->FreePlace();
}

void Free_Place_Fry_And::OnPlaceFreed(const Kitchen_FoodPlace_PlaceFreed& e) {
  // The event's own place is tested first; otherwise a null there would equal the null of a cooker
  // that has no place.
  if (e.FoodPlace && e.FoodPlace == Place()) StopCooking();
}

void Free_Place_Fry_And::StopCooking() {
  OnFoodStateChanged(CookingStage::Off);
  _isCooking = false;
  _currWorkingTime = 0;
}

// ---- Food_Cooking_And_Place ----

void Food_Cooking_And_Place::Describe(Fields& f) {
  f("Placer", Placer);
  f("Places", Places);
  f("Cookings", Cookings);
  f("DscPlaces", DscPlaces);
  f("CountCooking", CountCooking);
  f("AutoPlace", AutoPlace);
  f("TapSound", TapSound);
}

void Food_Cooking_And_Place::DescribeOperations(Operations& op) {
  op("TryCooking", &Food_Cooking_And_Place::TryCooking);
  op("MoveFood", &Food_Cooking_And_Place::MoveFood);
  op("Validate", &Food_Cooking_And_Place::Validate);
}

void Food_Cooking_And_Place::Validate() {
  // Only the lengths are compared, and only while the debug gate is open.
  if (Configs::Current().EnableDebugGUI && Places.size() != Cookings.size()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Food_Cooking_And_Place: Wrong description!");
  }
}

void Food_Cooking_And_Place::OnWake() {
  _startScale = GetTransform().LocalScale().x;
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->AddListener(*this);
  }
}

void Food_Cooking_And_Place::OnUpdate() {
  if (AutoPlace) TryCooking();
}

void Food_Cooking_And_Place::OnPointerClick(const PointerEvent&) {
  // The pulse tells the player that the tap placed nothing, whether for want of a placer, a free
  // destination or a successful placing.
  if (Reserve() == 0) Src_Tap_Selection::PulseMiss(*this, _startScale, TapSound);
}

void Food_Cooking_And_Place::TryCooking() { Reserve(); }

// Places food to cook and sets aside a destination for each success; returns how many were set
// aside. With CountCooking at 2 and two free destinations, the first call returns 2. A second call
// finds both already in _cookingPlaces and returns 0, although they are still free.
int Food_Cooking_And_Place::Reserve() {
  if (!Placer) return 0;
  int kept = 0;
  for (const Ref<FoodPlace>& destination : DscPlaces) {
    if (!destination || !destination->IsFree() ||
        std::ranges::find(_cookingPlaces, destination) != _cookingPlaces.end()) {
      continue;
    }
    // A failed placing reserves nothing, and the loop tries again with the next destination.
    if (!Placer->PlaceFood()) continue;
    _cookingPlaces.push_back(destination);
    ++kept;
    // Checked after a success, so a call while spots are already kept still keeps one more.
    if (std::ssize(_cookingPlaces) >= CountCooking) break;
  }
  return kept;
}

void Food_Cooking_And_Place::OnFoodChangedState(CookingStage stage) {
  // Both stages end a round. Food that is itself overcooked stays where it is, since MoveFood
  // takes only ready food.
  if (stage == CookingStage::Overcooked || stage == CookingStage::Off) MoveFood();
}

// Matches by order, not by origin: the first ready food in Places goes to the oldest reservation.
// A reservation without ready food stays for a later call, and the walk ends when none are left.
void Food_Cooking_And_Place::MoveFood() {
  for (const Ref<FoodPlace>& place : Places) {
    if (_cookingPlaces.empty()) return;
    const Ref<Food> food = place ? place->Food() : nullptr;
    if (!food || food->Status != Food::Statuses::Ready) continue;
    const std::string type = food->Type;
    // Copied rather than bound by reference, because the erase below would leave a reference to
    // the front element pointing at something else.
    const Ref<FoodPlace> destination = _cookingPlaces.front();
    _cookingPlaces.erase(_cookingPlaces.begin());
    if (destination) destination->PlaceFood(type);
    place->FreePlace();
  }
}
