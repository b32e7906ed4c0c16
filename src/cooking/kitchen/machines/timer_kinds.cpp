/*
 * Shows cooking progress on several kinds of dial and dresses the standard one. Two dials listen
 * to an ICooking, though the controllable one takes its state from its owner's calls; the
 * multi-state, zone and heating dials are driven purely through their public methods. Dials that
 * animate store their sequence and reset it before starting another, because an endless pulse
 * would otherwise go on beneath the next look. The skin component waits until its anchor has a
 * timer, hands over its sprite pairs and switches itself off.
 */
#include "cooking/kitchen/machines/timer_kinds.h"

#include <algorithm>
#include <stdexcept>

#include "cooking/kitchen/food/food.h"
#include "cooking/kitchen/food/food_place.h"
#include "cooking/kitchen/food/place_fry.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "events/booster_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Timer_Controllable_Cooking);
REGISTER_COMPONENT(Timer_Customizable_Cooking);
REGISTER_COMPONENT(Timer_Multi_State_Cooking);
REGISTER_COMPONENT(Timer_State_Machine);
REGISTER_COMPONENT(Timer_Heating);
REGISTER_COMPONENT(CustomTimer_Cooking);

namespace {

PunchStyle Ring() { return {.Vibrato = 10, .Elasticity = 1}; }

// One round of the throb, around the scale the target has when it starts. Callers loop it without
// end, so they must keep the sequence it joins and reset it later.
Tween DangerPulse(Component& target) {
  return Tween::PunchScale(&target, Vector3::All(0.2f), 0.51f, {.Vibrato = 0, .Elasticity = 0});
}

// A target of zero or less gives a full bar instead of a division by zero; 5 of 4 seconds is cut
// to 1.
float Fill(float time, float targetTime) { return targetTime > 0 ? std::clamp(time / targetTime, 0.f, 1.f) : 1.f; }

bool NotOvercookActive() {
  const Ref<Controller_Level>& level = Controller_Level::Instance();
  return level && level->HasCurBooster(BoosterName::NotOvercook);
}

// An empty sprite leaves the last picture in place, so a state may define just one of its two
// sprites.
void SetBack(const Ref<Image>& image, const Sprite& sprite) {
  if (image && sprite) image->SetSprite(sprite);
}

}  // namespace

// Controllable

void Timer_Controllable_Cooking::Describe(Fields& f) {
  f("Group", Group);
  f("BarImage", BarImage);
  f("BackImage", BackImage);
  f("OffState", OffState);
  f("RegularState", RegularState);
  f("RedState", RedState);
  f("Green", Green);
  f("RefPlace", RefPlace);
  f("Cooking", Cooking);
}

void Timer_Controllable_Cooking::DescribeOperations(Operations& op) {
  op("Validate", &Timer_Controllable_Cooking::Validate);
}

void Timer_Controllable_Cooking::Validate() {
  if (!Configs::Current().EnableDebugGUI) return;
  const auto fault = [this](std::string_view text) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, std::string("Timer_Controllable_Cooking: ") + std::string(text));
  };
  if (!BackImage) fault("BackImage is null!");
  if (!BarImage) fault("BarImage is null!");
  if (!Group) fault("Group is null!");
}

void Timer_Controllable_Cooking::OnEnable() {
  if (Cooking) Cooking->AddListener(*this);
}

void Timer_Controllable_Cooking::OnDisable() {
  if (Cooking) Cooking->RemoveListener(*this);
}

void Timer_Controllable_Cooking::OnStart() {
  SetSprites(OffState);
  ShowFill();
  // Lasts until OnDestroy, unlike the listening to Cooking, which follows enabling and disabling.
  EventManager::Subscribe(this, &Timer_Controllable_Cooking::OnBoosterStateChange);
}

void Timer_Controllable_Cooking::OnDestroy() {
  EventManager::Unsubscribe(this, &Timer_Controllable_Cooking::OnBoosterStateChange);
  _sequence.Kill();
}

