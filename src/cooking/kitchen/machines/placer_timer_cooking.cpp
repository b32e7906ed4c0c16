/*
 * Runs a pan whose temperature is a count of heating seconds. While _cooking is set, an update
 * first moves the temperature and picks the zone from it, then lets that zone act on the food:
 * Yellow empties the pan, Green serves and refills it, Red does the same only with CookingRedZon,
 * and Black swaps the food for burnt food. The temperature has to move first, because the food
 * step acts on the fresh zone. Burnt food in a hot zone clears _cooking, so the heat stands still
 * until a button or a tap sets it again. Indicators are refreshed even while the pan stands still.
 */
#include "cooking/kitchen/machines/placer_timer_cooking.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/kitchen/effects/food_motion.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "cooking/utils/audio_link.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Placer_Timer_Cooking);

namespace {

void Tutorial(const char* event) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(event);
}

void Show(const Ref<SceneObject>& object, bool active) {
  if (object) object->SetActive(active);
}

bool Shown(const Ref<SceneObject>& object) { return object && object->IsActiveSelf(); }

// Null placers and null places are not counted, so a list with gaps reports less room rather than
// more.
int FreePlaces(const std::vector<Ref<FoodPlacer>>& placers) {
  int free = 0;
  for (const Ref<FoodPlacer>& placer : placers) {
    if (!placer) continue;
    free += static_cast<int>(
        std::ranges::count_if(placer->Places, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); }));
  }
  return free;
}

// One matching slot is enough. Missing slots and empty places are passed over, so an empty pan
// holds neither ready nor burnt food.
bool HoldsStatus(const std::vector<Ref<PlaceFry>>& slots, Food::Statuses status) {
  return std::ranges::any_of(slots, [status](const Ref<PlaceFry>& slot) {
    const Ref<FoodPlace> place = slot ? slot->Place() : nullptr;
    return place && place->Food() && place->Food()->Status == status;
  });
}

void Punch(const Ref<Animation_Button_Punch>& button, bool on) {
  if (!button) return;
  if (on) {
    button->StartAnim();
  } else {
    button->EndAnim();
  }
}

}  // namespace

void Placer_Timer_Cooking::Describe(Fields& f) {
  f("InputPlacers", InputPlacers);
  f("FryPlaces", FryPlaces);
  f("EndPlacers", EndPlacers);
  f("BurnPlacers", BurnPlacers);
  f("CookingRedZon", CookingRedZon);
  f("Action", Action);
  f("YellowObject", YellowObject);
  f("GreenObject", GreenObject);
  f("RedObject", RedObject);
  f("BlackObject", BlackObject);
  f("FoodNorm", FoodNorm);
  f("FoodBurn", FoodBurn);
  f("Timer", Timer);
  f("RoundTimer", RoundTimer);
  f("OnChangeZone", OnChangeZone);
  f("PlusButton", PlusButton);
  f("MinusButton", MinusButton);
}

void Placer_Timer_Cooking::DescribeOperations(Operations& op) {
  op("HighTemperature", &Placer_Timer_Cooking::HighTemperature);
  op("LowTemperature", &Placer_Timer_Cooking::LowTemperature);
  op("StartCooking", &Placer_Timer_Cooking::StartCooking);
  op("Tap", &Placer_Timer_Cooking::Tap);
}

// GiveFood pairs EndPlacers[i] with InputPlacers[i], which is why those lengths must agree, while
// FryPlaces is walked by itself and may be longer. Two inputs, three fry places, two end placers
// and two burn placers pass; a third end placer fails, and so does an empty InputPlacers.
bool Placer_Timer_Cooking::CheckDescription() const {
  const size_t inputs = InputPlacers.size();
  if (inputs > 0 && FryPlaces.size() >= inputs && EndPlacers.size() == inputs && BurnPlacers.size() == inputs) {
    return true;
  }
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Placer_Timer_Cooking: Wrong description");
  return false;
}

bool Placer_Timer_Cooking::HasReadyFood() const { return HoldsStatus(FryPlaces, Food::Statuses::Ready); }
bool Placer_Timer_Cooking::HasBurntFood() const { return HoldsStatus(FryPlaces, Food::Statuses::Overcook); }

