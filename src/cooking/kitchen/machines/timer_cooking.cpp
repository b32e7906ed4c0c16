/*
 * Keeps one dial in step with the ICooking it listens to. A stage report picks a sprite pair and
 * starts a tween, while a progress report sets the bar's fill and watches for the last seconds of
 * burning. The tweens share one sequence, so a new animation first ends the one under way. Sprite
 * pairs are looked up through Worn, which lets the pairs given to Dress stand in for the dial's
 * own until Deinit clears them.
 */
#include "cooking/kitchen/machines/timer_cooking.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "base/singleton.h"
#include "cooking/state/config/booster_info.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/economy/controller_boosters.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Timer_Cooking);

namespace {

// Holds the timers between their OnEnable and OnDisable. Instances hands out this vector itself,
// so a loop over it must not enable or disable a timer on the way.
struct Registry {
  std::vector<Ref<Timer_Cooking>> Enabled;
};

PunchStyle Ring() { return {.Vibrato = 10, .Elasticity = 1}; }

}  // namespace

const std::vector<Ref<Timer_Cooking>>& Timer_Cooking::Instances() { return Global<Registry>().Enabled; }

void Timer_Cooking::Describe(Fields& f) {
  f("Group", Group);
  f("BarImage", BarImage);
  f("BackImage", BackImage);
  f("RegularState", RegularState);
  f("RegularBoostedState", RegularBoostedState);
  f("RedState", RedState);
  f("RedDangerState", RedDangerState);
  f("IgnoreChefHelping", IgnoreChefHelping);
  f("DangerTime", DangerTime);
}

void Timer_Cooking::DescribeOperations(Operations& op) { op("Validate", &Timer_Cooking::Validate); }

void Timer_Cooking::Validate() {
  if (!Configs::Current().EnableDebugGUI) return;
  const auto fault = [this](const std::string& text) {
    Log::TraceError(Tag_Cooking_Log::Kitchen, this, "Timer_Cooking: " + text);
  };
  if (!BackImage) fault("BackImage is null!");
  if (!BarImage) fault("BarImage is null!");
  if (!Group) fault("Group is null!");
  const std::array states{&RegularState, &RegularBoostedState, &RedState, &RedDangerState};
  for (size_t i = 0; i < states.size(); ++i) {
    // A pair with neither sprite is told apart from one that lacks a single sprite. The number is
    // the position in the array above, so 2 means RedState.
    if (!states[i]->Bar && !states[i]->Back) {
      fault("State " + std::to_string(i) + " is null!");
    } else if (!states[i]->IsValid()) {
      fault("State " + std::to_string(i) + " members is null!");
    }
  }
}

void Timer_Cooking::OnEnable() { Global<Registry>().Enabled.push_back(this); }
void Timer_Cooking::OnDisable() { std::erase(Global<Registry>().Enabled, Ref<Timer_Cooking>(this)); }
void Timer_Cooking::OnDestroy() { _currentSequence.Kill(); }

void Timer_Cooking::Deinit() {
  for (State_Sprite& pair : _skin) pair = {};
  // The sequence has to end before the alpha and scale are set, or a running tween would write
  // over them.
  Helper_Tween::ResetSequence(_currentSequence, true);
  if (Group) Group->SetAlpha(0);
  GetTransform().SetLocalScale(0);
}

void Timer_Cooking::SetDialScale(float scale, bool mirrorBar) {
  if (BackImage) BackImage->GetTransform().SetLocalScale(scale);
  if (BarImage) BarImage->GetTransform().SetLocalScale({mirrorBar ? -scale : scale, scale, scale});
}

void Timer_Cooking::Dress(const State_Sprite& regular, const State_Sprite& boosted, const State_Sprite& red,
                          const State_Sprite& danger) {
  _skin[0] = regular;
  _skin[1] = boosted;
  _skin[2] = red;
  _skin[3] = danger;
}

// Compares addresses, not contents, so it must be given one of the four members and not a copy.
// The order of owns has to match the slots that Dress fills.
const Timer_Cooking::State_Sprite& Timer_Cooking::Worn(const State_Sprite& own) const {
  const State_Sprite* const owns[] = {&RegularState, &RegularBoostedState, &RedState, &RedDangerState};
  for (size_t i = 0; i < std::size(owns); ++i) {
    if (owns[i] == &own && _skin[i].IsValid()) return _skin[i];
  }
  return own;
}

void Timer_Cooking::SetCooking(const Ref<ICooking>& cooking) {
  if (_cooking) _cooking->RemoveListener(*this);
  _cooking = cooking;
  if (_cooking) _cooking->AddListener(*this);
}

