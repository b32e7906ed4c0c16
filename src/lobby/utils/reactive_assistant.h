#pragma once

#include "base/observable.h"
#include "base/reactive_container.h"
#include "utils/core/linq_assistant.h"

class Button;
class Slider;

/// Shortcuts over streams that the lobby's views share.
namespace ReactiveAssistant {

Observable<bool> WhereTrue(const Observable<bool>& values);
Observable<bool> WhereFalse(const Observable<bool>& values);

template <class T>
Observable<T> WhereNotNull(const Observable<T>& values) {
  return values.Where([](const T& value) { return IsPresent(value); });
}

/// The button's clicks. Each one sounds, even one that the throttle then swallows; 0 seconds is no throttle.
Observable<> OnClickSoundAsObservable(const Ref<Button>& button, float throttleFirstSecond = 0);

/// Ends with the slider.
Disposable SubscribeToSlider(const Observable<float>& values, const Ref<Slider>& slider);

/// One signal at the end of each frame in which the collection or dictionary changed; with `notifyCurrent`, also at
/// the end of the frame of subscribing.
Observable<> ObserveChange(const ReactiveContainer& container, bool notifyCurrent = false);

}  // namespace ReactiveAssistant
