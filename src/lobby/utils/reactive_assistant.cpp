/*
 * Builds small stream helpers for views: filters for true and false, button clicks with sound, a
 * slider that follows a stream, and change signals gathered per frame.
 */
#include "lobby/utils/reactive_assistant.h"

#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_streams.h"
#include "lobby/sound/game_sound_controller.h"

namespace ReactiveAssistant {

Observable<bool> WhereTrue(const Observable<bool>& values) {
  return values.Where([](bool value) { return value; });
}

Observable<bool> WhereFalse(const Observable<bool>& values) {
  return values.Where([](bool value) { return !value; });
}

// The sound hangs on the clicks before the throttle, which is why swallowed clicks are heard too.
// The button must not be null.
Observable<> OnClickSoundAsObservable(const Ref<Button>& button, float throttleFirstSecond) {
  const Observable<> clicks = Streams::Clicks(*button).Do([button] {
    // A button with a sound of its own would be heard twice.
    const auto sound = GameSoundController::Instance();
    if (sound && button->ClickSound().empty()) sound->PlaySfx(SFX::xu_changjiande_dianji);
  });
  return throttleFirstSecond == 0 ? clicks : clicks.ThrottleFirst(throttleFirstSecond);
}

Disposable SubscribeToSlider(const Observable<float>& values, const Ref<Slider>& slider) {
  return values.Subscribe(&*slider, &Slider::SetValue);
}

Observable<> ObserveChange(const ReactiveContainer& container, bool notifyCurrent) {
  const Observable<> changes = container.ObserveAnyChange();
  // The starting signal is added before the batching, so it merges with changes made in the same
  // frame.
  return (notifyCurrent ? changes.StartWith() : changes).BatchFrame();
}

}  // namespace ReactiveAssistant
