/*
 * Turns a shrinking reserve of seconds into a heat level, and that level into a speed for the
 * foods above the fire. Adding wood sets level and reserve together, while OnUpdate drains the
 * reserve and steps the level down at the marks; both paths end in ApplyHeatLevel, which passes
 * the speed to the foods and picks the clips. The cookings report back through the listener
 * methods, which drive the timer. CoolingDown and CoeffSpeeds are indexed by the same level and
 * must have equal length.
 */
#include "cooking/kitchen/machines/heating_boiler.h"

#include <algorithm>

#include "base/fields.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/machines/food_fry.h"
#include "cooking/kitchen/machines/timer_kinds.h"
#include "cooking/kitchen/taps/src_tap_selection.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/tutorial/controller_tutorial.h"
#include "engine/animation/vector_clip.h"
#include "engine/render/image.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "events/kitchen_food_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"

REGISTER_COMPONENT(Heating_Boiler);

namespace {

constexpr const char* LowHeatTutorial = "KitchenBoilerLowTemp";

Ref<FoodFry> FryOf(const Ref<FoodPlace>& place) {
  const Ref<Food> food = place ? place->Food() : nullptr;
  return food ? food->Fry() : nullptr;
}

bool LowHeatTutorialAtSecondStep() {
  const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance();
  return tutorial && tutorial->CurTutorialName() == LowHeatTutorial && tutorial->CurStepIndex() == 1;
}

void EmitTutorialEvent(const char* name) {
  if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) tutorial->EmitEvent(name);
}

}  // namespace

void Heating_Boiler::Describe(Fields& f) {
  f("FoodPlaces", FoodPlaces);
  f("Cookings", Cookings);
  f("CoolingDown", CoolingDown);
  f("CoeffSpeeds", CoeffSpeeds);
  f("ThermometesScale", ThermometesScale);
  f("Thermometes", Thermometes);
  f("LightTime", LightTime);
  f("Light", Light);
  f("Clips", Clips);
  f("ClipStages", ClipStages);
  f("Timer", Timer);
}

void Heating_Boiler::DescribeOperations(Operations& op) {
  op("TryAddWood", &Heating_Boiler::TryAddWood);
  op("TryAddWoodBurnt", &Heating_Boiler::TryAddWoodBurnt);
  op("TryAddWoodFilledPlace", &Heating_Boiler::TryAddWoodFilledPlace);
}

void Heating_Boiler::OnWake() {
  if (CoolingDown.empty() || CoeffSpeeds.size() != CoolingDown.size() || FoodPlaces.empty() ||
      Cookings.size() != FoodPlaces.size()) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Heating_Boiler: Wrong description");
  }
  EventManager::Subscribe(this, &Heating_Boiler::OnPlaceFood);
  for (const Ref<ICooking>& cooking : Cookings) {
    if (cooking) cooking->AddListener(*this);
  }
  if (Timer && IsFreeAllPlaces()) {
    Timer->StartOff();
  } else {
    ApplyHeatLevel();
  }
}

void Heating_Boiler::OnDestroy() { EventManager::Unsubscribe(this, &Heating_Boiler::OnPlaceFood); }

float Heating_Boiler::CoolingMark(int level) const {
  if (CoolingDown.empty()) return 0;
  return CoolingDown[std::clamp(level, 0, LastLevel())];
}

void Heating_Boiler::OnUpdate() {
  const Ref<Controller_Pause>& pause = Controller_Pause::Instance();
  _time -= pause ? pause->CurDeltaTime() : 0;
  const int lower = std::max(_curIndex - 1, 0);
  // With marks 0, 10 and 20, a log at level 1 sets the reserve to 20 and the level to 2; at 10 the
  // level falls to 1, and at 0 to 0. At level 0 the test is against its own mark, so from there
  // the level is applied again each frame, which also reaches foods put down on a cold fire.
  if (_time <= CoolingMark(lower)) {
    _curIndex = lower;
    ApplyHeatLevel();
  }
  if (_time <= 0) {
    // The lesson about a cold fire waits until the fire has once been lit and gone out.
    EmitTutorialEvent("pan_lower_temp");
    if (_isStartTutor) {
      if (const Ref<Controller_Tutorial>& tutorial = Controller_Tutorial::Instance()) {
        tutorial->TryBeginTutorial(LowHeatTutorial, 0);
      }
    }
  } else {
    _isStartTutor = true;
  }

  if (!Thermometes.empty()) {
    const float fill = ThermometerFill();
    for (const Ref<Image>& image : Thermometes) {
      if (image) image->SetFillAmount(fill);
    }
  }
  if (Light) Light->SetActive(LightTime > _time);
}

// Each level owns a share of the scale, and the current one counts in part. With marks 0, 10, 20
// and shares 0, 0.4, 0.6, a reserve of 15 gives 0.4 + 0.5 * 0.6 = 0.7. The share at index 0 is not
// read, and the others need to add up to 1 to meet the fixed 1 above the last mark.
float Heating_Boiler::ThermometerFill() const {
  if (_time < 0 || CoolingDown.empty()) return 0;
  if (_time > CoolingDown.back()) return 1;
  float value = 0;
  for (int k = 1; k <= LastLevel(); ++k) {
    const float share = k < static_cast<int>(ThermometesScale.size()) ? ThermometesScale[k] : 0;
    const float from = CoolingDown[k - 1], to = CoolingDown[k];
    if (_time <= to) {
      if (to > from) value += (_time - from) / (to - from) * share;
      break;
    }
    value += share;
  }
  return value;
}

