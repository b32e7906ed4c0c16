/*
 * Feeds cooking machines and passes on what they make, through small components started by clicks,
 * named operations, events or the update loop. The feeders first look at the fry slots, some also
 * at the outputs, and then ask input placers to put food in. Placer_Cooking runs a timer of its
 * own: a start that gets through the checks sets the clock, updates add time, and the end asks for
 * the product before announcing it. The rest take food off places or groups and have placers put
 * out the result.
 */
#include "cooking/kitchen/placers/machine_placers.h"

#include <algorithm>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/food_placer.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/kitchen/machines/machine_food.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/ui/button.h"
#include "framework/log/log.h"
#include "utils/cooking/rand_utils.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Placer_Random_Cooking);
REGISTER_COMPONENT(Placer_Round_Robin_Cooking);
REGISTER_COMPONENT(Placer_Multiple_Cooking);
REGISTER_COMPONENT(Placer_Cooking);
REGISTER_COMPONENT(Placer_Food_Fry);
REGISTER_COMPONENT(Placer_On_Free_Food);
REGISTER_COMPONENT(Placer_Place_Food_From_Group_To);

namespace {

bool AnyBusy(const std::vector<Ref<PlaceFry>>& slots) {
  return std::ranges::any_of(
      slots, [](const Ref<PlaceFry>& slot) { return slot && slot->Place() && slot->Place()->IsBusy(); });
}

int FreeSingles(const FoodPlacer& placer) {
  return static_cast<int>(
      std::ranges::count_if(placer.Places, [](const Ref<FoodPlace>& place) { return place && place->IsFree(); }));
}

// Hands back a reference, so the null case needs an object that outlives the call; a local empty
// Ref would dangle.
const Ref<FoodPlace>& PlaceOf(const Ref<PlaceFry>& slot) {
  static const Ref<FoodPlace> none;
  return slot ? slot->Place() : none;
}

}  // namespace

void Placer_Random_Cooking::Describe(Fields& f) {
  f("Trigger", Trigger);
  f("InputPlacers", InputPlacers);
  f("FryPlaces", FryPlaces);
  f("EndPlacers", EndPlacers);
  f("SelectByCount", SelectByCount);
}

void Placer_Random_Cooking::DescribeOperations(Operations& op) {
  op("TriggerPlaceFood", &Placer_Random_Cooking::TriggerPlaceFood);
}

void Placer_Random_Cooking::OnStart() {
  if (Trigger) Trigger->OnClick.Add(this, &Placer_Random_Cooking::TriggerPlaceFood);
}

// Waits until no slot is busy, then draws one output and feeds the input at the same index. False
// means nothing was placed: a slot is busy, no output has room, or the input is absent or refused.
bool Placer_Random_Cooking::TryPlaceFood() {
  if (AnyBusy(FryPlaces)) return false;
  std::vector<Ref<FoodPlacer>> candidates;
  if (!SelectByCount) {
    std::ranges::copy_if(EndPlacers, std::back_inserter(candidates),
                         [](const Ref<FoodPlacer>& placer) { return placer && placer->HasAnyFreePlaces(); });
  } else {
    // The outputs with the most room; one without room is never chosen.
    int best = 0;
    // Keeps ties for the best count so far. With 2, 3, 0 and 3 free places, the first 3 clears out
    // the 2 and raises best to 3, the 0 is skipped and the last 3 joins, leaving two candidates.
    for (const Ref<FoodPlacer>& placer : EndPlacers) {
      const int free = placer ? FreeSingles(*placer) : 0;
      if (free <= 0 || free < best) continue;
      if (free > best) candidates.clear(), best = free;
      candidates.push_back(placer);
    }
  }
  if (candidates.empty()) return false;
  const Ref<FoodPlacer> drawn = candidates[RandUtils::GetRandomInt(0, static_cast<int>(candidates.size()))];
  // The lists pair by position, so the drawn output is turned back into its index. An output
  // listed twice yields the first position, and one past the end of InputPlacers has no partner
  // and gives false.
  const auto index = std::ranges::find(EndPlacers, drawn) - EndPlacers.begin();
  return index < std::ssize(InputPlacers) && InputPlacers[index] && InputPlacers[index]->PlaceFood();
}

