/*
 * Runs the cycle of press, first delay and repeat for buttons that are held. One timer slot in
 * `HoldButton` serves the delay and then the repeat, so a release has a single thing to stop.
 */
#include "utils/lobby/press_buttons.h"

#include <utility>

#include "base/observable.h"
#include "base/scheduler.h"

REGISTER_COMPONENT(PressedButton);
REGISTER_COMPONENT(PressingButton);
REGISTER_COMPONENT(ButtonDelayedButton);

void HoldButton::OnPointerDown(const PointerEvent&) {
  Release();
  _buttonPressed = true;
  OnPressed();
}

void HoldButton::Release() {
  _buttonPressed = false;
  std::exchange(_timer, {}).Dispose();
  OnReleased();
}

void HoldButton::Hold(const Disposable& timer) {
  _timer = timer;
  // The action in `PressedButton::OnPressed` runs before its timer is made and may release the
  // button; the late timer must then be dropped here, or it would go on firing.
  if (!_buttonPressed) Release();
}

void HoldButton::AfterFirstDelay(Action<> action) {
  Hold(Scheduler::After(OnPressFirstDelay, std::move(action), TimeMode::Unscaled));
}

void PressedButton::Describe(Fields& f) {
  HoldButton::Describe(f);
  f("OnPressDelay", OnPressDelay);
}

void PressedButton::OnPressed() {
  DoWhilePressed();
  AfterFirstDelay({this, &PressedButton::StartRepeating});
}

void PressedButton::StartRepeating() {
  Hold(Streams::Interval(OnPressDelay, TimeMode::Unscaled).Subscribe(this, [this] { DoWhilePressed(); }));
}

void PressingButton::OnPressed() {
  if (OnPressFirstDelay == 0) return Act();
  AfterFirstDelay({this, &PressingButton::Act});
}

void PressingButton::Act() {
  // Set before the callback, so a release from inside it still sends the matching false.
  _acted = true;
  DoWhenPressed(true);
}

void PressingButton::OnReleased() {
  // A press let go before the delay ends never acted, so it sends nothing.
  if (std::exchange(_acted, false)) DoWhenPressed(false);
}

void ButtonDelayedButton::OnPressed() {
  AfterFirstDelay({this, [this] { DoWhenPressed(); }});
}