void Timer_Controllable_Cooking::OnBoosterStateChange(const Booster_StateChange& e) {
  if (!e.Activated || e.BoosterName != BoosterName::NotOvercook || _state != State::Red) return;
  // The pulse is endless and has no end to jump to: the dial is put where the switch to red leaves it.
  Helper_Tween::ResetSequence(_sequence, true);
  // A hidden dial stays hidden; TryShowHidden asks Pulses again and will then find the booster.
  if (_hidden) return;
  // The sequence just cut may have been a switch that had not reached its sprite callback, so
  // sprites, scale and alpha are all set outright.
  SetSprites(RedState);
  GetTransform().SetLocalScale(1.f);
  if (Group) Group->SetAlpha(1);
}

const Timer_Cooking::State_Sprite& Timer_Controllable_Cooking::PairOf(State state) const {
  switch (state) {
    case State::Regular: return RegularState;
    case State::Red: return RedState;
    case State::Green: return Green;
    case State::Off: break;
  }
  return OffState;
}

void Timer_Controllable_Cooking::SetSprites(const Timer_Cooking::State_Sprite& pair) {
  SetBack(BackImage, pair.Back);
  SetBack(BarImage, pair.Bar);
}

TweenSequence Timer_Controllable_Cooking::Replace() {
  Helper_Tween::ResetSequence(_sequence, true);
  return _sequence = TweenSequence(this);
}

bool Timer_Controllable_Cooking::Pulses() const { return _state == State::Red && !NotOvercookActive(); }

void Timer_Controllable_Cooking::OnCookingUpdate(float time, float targetTime) {
  _time = time;
  _targetTime = targetTime;
  ShowFill();
}

// A cold pan reports no cooking, so the bar is emptied when the state turns off, not only on the next update.
void Timer_Controllable_Cooking::ShowFill() {
  if (BarImage) BarImage->SetFillAmount(_state == State::Off ? 0 : Fill(_time, _targetTime));
}

void Timer_Controllable_Cooking::OnFoodChangedState(CookingStage stage) {
  // Cooking has stopped but food still lies on the place, so the dial hides and its state stays
  // Regular. Other changes of look are left to the owner.
  if (stage == CookingStage::Off && _state == State::Regular && RefPlace && RefPlace->IsBusy()) StartOff();
}

// Hides the dial without touching _state, so that TryShowHidden can bring the same look back.
void Timer_Controllable_Cooking::StartOff() {
  _hidden = true;
  Replace().Append(Tween::Scale(this, 0, 0.2f));
}

void Timer_Controllable_Cooking::StartChangeState(State newState, bool show) {
  // Asking again for the current state does nothing, so repeated calls don't restart the
  // animation. The exceptions are show and a hidden dial asked for Off; one hidden in Regular
  // stays hidden when Regular is asked for again.
  if (newState == _state && !show && !(_hidden && newState == State::Off)) return;
  // This concerns a change into Regular, where show makes no difference. Regular asked for again
  // with show set passes by and does bring the dial up over a ready food.
  const Ref<Food> held = RefPlace ? RefPlace->Food() : nullptr;
  if (newState != _state && newState == State::Regular && held && held->Status == Food::Statuses::Ready) {
    // A ready food waits to be served: no dial over it.
    if (!_hidden) {
      StartOff();
      _state = State::Regular;
    }
    return;
  }
  // Stored at once, though the sprites change 0.153 seconds later, so CurrentState and the Pulses
  // test below already answer for the new state.
  _state = newState;
  _hidden = false;
  const Timer_Cooking::State_Sprite pair = PairOf(newState);
  TweenSequence sequence = Replace()
                               .Append(Tween::Scale(this, 0.2f, 0.153f))
                               .Join(Group ? Tween::Fade(Group, 0, 0.153f) : Tween())
                               .AppendCallback({this,
                                                [this, pair] {
                                                  SetSprites(pair);
                                                  ShowFill();
                                                }})
                               .Append(Group ? Tween::Fade(Group, 1, 0.17f) : Tween())
                               .Join(Tween::Scale(this, 1, 0.17f))
                               .Append(Tween::PunchScale(this, Vector3::All(0.05f), 0.09f, Ring()));
  // Comes last because nothing after an endless loop would get its turn. The booster is asked
  // about just once here; one that starts later ends the pulse through OnBoosterStateChange.
  if (Pulses()) sequence.Append(DangerPulse(*this).SetLoops(-1));
}

