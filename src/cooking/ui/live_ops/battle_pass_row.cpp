/*
 * Draws one point of the pass's track and answers taps on it. UpdateView reads the point's state
 * from Controller_Battle_Pass and shows a claim button, a lock or a done mark for the free and for
 * the premium reward. Tap reads the state again and hands the outcome to the callbacks given to
 * Setup. The row collects nothing itself, so it needs another UpdateView once the pass has
 * changed.
 */
#include "cooking/ui/live_ops/battle_pass_row.h"

#include "base/color.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/ui/rewards/reward_components.h"
#include "cooking/ui/window_events/lobby_state.h"
#include "engine/animation/idle_motion.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "utils/lobby/term_format.h"
#include "views/prop_item.h"
#include "views/view_stack_hooks.h"

REGISTER_COMPONENT(BattlePassRow);

namespace {

Controller_Battle_Pass* Pass() { return Controller_Battle_Pass::Instance().Get(); }

}  // namespace

void BattlePassRow::ShowReward(PropItem& item, const RewardInfo& reward) {
  // The pass shows one kind per step, coins in the current city's currency.
  if (const auto component = Controller_Battle_Pass::GetBattlePassReward(reward)) {
    // The loop body returns, so the first entry is the one drawn. Without a component, or with an
    // empty list, the item is hidden.
    for (const auto& row : component->rewardsType()) return item.Init(row.Icon, std::nullopt, row.Caption());
  }
  item.Hide();
}

// With next at 4, steps 0 to 2 are behind, 3 is the point last reached, and 4 onwards are ahead.
Color BattlePassRow::StepTone(int step, int next) {
  // Behind, the point last reached, or ahead.
  const char* tone = step < next - 1 ? "#335c8e" : step == next - 1 ? "#7d301b" : "#515050";
  return Color::TryParseHex(tone).value_or(Color::White());
}

// The hold lasts until the next UpdateView, which sets the button by the pass's state again.
void BattlePassRow::HoldClaim(bool premium) { (premium ? _premiumClaim : _freeClaim)->GetObject().SetActive(false); }

Ref<Transform> BattlePassRow::GetRewardPointDecoration() const {
  return GetObject().IsActiveInHierarchy() ? Ref<Transform>(&_stepPlate->GetTransform()) : Ref<Transform>();
}

void BattlePassRow::Describe(Fields& f) {
  f("Step", _step).Required();
  f("StepPlate", _stepPlate).Required();
  f("Free", _free).Required();
  f("Premium", _premium).Required();
  f("FreeClaim", _freeClaim).Required();
  f("PremiumClaim", _premiumClaim).Required();
  f("FreeDone", _freeDone).Required();
  f("PremiumDone", _premiumDone).Required();
  f("PremiumLock", _premiumLock).Required();
  f("FreeLock", _freeLock).Required();
  f("Bar", _bar);
  f("FreeGroup", _freeGroup);
  f("PremiumGroup", _premiumGroup);
  f("FreeMotion", _freeMotion);
  f("PremiumMotion", _premiumMotion);
}

// Listeners are added here and not in Setup, so a row that is set up again doesn't answer one tap
// twice. They read _index and the callbacks at the time of the tap.
void BattlePassRow::Inject(Container&) {
  _freeClaim->OnClick.Add(this, [this] { Tap(false); });
  _premiumClaim->OnClick.Add(this, [this] { Tap(true); });
  // Through the item, whose button stays off while nothing listens.
  _free->AddListener({this, [this](const std::string&) { Tap(false); }});
  _premium->AddListener({this, [this](const std::string&) { Tap(true); }});
}

void BattlePassRow::Setup(int index, Action<int, bool> claim, Action<> buy, Action<int, bool, Transform&> locked) {
  _index = index;
  _claim = std::move(claim);
  _buy = std::move(buy);
  _locked = std::move(locked);
  UpdateView();
}

void BattlePassRow::UpdateView() {
  auto* pass = Pass();
  if (!pass) return;
  _step->SetText(std::to_string(_index + 1));
  const bool passed = pass->IsTargetReached(_index);
  _stepPlate->SetColor(StepTone(_index, pass->GetNextRewardPointIndex()));
  if (_bar) _bar->SetValue(pass->GetPointFillAmount(_index));
  for (const bool premium : {false, true}) {
    const auto reward = Controller_Battle_Pass::GetRewardByIndex(pass->GetAllEventRewardPointInfos(), _index, premium);
    PropItem& item = premium ? *_premium : *_free;
    if (reward) {
      ShowReward(item, *reward);
    } else {
      item.Hide();
    }
    const bool collected = pass->IsAlreadyCollected(_index, premium);
    // Claimable rules out collected, so exactly one of the three marks below is on. A premium
    // reward at a reached point stays locked until the premium row is active.
    const bool claimable = reward && passed && !collected && (!premium || pass->IsPremiumActive());
    (premium ? _premiumClaim : _freeClaim)->GetObject().SetActive(claimable);
    (premium ? _premiumDone : _freeDone)->SetActive(collected);
    (premium ? _premiumLock : _freeLock)->SetActive(!claimable && !collected);
    if (const Ref<CanvasGroup>& group = premium ? _premiumGroup : _freeGroup) group->SetAlpha(collected ? 0.5f : 1);
    if (const Ref<IdleMotion>& motion = premium ? _premiumMotion : _freeMotion) motion->SetEnabled(claimable);
  }
}

void BattlePassRow::Tap(bool premium) {
  auto* pass = Pass();
  if (!pass) return;
  if (const auto click = ViewStackHooks::Registered().Clicked) click();
  const bool reached = pass->IsTargetReached(_index), collected = pass->IsAlreadyCollected(_index, premium);
  // With _locked given, this branch takes every tap: it claims what can be claimed, reports what
  // can't be yet, and ignores a collected reward. _buy and the toast are not used then.
  if (_locked) {
    if (reached && !collected && (!premium || pass->IsPremiumActive())) {
      if (_claim) _claim(_index, premium);
    } else if (!collected) {
      // The lock shrugs, so that the tap is seen to land.
      const Ref<SceneObject>& lock = premium ? _premiumLock : _freeLock;
      // The earlier punch is ended first, so that quick taps don't pile up scaling on the lock.
      Tween::KillOn(lock, true);
      Tween::PunchScale(lock, Vector3::All(0.35f), 0.4f).SetOwner(lock);
      _locked(_index, premium, (premium ? _premium : _free)->GetTransform());
    }
    return;
  }
  // Asked before the point's state, so a premium reward in an inactive row leads to _buy even when
  // its point is not reached.
  if (premium && !pass->IsPremiumActive()) {
    if (_buy) _buy();
    return;
  }
  if (reached && !collected) {
    if (_claim) _claim(_index, premium);
    return;
  }
  const auto toast = LobbyState::Registered().Toast;
  if (!collected && toast) toast(AppUtils::TermFormat("battlepass_tips_4"));
}