// Has to run after a change of level and after a change of a food's status, as both decide the
// pace. At speed 0.5 a raw food gets 0.5 and a ready one 1; at 0 both get 0 and their clocks are
// stopped.
void Heating_Boiler::ApplyHeatLevel() {
  _speed = CoeffSpeeds.empty() ? 0 : CoeffSpeeds[std::clamp(_curIndex, 0, static_cast<int>(CoeffSpeeds.size()) - 1)];
  const bool cold = Math::Approximately(_speed, 0);
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    const Ref<FoodFry> fry = FryOf(place);
    if (!fry) continue;
    // A ready food burns at the normal pace on any fire that is not out.
    const bool ready = place->Food()->Status == Food::Statuses::Ready;
    fry->ChangeFryTimeSpeed(!ready || cold ? _speed : 1);
    fry->CookingBoost(!cold);
  }
  if (_curIndex < 0 || _curIndex >= static_cast<int>(ClipStages.size())) return;
  const std::string& stage = ClipStages[_curIndex];
  for (const Ref<VectorClip>& clip : Clips) {
    // A clip already on this sequence is left alone, or the repeated calls from OnUpdate on a cold
    // fire would set it anew each frame.
    if (!clip || clip->Sequence() == stage) continue;
    clip->SetSequence(stage);
    if (_curIndex == 0) {
      clip->Stop();
    } else {
      clip->Play();
    }
  }
}

void Heating_Boiler::RunClocks() {
  const bool running = !Math::Approximately(_speed, 0);
  for (const Ref<FoodPlace>& place : FoodPlaces) {
    if (const Ref<FoodFry> fry = FryOf(place)) fry->CookingBoost(running);
  }
}

void Heating_Boiler::TryAddWood() {
  if (CoolingDown.empty()) return;
  // The tutorial step is read before the event goes out, since that may move the tutorial on. At
  // the top level another log leaves the level as it is and only refills the reserve.
  const int level = LowHeatTutorialAtSecondStep() ? 1 : std::min(_curIndex + 1, LastLevel());
  _curIndex = level;
  _time = CoolingMark(level);
  EmitTutorialEvent("pan_higher_temp");
  ApplyHeatLevel();
}

void Heating_Boiler::TryAddWoodBurnt() {
  if (_curIndex >= static_cast<int>(CoeffSpeeds.size()) - 1) return;
  const float now = FrameTime::RealTime();
  // Only an accepted tap is remembered, so refused ones do not lengthen the wait: with an interval
  // of 0.3, taps at 1.0, 1.2 and 1.4 add wood at 1.0 and 1.4.
  if (now - _lastTimeTap <= Src_Tap_Selection::DoubleTapInterval) return;
  _lastTimeTap = now;
  TryAddWood();
}

void Heating_Boiler::TryAddWoodFilledPlace() {
  if (IsBusyAllPlaces()) TryAddWood();
}

// A missing place counts as free here but keeps IsBusyAllPlaces false; with no places at all both
// are true.
bool Heating_Boiler::IsFreeAllPlaces() const {
  return std::ranges::all_of(FoodPlaces, [](const Ref<FoodPlace>& place) { return !place || place->IsFree(); });
}

bool Heating_Boiler::IsBusyAllPlaces() const {
  return std::ranges::all_of(FoodPlaces, [](const Ref<FoodPlace>& place) { return place && place->IsBusy(); });
}

// The timer follows the first place alone. A ready food shows the regular state at 3 of 8 s and
// red from 4 s on, and a target of zero goes straight to red.
void Heating_Boiler::OnCookingUpdate(float time, float targetTime) {
  if (!Timer || FoodPlaces.empty() || !FoodPlaces.front()) return;
  const Ref<Food> food = FoodPlaces.front()->Food();
  if (!food) return;
  if (food->Status == Food::Statuses::Ready) {
    const Ref<Controller_Level>& level = Controller_Level::Instance();
    if (level && level->HasCurBooster(BoosterName::NotOvercook)) return;
    if (targetTime > 0 && time / targetTime < 0.5f) {
      Timer->StartChangeState(Timer_Controllable_Cooking::State::Regular, false);
      if (Timer->IsHidden()) Timer->TryShowHidden();
    } else {
      Timer->StartChangeState(Timer_Controllable_Cooking::State::Red, false);
    }
  } else if (food->Status == Food::Statuses::Raw) {
    if (_time > 0) {
      Timer->StartChangeState(Timer_Controllable_Cooking::State::Green, false);
      if (Timer->IsHidden()) Timer->TryShowHidden();
    } else {
      Timer->StartChangeState(Timer_Controllable_Cooking::State::Off, false);
    }
  }
}

void Heating_Boiler::OnFoodChangedState(CookingStage stage) {
  ApplyHeatLevel();
  if (Timer && (IsFreeAllPlaces() || stage == CookingStage::Off || stage == CookingStage::Overcooked)) {
    Timer->StartOff();
  }
}

void Heating_Boiler::OnPlaceFood(const Kitchen_PlaceFood&) { RunClocks(); }