// Puts the sprites on straight away, without the shrink of StartChangeState, since a hidden dial
// has no size to shrink from.
void Timer_Controllable_Cooking::TryShowHidden() {
  _hidden = false;
  SetSprites(PairOf(_state));
  ShowFill();
  TweenSequence sequence = Replace()
                               .Append(Group ? Tween::Fade(Group, 1, 0.17f) : Tween())
                               .Join(Tween::Scale(this, 1, 0.17f))
                               .Append(Tween::PunchScale(this, Vector3::All(0.05f), 0.09f, Ring()));
  if (Pulses()) sequence.Append(DangerPulse(*this).SetLoops(-1));
}

// Asks about neither state nor booster, which is up to the caller. It replaces a switch still
// under way, so call it once the new sprites are on.
void Timer_Controllable_Cooking::StartOvercookDanger() { Replace().Append(DangerPulse(*this).SetLoops(-1)); }

// Customizable

void Timer_Customizable_Cooking::Describe(Fields& f) {
  f("Cooking", Cooking);
  f("Group", Group);
  f("BarImage", BarImage);
  f("CookingStage", ShowStage);
  f("Reverse", Reverse);
}

void Timer_Customizable_Cooking::OnEnable() {
  if (Cooking) Cooking->AddListener(*this);
  // Stays transparent until the chosen stage fades it in.
  if (Group) Group->SetAlpha(0);
}

void Timer_Customizable_Cooking::OnDisable() {
  if (Cooking) Cooking->RemoveListener(*this);
}

void Timer_Customizable_Cooking::OnCookingUpdate(float, float) {
  if (!Cooking || !BarImage) return;
  // The source's own normalized progress is used instead of the reported times; with Reverse, 0.25
  // fills three quarters.
  const float progress = Cooking->NormalizedCookingTime();
  BarImage->SetFillAmount(Reverse ? 1 - progress : progress);
}

void Timer_Customizable_Cooking::OnFoodChangedState(CookingStage stage) {
  switch (stage) {
    case CookingStage::Off:
      Helper_Tween::ResetSequence(_sequence, true);
      _sequence = TweenSequence(this).Append(Tween::Scale(this, 0, 0.15f));
      return;
    case CookingStage::Cooking:
    case CookingStage::Overcooked:
      // A stage other than the chosen one changes nothing, so a bar shown for Cooking stays up
      // through burning until Off arrives.
      if (stage != ShowStage) return;
      Helper_Tween::ResetSequence(_sequence, true);
      _sequence = TweenSequence(this)
                      .Append(Tween::Scale(this, 1, 0.17f))
                      .Append(Tween::PunchScale(this, Vector3::All(0.05f), 0.12f, Ring()))
                      .Insert(0, Group ? Tween::Fade(Group, 1, 0.15f) : Tween());
      return;
  }
  throw std::out_of_range("stage");
}

// Multi-state

void Timer_Multi_State_Cooking::TimerState::Describe(Fields& f) {
  f("FoodName", FoodName);
  f("BackSprite", BackSprite);
  f("BarSprite", BarSprite);
  f("HideTimer", HideTimer);
}

void Timer_Multi_State_Cooking::Describe(Fields& f) {
  f("TimerStates", TimerStates);
  f("BarImage", BarImage);
  f("BackImage", BackImage);
}