bool Placer_Random_Cooking::CheckDescription() const {
  if (!FryPlaces.empty() && !InputPlacers.empty() && InputPlacers.size() == EndPlacers.size()) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Placer_Random_Cooking: Wrong description");
  return false;
}

void Placer_Round_Robin_Cooking::Describe(Fields& f) {
  f("InputPlacers", InputPlacers);
  f("FryPlaces", FryPlaces);
  f("CountByOnePlace", CountByOnePlace);
}

void Placer_Round_Robin_Cooking::DescribeOperations(Operations& op) {
  op("PlaceFoods", &Placer_Round_Robin_Cooking::PlaceFoods);
}

bool Placer_Round_Robin_Cooking::PlaceFoods() {
  const bool rawWaits = std::ranges::any_of(FryPlaces, [](const Ref<PlaceFry>& slot) {
    const Ref<FoodPlace>& place = PlaceOf(slot);
    return place && place->Food() && place->Food()->Status == Food::Statuses::Raw;
  });
  if (rawWaits) return false;
  int placed = 0;
  // Visits each input at most once per call and stops after CountByOnePlace placements in total.
  // _index survives between calls to keep the turns going: with three inputs, _index 1, a limit of
  // 1 and slot 1 occupied, input 2 is fed, _index becomes 3, and the next call wraps to 0.
  for (size_t step = 0; step < InputPlacers.size() && placed < CountByOnePlace; ++step) {
    if (_index >= static_cast<int>(InputPlacers.size())) _index = 0;
    const Ref<FoodPlace>& place = _index < std::ssize(FryPlaces) ? PlaceOf(FryPlaces[_index]) : Ref<FoodPlace>();
    if (place && place->IsFree() && InputPlacers[_index] && InputPlacers[_index]->PlaceFood()) ++placed;
    ++_index;
  }
  return placed > 0;
}

void Placer_Multiple_Cooking::Describe(Fields& f) {
  f("Trigger", Trigger);
  f("InputPlacers", InputPlacers);
  f("FryPlaces", FryPlaces);
  f("EndPlacers", EndPlacers);
  f("TimerPlace", TimerPlace);
}

void Placer_Multiple_Cooking::DescribeOperations(Operations& op) {
  op("TryPlaceFood", &Placer_Multiple_Cooking::TryPlaceFood);
}

bool Placer_Multiple_Cooking::CheckDescription() const {
  const size_t inputs = InputPlacers.size();
  if (Trigger && inputs > 0 && FryPlaces.size() >= inputs && EndPlacers.size() == inputs) return true;
  Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Placer_Multiple_Cooking: Wrong description");
  return false;
}

void Placer_Multiple_Cooking::OnStart() {
  if (Trigger) Trigger->OnClick.Add(this, &Placer_Multiple_Cooking::TryPlaceFood);
}

// One free output is enough for all the inputs to be fed; the outputs act as a gate and are not
// filled here.
void Placer_Multiple_Cooking::TryPlaceFood() {
  if (AnyBusy(FryPlaces)) return;
  bool anyRoom = false;
  for (size_t i = 0; i < InputPlacers.size() && i < EndPlacers.size(); ++i) {
    anyRoom = anyRoom || (EndPlacers[i] && FreeSingles(*EndPlacers[i]) > 0);
  }
  if (!anyRoom) return;
  for (const Ref<FoodPlacer>& placer : InputPlacers) {
    if (placer) placer->PlaceFood();
  }
  if (!TimerPlace) return;
  // Looked up after the feeding, because no slot was busy before it. The first busy slot drives
  // the timer; if none turned busy, the timer gets an empty reference.
  const auto busy = std::ranges::find_if(
      FryPlaces, [](const Ref<PlaceFry>& slot) { return slot && slot->Place() && slot->Place()->IsBusy(); });
  TimerPlace->ResetCooking(busy == FryPlaces.end() ? Ref<ICooking>() : Ref<ICooking>(busy->Get()));
}

void Placer_Cooking::Describe(Fields& f) {
  ICooking::Describe(f);
  f("Placer_CookingScope", Placer_CookingScope);
  f("Cooking_Auto", Cooking_Auto);
  f("CookingAnyFreePlaces", CookingAnyFreePlaces);
  f("CookingIgnoringPlaces", CookingIgnoringPlaces);
  f("OnStartCooking", OnStartCooking);
  f("OnEndCooking", OnEndCooking);
  f("OnStartCookingAudio", OnStartCookingAudio);
  f("OnEndCookingAudio", OnEndCookingAudio);
  f("Effect", Effect);
}