// One ready slot is enough, even beside slots that still cook; otherwise no slot may be busy. A
// batch with nothing ready therefore blocks both serving and refilling.
bool Placer_Timer_Cooking::CanPlace() const {
  return HasReadyFood() || std::ranges::none_of(FryPlaces, [](const Ref<PlaceFry>& slot) {
           return slot && slot->Place() && slot->Place()->IsBusy();
         });
}

// A yes is kept for good, so the pan stays protected even if the booster ends later. A no is not
// kept: the level is asked again at the next call, and a booster that starts late still counts.
bool Placer_Timer_Cooking::IsNotOvercook() {
  if (!_notOvercook) {
    const Ref<Controller_Level>& level = Controller_Level::Instance();
    _notOvercook = level && level->HasCurBooster(BoosterName::NotOvercook);
  }
  return _notOvercook;
}

// Burnt food locks the heat, yet the tutorial still hears of the press. Turning the heat up also
// starts a pan that stands still, which LowTemperature does not do.
void Placer_Timer_Cooking::HighTemperature() {
  if (!HasBurntFood()) {
    _heating = true;
    _cooking = true;
  }
  Tutorial("pan_higher_temp");
}

void Placer_Timer_Cooking::LowTemperature() {
  if (!HasBurntFood()) _heating = false;
  Tutorial("pan_lower_temp");
}

void Placer_Timer_Cooking::StartCooking() {
  if (!HasBurntFood()) _cooking = true;
}

// With burnt food in the pan a tap runs Action and drops the temperature to 0, but leaves _cooking
// alone. Once the burnt food is gone, it takes another tap, StartCooking or HighTemperature to set
// a stopped pan going.
void Placer_Timer_Cooking::Tap() {
  if (!HasBurntFood()) {
    _cooking = true;
    return;
  }
  if (!Action.IsWired() && Action.IsEmpty()) return;
  Action();
  _temperature = 0;
}

void Placer_Timer_Cooking::OnStart() {
  const Ref<Transform>& parent = GetTransform().Parent();
  _machine = parent ? parent->GetComponent<Machine_Food>() : nullptr;
  if (!_machine) _machine = GetComponentInParent<Machine_Food>();
  // Without a machine or a level the header's limits stay: 0, 5, 10 and 12. A pan heated from 0
  // then turns green just after 5 seconds.
  if (_machine) {
    if (const Ref<Controller_Level>& level = Controller_Level::Instance()) {
      _min = level->GetMinCookTemper(_machine->Type).Sec();
      _max = level->GetMaxCookTemper(_machine->Type).Sec();
      _minGreen = level->GetMinTemperGreenForLevel(_machine->Type, _machine->UpgradeLevel).Sec();
      _maxGreen = level->GetMaxTemperGreenForLevel(_machine->Type, _machine->UpgradeLevel).Sec();
    }
  }
  Show(YellowObject, false);
  Show(GreenObject, false);
  Show(RedObject, false);
  Show(FoodNorm, false);
  Show(FoodBurn, false);
  // The timer must know the limits before TemperatureStep, which already sends it a temperature.
  if (Timer) Timer->Init(_min, _minGreen, _maxGreen, _max);
  TemperatureStep();
  EventManager::Subscribe(this, &Placer_Timer_Cooking::OnSecondChance);
}

void Placer_Timer_Cooking::OnDestroy() { EventManager::Unsubscribe(this, &Placer_Timer_Cooking::OnSecondChance); }

