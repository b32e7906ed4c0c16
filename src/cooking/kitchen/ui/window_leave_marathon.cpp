/*
 * Warns a player who is about to leave a level during a marathon, showing the progress so far and
 * the prizes of each step. Show binds the buttons, fills the view and takes a pause; the window's
 * hide event then decides what follows. The two are linked by _leaved, which Show sets and Hide
 * clears, so a close that leaves it set goes on to LeaveLevel.
 */
#include "cooking/kitchen/ui/window_leave_marathon.h"

#include <algorithm>
#include <utility>

#include "base/fields.h"
#include "base/format.h"
#include "cooking/kitchen/starter_kitchen.h"
#include "cooking/kitchen/ui/leave_windows.h"
#include "cooking/state/core/controller_pause.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_marathon.h"
#include "cooking/ui/rewards/reward_components.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "ids/reward_info.h"
#include "utils/cooking/sound.h"
#include "views/prop_item.h"

REGISTER_COMPONENT(Window_Leave_Marathon);

bool Window_Leave_Marathon::CanShowWindow() {
  const auto& marathon = Controller_Marathon::Instance();
  const auto& level = Controller_Level::Instance();
  // The null checks come first because the later terms dereference both controllers. With a
  // progress of 0 the answer is false.
  return marathon && level && marathon->IsEventActive() && marathon->IsEventIsNotInFinalState() &&
         marathon->IsLevelCorrect(level->CurLevelId()) && marathon->CurProgress() >= 1;
}

void Window_Leave_Marathon::Describe(Fields& f) {
  f("CancelButtons", _cancelButtons);
  f("ConfirmButton", _confirmButton).Required();
  f("SliderP", _sliderP).Required();
  f("SliderText", _sliderText).Required();
  f("StepTexts", _stepTexts);
  f("StepTips", _rectsStepTip);
  f("Item", _item);
  f("CloseTips", _boxClose);
}

void Window_Leave_Marathon::DescribeOperations(Operations& op) {
  op("Hide", &Window_Leave_Marathon::Hide);
  op("HideContinue", &Window_Leave_Marathon::HideContinue);
  op("Click_ShowTips", &Window_Leave_Marathon::Click_ShowTips);
  op("LeaveLevel", &Window_Leave_Marathon::LeaveLevel);
}

void Window_Leave_Marathon::OnWake() { EventManager::Subscribe(this, &Window_Leave_Marathon::OnWindowHide); }

// Releases the pause here too, since the window can be destroyed without its hide event having
// arrived.
void Window_Leave_Marathon::OnDestroy() {
  EventManager::Unsubscribe(this, &Window_Leave_Marathon::OnWindowHide);
  if (Controller_Pause::Instance()) Controller_Pause::Instance()->UnpauseBy(this);
}

void Window_Leave_Marathon::Show(bool loseByBoosters) {
  _isLoseByBoosters = loseByBoosters;
  // Leaving is the default outcome of each showing; it must be set again here because an earlier
  // Hide may have cleared it.
  _leaved = true;
  for (const Ref<Button>& button : _cancelButtons) {
    // Clearing first keeps repeated calls of Show from stacking handlers, which would run once per
    // showing on a single click.
    button->OnClick.Clear();
    button->OnClick.Add(this, &Window_Leave_Marathon::HideContinue);
  }
  _confirmButton->OnClick.Clear();
  _confirmButton->OnClick.Add(this, &Window_Leave_Marathon::Hide);
  Click_ShowTips(-1);
  // The prizes do not change while the window lives, so they are laid out once.
  if (!std::exchange(_init, true)) FillStepTips();
  if (const auto& marathon = Controller_Marathon::Instance()) {
    const int progress = marathon->CurProgress(), max = marathon->CurMaxLevelCount();
    // Progress 3 of 5 gives 0.6 and the text "3/5"; a maximum of 0 gives an empty slider instead
    // of a division by zero.
    _sliderP->SetValueSilently(max > 0 ? static_cast<float>(progress) / static_cast<float>(max) : 0.f);
    _sliderText->SetText(Format("{0}/{1}", progress, max));
    const std::string event = marathon->CurEventName();
    for (size_t i = 0; i < _stepTexts.size(); ++i)
      _stepTexts[i]->SetText(ToText(marathon->GetLevelCountStep(event, static_cast<int>(i))));
  }
  Controller().Show();
  Controller_Pause::Instance()->PauseBy(this);
}

void Window_Leave_Marathon::FillStepTips() {
  const auto& marathon = Controller_Marathon::Instance();
  if (!marathon || !_item) return;
  const std::string event = marathon->CurEventName();
  // Bounded by both counts: 5 steps with 3 tip boxes fill only the first 3.
  const int steps = std::min(marathon->GetMaxStep(event), static_cast<int>(_rectsStepTip.size()));
  for (int step = 0; step < steps; ++step) {
    const Ref<SceneObject>& tip = _rectsStepTip[static_cast<size_t>(step)];
    if (!tip) continue;
    RewardInfo reward = marathon->GetReward(event, step).value_or(RewardInfo());
    // Immortality is kept apart from the step's reward, so its minutes are added to this local
    // copy as a booster and get laid out with the other rows.
    if (const int minutes = marathon->GetReward_Immortality(event, step); minutes > 0)
      reward.Boosters.emplace_back(BoosterName::Immortality, minutes);
    for (const IRewardComponent& component : Controller_Marathon::GetIRewardCompents(reward)) {
      for (const auto& row : component.rewardsType()) {
        const Ref<PropItem> item = Instantiate(_item, Ref<Transform>(&tip->GetTransform()));
        item->SetActive(true);
        item->Init(row.Icon, std::nullopt, row.Caption());
      }
    }
  }
}

// Shows the tip at this index and hides the others. No tip matches -1, so that value closes them
// all along with the close box.
void Window_Leave_Marathon::Click_ShowTips(int index) {
  for (size_t k = 0; k < _rectsStepTip.size(); ++k) {
    if (_rectsStepTip[k]) _rectsStepTip[k]->SetActive(static_cast<int>(k) == index);
  }
  if (_boxClose) _boxClose->SetActive(index != -1);
}

void Window_Leave_Marathon::LeaveLevel() { Leave_Warnings::Confirm(_isLoseByBoosters); }

void Window_Leave_Marathon::Hide() {
  Sound::Play(AudioEvent::MenuClick);
  // Must precede the hide, because OnWindowHide reads the flag to choose between leaving and
  // staying.
  _leaved = false;
  Controller().Hide();
}

void Window_Leave_Marathon::OnWindowHide(const Window_Hide& e) {
  // The event arrives for other windows as well, and those must not trigger leaving or release
  // this pause.
  if (!IsOwn(e.Window)) return;
  if (_leaved) {
    LeaveLevel();
  } else if (_isLoseByBoosters && Starter_Kitchen::Instance()) {
    Starter_Kitchen::Instance()->RestartWindow_Lose_Use_Booster();
  }
  Controller_Pause::Instance()->UnpauseBy(this);
}