void Placer_Cooking::DescribeOperations(Operations& op) {
  op("TryStartCooking", static_cast<void (Placer_Cooking::*)()>(&Placer_Cooking::TryStartCooking));
  op("TryForceEndCooking", &Placer_Cooking::TryForceEndCooking);
}

// The machine is looked for on the parent, then on the grandparent, and no higher. Without a scope
// object _scope stays empty, so other placers never block a start.
void Placer_Cooking::OnStart() {
  _placer = GetComponent<FoodPlacer>();
  if (Placer_CookingScope) _scope = Placer_CookingScope->GetComponentsInChildren<Placer_Cooking>();
  if (const Ref<Transform>& parent = GetTransform().Parent()) {
    _machine = parent->GetComponent<Machine_Food>();
    if (!_machine && parent->Parent()) _machine = parent->Parent()->GetComponent<Machine_Food>();
  }
  if (!_placer || !_machine) Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Placer_Cooking. Wrong description!");
}

float Placer_Cooking::MachineSeconds() const { return _machine ? _machine->CookingTime().Sec() : 0; }

// Gives 0.25 for 3 of 12 seconds. A missing machine or a zero time reads as finished, which also
// avoids dividing by zero.
float Placer_Cooking::NormalizedCookingTime() const {
  const float target = MachineSeconds();
  return target > 0 ? std::clamp(_time / target, 0.f, 1.f) : 1.f;
}

int Placer_Cooking::FoodUpgradeLevel() const { return _machine ? _machine->UpgradeLevel : 0; }

// CookingAnyFreePlaces asks for one free output place; with it off, no place may be busy.
// CookingIgnoringPlaces overrides both, and even a missing placer.
bool Placer_Cooking::IsPlaceReady() const {
  if (CookingIgnoringPlaces) return true;
  if (!_placer) return false;
  return CookingAnyFreePlaces ? _placer->HasAnyFreePlaces() : !_placer->HasAnyBusyPlaces();
}

// A manual start skips the room check, but not the checks for a run in progress or for a cooking
// placer in the scope. Finding itself in the scope does no harm, as _cooking is known to be false
// by then.
void Placer_Cooking::TryStartCooking(bool manual) {
  if (_cooking || (!IsPlaceReady() && !manual)) return;
  if (std::ranges::any_of(_scope, [](const Ref<Placer_Cooking>& other) { return other && other->IsCooking(); })) return;
  _time = 0;
  _cooking = true;
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
    tutorial->EmitEvent("start_cooking", _placer ? _placer->FoodType : "");
  }
  StartCooking();
}

// Sends the start signals without touching _cooking or _time, so calling it alone runs no timer.
void Placer_Cooking::StartCooking() {
  OnStartCooking();
  Sound::Play(OnStartCookingAudio);
  OnFoodStateChanged(CookingStage::Cooking);
  if (Effect) Effect->SetActive(true);
}

void Placer_Cooking::EndCooking() {
  OnEndCooking();
  Sound::Play(OnEndCookingAudio);
  OnFoodStateChanged(CookingStage::Off);
  if (Effect) Effect->SetActive(false);
}

// _cooking is cleared first, so code reached from the placing or the end signals sees an idle
// placer. The product is asked for before OnEndCooking fires.
void Placer_Cooking::Finish() {
  _cooking = false;
  if (_placer) _placer->PlaceFood();
  EndCooking();
}

void Placer_Cooking::TryForceEndCooking() {
  if (_cooking) Finish();
}

// With Cooking_Auto on, the first idle update just uses up _firstFrame; later ones retry the start
// until the checks pass.
void Placer_Cooking::OnUpdate() {
  if (!_cooking) {
    if (Cooking_Auto && !std::exchange(_firstFrame, false)) TryStartCooking(false);
    return;
  }
  _time += Controller_Pause::Instance()->CurDeltaTime();
  // Gets the unclamped time, so the last call can pass the target, such as 5.02 of 5 seconds. With
  // no machine the target is 0 and the run ends on its first update.
  OnCookingUpdate(_time, MachineSeconds());
  if (_time >= MachineSeconds()) Finish();
}