void Placer_Timer_Cooking::OnUpdate() {
  if (_cooking) {
    TemperatureStep();
    CookingStep();
  }
  // A free burn place is the sign that burnt food was taken away. Clearing _overcooked makes this
  // reaction happen once for each burnt batch.
  if (_overcooked && FreePlaces(BurnPlacers) > 0) {
    _overcooked = false;
    if (RoundTimer) RoundTimer->StartChangeState(Timer_Controllable_Cooking::State::Off, false);
    Punch(PlusButton, true);
  }
  RefreshIndicators();
  // Placed after CookingStep, so the pan stops in the same update that burnt the food. The inner
  // test keeps the buttons from being told again on later updates.
  if (HasBurntFood() && (_zone == ZoneCooking::Red || _zone == ZoneCooking::Black)) {
    if (_cooking) {
      Punch(PlusButton, false);
      Punch(MinusButton, false);
    }
    _cooking = false;
    if (Timer && RoundTimer) Timer->CleanValue();
  }
}

void Placer_Timer_Cooking::TemperatureStep() {
  const float dt = Controller_Pause::Instance() ? Controller_Pause::Instance()->CurDeltaTime() : 0;
  if (_heating) {
    // The limit is tested before the step, so the temperature can pass it by a part of one step:
    // 11.99 plus 0.02 gives 12.01 with _max at 12, and only then does heating stop.
    if (_temperature < _max) _temperature += dt;
  } else if (_temperature > _min) {
    _temperature -= dt;
  }
  // A temperature exactly on _minGreen or _maxGreen fits neither branch and keeps the zone it had.
  if (_temperature < _minGreen) {
    _zone = ZoneCooking::Yellow;
  } else if (_temperature > _minGreen && _temperature < _maxGreen) {
    _zone = ZoneCooking::Green;
  }
  if (_temperature > _maxGreen) {
    if (HasReadyFood()) {
      // The first crossing with ready food is pulled back to the limit and keeps its zone; the
      // next one turns Red. With _maxGreen at 10 and steps of 0.02, 10.02 becomes 10, and the
      // following step reaches 10.02 with _greenHold set.
      if (!_greenHold) {
        _greenHold = true;
        _temperature = _maxGreen;
      } else {
        _zone = ZoneCooking::Red;
      }
    } else {
      // Without cooked food the pan cannot leave the green band upwards.
      _temperature = _maxGreen - 0.1f;
      _zone = ZoneCooking::Green;
    }
  }
  // Comes last because it overrides the zone chosen above. With the booster the hottest zone is
  // Red, so CookingStep does not get to its burning branch.
  if (_temperature >= _max) _zone = IsNotOvercook() ? ZoneCooking::Red : ZoneCooking::Black;
  if (Timer) Timer->OnTimerUpdate(_temperature, _max);
}

void Placer_Timer_Cooking::PlayZoneSound() {
  if (OnChangeZone) OnChangeZone->Play();
}

void Placer_Timer_Cooking::OnZoneChanged() {
  using State = Timer_Controllable_Cooking::State;
  switch (_zone) {
    case ZoneCooking::Red:
      Punch(MinusButton, true);
      if (CookingRedZon) {
        PlayZoneSound();
        if (RoundTimer) RoundTimer->StartChangeState(State::Red, true);
        Tutorial("pan_start_burn_food");
      }
      break;
    case ZoneCooking::Green:
      Punch(PlusButton, false);
      Punch(MinusButton, false);
      PlayZoneSound();
      if (RoundTimer) RoundTimer->StartChangeState(State::Regular, false);
      Tutorial("pan_start_spawn_food");
      break;
    case ZoneCooking::Yellow:
      Punch(PlusButton, true);
      Punch(MinusButton, false);
      PlayZoneSound();
      if (RoundTimer) RoundTimer->StartChangeState(State::Off, false);
      break;
    case ZoneCooking::Black: break;
  }
}

void Placer_Timer_Cooking::CookingStep() {
  // _prevZone starts as Black, so a pan that begins in Yellow also announces its first zone as a
  // change.
  if (_zone != _prevZone) {
    _prevZone = _zone;
    OnZoneChanged();
  }
  switch (_zone) {
    case ZoneCooking::Yellow: FreePan(); break;
    case ZoneCooking::Green:
      // Serving empties the pan, which lets the next line refill it in the same update.
      GiveFood();
      PlaceWith(InputPlacers);
      break;
    case ZoneCooking::Red:
      if (CookingRedZon) {
        GiveFood();
        PlaceWith(InputPlacers);
      }
      break;
    case ZoneCooking::Black:
      if (!HasBurntFood() && !IsNotOvercook()) {
        // The order matters: an emptied pan satisfies CanPlace and gives the burnt food room, and
        // ReportOvercook then reads that burnt food from the first slot. Its presence keeps this
        // branch from running again.
        FreePan();
        PlaceWith(BurnPlacers);
        ReportOvercook();
      }
      break;
  }
}