void Timer_Multi_State_Cooking::SetState(const std::string& stateName) {
  const auto found = std::ranges::find(TimerStates, stateName, &TimerState::FoodName);
  // An unknown name keeps the current look.
  if (found == TimerStates.end()) return;
  _current = *found;
  SetBack(BackImage, _current.BackSprite);
  if (BarImage && _current.BarSprite) {
    BarImage->SetSprite(_current.BarSprite);
    BarImage->SetNativeSize();
  }
  // The flag can hide the dial but not bring it back: a later state without it needs a
  // ShowTimer(true).
  if (_current.HideTimer) ShowTimer(false);
}

void Timer_Multi_State_Cooking::ShowTimer(bool show) { GetTransform().SetLocalScale(show ? 1.f : 0.f); }

void Timer_Multi_State_Cooking::OnCookingUpdate(float time, float targetTime) {
  // True until SetState has found a named look, and keeps the bar empty until then.
  const bool none = _current.FoodName.empty() && !_current.BackSprite && !_current.BarSprite;
  if (BarImage) BarImage->SetFillAmount(none ? 0 : Fill(time, targetTime));
}

// State machine

void Timer_State_Machine::Describe(Fields& f) {
  f("Zone1", Zone1);
  f("Zone2", Zone2);
  f("Zone3", Zone3);
  f("ZoneBacks", ZoneBacks);
  f("ZoneBars", ZoneBars);
  f("BarImage", BarImage);
  f("BackImage", BackImage);
}

// The four bounds must rise strictly, because OnTimerUpdate divides by the differences between
// them.
void Timer_State_Machine::Init(float min, float maxZone0, float maxZone1, float max) {
  _min = min;
  _maxZone0 = maxZone0;
  _maxZone1 = maxZone1;
  _max = max;
}

void Timer_State_Machine::CleanValue() {
  if (BarImage) BarImage->SetFillAmount(0);
}

// Each zone takes a share of the bar by its weight, whatever its length in time. With the default
// weights 2, 6, 2 and bounds 0, 4, 9, 16, a time of 2 fills 0.1, 6.5 fills 0.5 and 12.5 fills 0.9.
void Timer_State_Machine::OnTimerUpdate(float time, float) {
  const float w = static_cast<float>(Zone1 + Zone2 + Zone3);
  float fill = 0;
  if (time < _maxZone0) {
    fill = (time - _min) / (_maxZone0 - _min) * Zone1 / w;
    SetZone(0);
  } else if (time > _maxZone0 && time < _maxZone1) {
    fill = ((time - _maxZone0) / (_maxZone1 - _maxZone0) * Zone2 + Zone1) / w;
    SetZone(1);
  } else if (time > _maxZone1) {
    fill = ((time - _maxZone1) / (_max - _maxZone1) * Zone3 + Zone1 + Zone2) / w;
    SetZone(2);
  } else {
    // A time exactly on a bound lands here: 4 gives 0.2 and 9 gives 0.8. The zone's sprites stay
    // as they were.
    fill = (time == _maxZone0 ? Zone1 : Zone1 + Zone2) / w;
  }
  if (BarImage) BarImage->SetFillAmount(std::clamp(fill, 0.f, 1.f));
}

void Timer_State_Machine::SetZone(int index) {
  // Fewer than three bar sprites turn zone looks off, pulse included; the fill still moves.
  if (ZoneBars.size() <= 2 || !BarImage || index >= static_cast<int>(ZoneBars.size())) return;
  // The bar's sprite serves as the memory of the current zone, so neighbouring zones need
  // different bar sprites to be told apart.
  if (BarImage->GetSprite() == ZoneBars[index]) return;
  BarImage->SetSprite(ZoneBars[index]);
  if (index < static_cast<int>(ZoneBacks.size())) SetBack(BackImage, ZoneBacks[index]);
  // An endless pulse has no end to jump to, so leaving the third zone puts back the scale it throbbed around.
  const bool pulsing = _sequence.IsActive();
  Helper_Tween::ResetSequence(_sequence);
  if (pulsing) GetTransform().SetLocalScale(_restScale);
  if (index != 2) return;
  // Taken after any earlier pulse has been undone, so a scale from mid-throb can't become the new
  // rest scale.
  _restScale = GetTransform().LocalScale();
  _sequence = TweenSequence(this).Append(DangerPulse(*this).SetLoops(-1));
}