void Placer_Food_Fry::Describe(Fields& f) {
  f("FilterFood", FilterFood);
  f("Inputs", Inputs);
  f("Placer", Placer);
  f("Placers", Placers);
  f("DontRemoveIfBusy", DontRemoveIfBusy);
}

void Placer_Food_Fry::OnEnable() {
  for (const Ref<PlaceFry>& input : Inputs) {
    if (input) input->AddListener(*this);
  }
}

void Placer_Food_Fry::OnDisable() {
  for (const Ref<PlaceFry>& input : Inputs) {
    if (input) input->RemoveListener(*this);
  }
}

// Sweeps all the inputs, since the stage does not tell which one reported. An empty FilterFood
// accepts any type.
void Placer_Food_Fry::OnFoodChangedState(CookingStage stage) {
  if (stage != CookingStage::Off) return;
  if (std::ranges::none_of(Inputs,
                           [](const Ref<PlaceFry>& input) { return PlaceOf(input) && PlaceOf(input)->IsBusy(); })) {
    return;
  }
  // Loops over a copy, so that a change to Inputs made by the calls inside can't invalidate the
  // iteration.
  for (const Ref<PlaceFry>& input : std::vector(Inputs)) {
    const Ref<FoodPlace>& place = PlaceOf(input);
    const Ref<Food> food = place ? place->Food() : nullptr;
    if (!food || (!FilterFood.empty() && FilterFood != food->Type)) continue;
    // Under this flag food stays where it is unless Placer exists and has room; Placers are not
    // asked.
    if (DontRemoveIfBusy && !(Placer && Placer->HasAnyFreePlaces())) continue;
    place->FreePlace();
    if (Placer) Placer->PlaceFood();
    for (const Ref<FoodPlacer>& placer : Placers) {
      if (placer) placer->PlaceFood();
    }
  }
}

void Placer_On_Free_Food::Describe(Fields& f) {
  f("FoodFilter", FoodFilter);
  f("SourcePlaces", SourcePlaces);
  f("CheckTapSrs", CheckTapSrs);
  f("Placer", Placer);
}

void Placer_On_Free_Food::OnWake() {
  for (const Ref<Src_Tap_Selection>& source : CheckTapSrs) {
    if (source) source->FoodReplace.Add(this, &Placer_On_Free_Food::OnFoodReplaced);
  }
}

void Placer_On_Free_Food::OnDestroy() {
  for (const Ref<Src_Tap_Selection>& source : CheckTapSrs) {
    if (source) source->FoodReplace.Remove(this, &Placer_On_Free_Food::OnFoodReplaced);
  }
}

// Room is tested again for each place, as the refill before may have used the last one, and ahead
// of the freeing, so that food stays put when it has nowhere to go. An empty FoodFilter is no
// wildcard here.
void Placer_On_Free_Food::OnFoodReplaced() {
  for (const Ref<FoodPlace>& place : SourcePlaces) {
    if (!place || !place->Food() || place->Food()->Type != FoodFilter || !Placer || !Placer->HasAnyFreePlaces())
      continue;
    place->FreePlace();
    Placer->PlaceFood();
  }
}

void Placer_Place_Food_From_Group_To::Describe(Fields& f) {
  f("InGroup", InGroup);
  f("OutPlacer", OutPlacer);
  f("Count", Count);
}

void Placer_Place_Food_From_Group_To::DescribeOperations(Operations& op) {
  op("Move", &Placer_Place_Food_From_Group_To::Move);
}

void Placer_Place_Food_From_Group_To::Move() {
  if (!InGroup || !OutPlacer || !InGroup->IsActiveInHierarchy() || !OutPlacer->IsActiveInHierarchy()) return;
  // For a group of 5 places with 2 free and Count 4, 3 are busy and 3 are wanted. If the placer
  // takes 2 and refuses the third, placed is 2 and the group frees 2, which keeps both sides
  // equal.
  const int busy = static_cast<int>(InGroup->Places.size()) - InGroup->FreePlaceCount();
  const int wanted = std::min(Count, busy);
  int placed = 0;
  while (placed < wanted && OutPlacer->PlaceFood()) ++placed;
  InGroup->FreePlace(placed);
}