void Timer_Cooking::OnFoodChangedState(CookingStage stage) {
  GetTransform().SetAsLastSibling();
  _currentStage = stage;
  if (stage == CookingStage::Overcooked) {
    // A food that starts to burn with less than DangerTime left goes on to the danger look at its
    // next progress report.
    _overcookDanger = false;
    PlaySwitch(Worn(RedState));
  } else if (stage == CookingStage::Cooking) {
    const Ref<Controller_Level>& level = Controller_Level::Instance();
    const bool boosted = level && level->HasCurBooster(BoosterName::ChefHelping);
    const BoosterInfo* info = boosted ? Controller_Boosters::FindBoosterInfo(BoosterName::ChefHelping) : nullptr;
    // Cooking is instant then, and a timer would only flash.
    if (boosted && !IgnoreChefHelping && info && std::abs(info->Value) < 1e-4f) return;
    SetSprites(Worn(boosted ? RegularBoostedState : RegularState));
    _overcookDanger = false;
    PlayAppear();
  } else {
    PlayHide();
  }
}

void Timer_Cooking::OnCookingUpdate(float time, float targetTime) {
  _time = time;
  _targetTime = targetTime;
  if (_currentStage == CookingStage::Off) {
    // The bar stays full while the dial shrinks away.
    if (BarImage) BarImage->SetFillAmount(1);
    return;
  }
  // A target of zero or less counts as finished and avoids the division; 3 of 12 seconds fills a
  // quarter.
  if (BarImage) BarImage->SetFillAmount(targetTime > 0 ? std::clamp(time / targetTime, 0.f, 1.f) : 1.f);
  // With a DangerTime of 3 and a target of 10, a time of 7 is not yet danger, but 7.5 is.
  const bool danger = targetTime - time < DangerTime;
  // The flag lets the pulse start once instead of restarting on each report.
  if (!_overcookDanger && _currentStage == CookingStage::Overcooked && danger) {
    SetSprites(Worn(RedDangerState));
    _overcookDanger = true;
    PlayDangerPulse();
  } else if (_overcookDanger && _currentStage == CookingStage::Overcooked && !danger) {
    // The time left has grown past the limit again, so the plain red look returns and the pulse
    // ends with the switch.
    _overcookDanger = false;
    PlaySwitch(Worn(RedState));
  }
}

void Timer_Cooking::TryUpdateBoostedState() {
  if (_currentStage == CookingStage::Cooking) SetSprites(Worn(RegularBoostedState));
}

void Timer_Cooking::SetSprites(const State_Sprite& state) {
  if (BackImage && state.Back) BackImage->SetSprite(state.Back);
  if (BarImage && state.Bar) {
    BarImage->SetSprite(state.Bar);
    BarImage->SetNativeSize();
  }
}

TweenSequence Timer_Cooking::Replace() {
  // Ended, not played out: a switch cut short would still put on the sprites of the state it was leaving for.
  Helper_Tween::ResetSequence(_currentSequence, true);
  return _currentSequence = TweenSequence(this);
}

void Timer_Cooking::PlayAppear() {
  Replace()
      .Append(Tween::Scale(this, 1, 0.17f))
      .Append(Tween::PunchScale(this, Vector3::All(0.05f), 0.12f, Ring()))
      .Insert(0, Group ? Tween::Fade(Group, 1, 0.15f) : Tween());
}

void Timer_Cooking::PlaySwitch(const State_Sprite& state) {
  // Copied because the callback runs later, when Dress or Deinit may have changed the pair behind
  // the reference.
  const State_Sprite next = state;
  Replace()
      .Append(Tween::Scale(this, 0.2f, 0.153f))
      .Join(Group ? Tween::Fade(Group, 0, 0.153f) : Tween())
      .AppendCallback({this, [this, next] { SetSprites(next); }})
      .Append(Group ? Tween::Fade(Group, 1, 0.17f) : Tween())
      .Join(Tween::Scale(this, 1, 0.17f))
      .Append(Tween::PunchScale(this, Vector3::All(0.05f), 0.09f, Ring()));
}

void Timer_Cooking::PlayHide() { Replace().Append(Tween::Scale(this, 0, 0.153f)); }

void Timer_Cooking::PlayDangerPulse() {
  // The 99 rounds of 0.51 seconds last about 50 seconds, unless another animation replaces them
  // first.
  Replace().Append(Tween::PunchScale(this, Vector3::All(0.2f), 0.51f, {.Vibrato = 0, .Elasticity = 0}).SetLoops(99));
}