// Heating

void Timer_Heating::Describe(Fields& f) {
  f("ZoneBacks", ZoneBacks);
  f("ZoneBars", ZoneBars);
  f("ToOpen", ToOpen);
  f("BarImage", BarImage);
  f("BackImage", BackImage);
  f("StartColdOpenScale", StartColdOpenScale);
}

void Timer_Heating::OnDestroy() {
  _sequence.Kill(true);
  _coldSequence.Kill(true);
}

void Timer_Heating::UpdateProgress(float progress) {
  if (BarImage) BarImage->SetFillAmount(progress);
}

void Timer_Heating::SetZone(int index) {
  // ZoneBacks decides which zones exist: an index past its end changes nothing, not even the bar
  // or ToOpen.
  if (index >= static_cast<int>(ZoneBacks.size())) return;
  if (BackImage) {
    BackImage->SetSprite(ZoneBacks[index]);
    // Unlike SetBack, an empty sprite here switches the picture off.
    BackImage->SetEnabled(static_cast<bool>(ZoneBacks[index]));
  }
  if (BarImage && index < static_cast<int>(ZoneBars.size())) {
    BarImage->SetSprite(ZoneBars[index]);
    BarImage->SetEnabled(static_cast<bool>(ZoneBars[index]));
  }
  for (int i = 0; i < static_cast<int>(ToOpen.size()); ++i) {
    if (ToOpen[i]) ToOpen[i]->SetActive(i == index);
  }
}

void Timer_Heating::StartChangeState(int index) {
  Helper_Tween::ResetSequence(_sequence, true);
  // Leaving the cold state must also end its endless loop, which runs on another object than the
  // dial.
  Helper_Tween::ResetSequence(_coldSequence, true);
  _sequence = TweenSequence(this)
                  .Append(Tween::Scale(this, 0, 0.153f))
                  .AppendCallback({this, [this, index] { SetZone(index); }})
                  .Append(Tween::Scale(this, 1, 0.17f))
                  .Append(Tween::PunchScale(this, Vector3::All(0.05f), 0.09f, Ring()));
}

void Timer_Heating::StartCold() {
  // Must come first, because it resets _coldSequence and would end the loop stored below.
  StartChangeState(2);
  if (ToOpen.size() < 3 || !ToOpen[2]) return;
  const Ref<SceneObject> open = ToOpen[2];
  // An earlier loop may have been cut in mid-swing, so the scale is set afresh.
  open->GetTransform().SetLocalScale(StartColdOpenScale);
  _coldSequence = TweenSequence(this)
                      .AppendInterval(0.5f)
                      .Append(Tween::Scale(open, StartColdOpenScale * 1.2f, 0.4f))
                      .Append(Tween::Scale(open, StartColdOpenScale, 0.4f))
                      .SetLoops(-1);
}

// Skin

void CustomTimer_Cooking::Describe(Fields& f) {
  f("Anchor", Anchor);
  f("RegularState", RegularState);
  f("RegularBoostedState", RegularBoostedState);
  f("RedState", RedState);
  f("RedDangerState", RedDangerState);
}

void CustomTimer_Cooking::OnUpdate() {
  // Tried on each update until the anchor has a timer, then the component disables itself.
  if (TryApply()) SetEnabled(false);
}

bool CustomTimer_Cooking::TryApply() {
  // Dresses one time; later calls answer true without looking at the anchor again.
  if (_done) return true;
  if (!Anchor || !Anchor->Timer()) return false;
  Anchor->Timer()->Dress(RegularState, RegularBoostedState, RedState, RedDangerState);
  return _done = true;
}