void Placer_Timer_Cooking::PlaceWith(const std::vector<Ref<FoodPlacer>>& placers) {
  if (!CanPlace()) return;
  for (const Ref<FoodPlacer>& placer : placers) {
    if (placer) placer->PlaceFood();
  }
}

void Placer_Timer_Cooking::GiveFood() {
  // A free input place means the pan is not full yet, so nothing is served.
  if (!CanPlace() || FreePlaces(EndPlacers) < 1 || FreePlaces(InputPlacers) > 0) return;
  for (size_t i = 0; i < EndPlacers.size() && i < InputPlacers.size(); ++i) {
    if (!EndPlacers[i] || !InputPlacers[i]) continue;
    // The end placer is called once for each place of its paired input placer: three places make
    // three calls. Nothing is carried across; FreePan clears the slots afterwards.
    for (size_t n = 0; n < InputPlacers[i]->Places.size(); ++n) EndPlacers[i]->PlaceFood();
  }
  if (RoundTimer) RoundTimer->TryShowHidden();
  FreePan();
}

void Placer_Timer_Cooking::FreePan() {
  for (const Ref<PlaceFry>& slot : FryPlaces) {
    if (slot && slot->Place() && slot->Place()->IsBusy()) slot->Place()->FreePlace();
  }
}

// Setting _overcooked arms the check in OnUpdate that waits for a free burn place. One report goes
// out for the whole pan, with the food and position of the first slot.
void Placer_Timer_Cooking::ReportOvercook() {
  if (RoundTimer) RoundTimer->StartOff();
  _overcooked = true;
  const Ref<PlaceFry> first = FryPlaces.empty() ? nullptr : FryPlaces.front();
  const Ref<FoodPlace> place = first ? first->Place() : nullptr;
  const Ref<Starter_Kitchen>& kitchen = Starter_Kitchen::Instance();
  if (kitchen && place && place->Food()) kitchen->OnOvercookFood(place->Food(), first->GetTransform().Position());
}

void Placer_Timer_Cooking::RefreshIndicators() {
  if (!YellowObject || !GreenObject || !RedObject) return;
  const Ref<SceneObject>* wanted = nullptr;
  switch (_zone) {
    case ZoneCooking::Yellow: wanted = &YellowObject; break;
    case ZoneCooking::Green: wanted = &GreenObject; break;
    case ZoneCooking::Red: wanted = &RedObject; break;
    case ZoneCooking::Black: wanted = &BlackObject; break;
  }
  // Objects are switched only when the wanted one is hidden. The loop compares the addresses of
  // the members, so two unset references are still told apart.
  if (!Shown(*wanted)) {
    for (const Ref<SceneObject>* each : {&YellowObject, &GreenObject, &RedObject, &BlackObject}) {
      Show(*each, each == wanted);
    }
  }
  if (_zone == ZoneCooking::Red || _zone == ZoneCooking::Black) RefreshFoodLook();
}

void Placer_Timer_Cooking::RefreshFoodLook() {
  if (FreePlaces(InputPlacers) > 0) {
    Show(FoodNorm, false);
    Show(FoodBurn, false);
    return;
  }
  const bool burnt = HasBurntFood();
  Show(FoodBurn, burnt);
  Show(FoodNorm, !burnt);
}

// The event is not matched to a pan, so each subscribed pan empties itself. With _overcooked
// cleared here, OnUpdate does not take the emptied pan for one whose burnt food was removed.
// _cooking is untouched, so a stopped pan still waits for the player.
void Placer_Timer_Cooking::OnSecondChance(const Kitchen_SecondChanceOvercook&) {
  FreePan();
  _overcooked = false;
  _temperature = 0;
}
