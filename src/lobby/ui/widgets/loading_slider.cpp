#include "lobby/ui/widgets/loading_slider.h"

#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "engine/tween/tween.h"
#include "engine/ui/slider.h"

void LoadingSlider::Describe(Fields& f) {
  f("Bar", _slider).Required();
  f("Gain", _text).Required();
  f("Rate", _textRate).Required();
}

void LoadingSlider::OnWake() { _canvasGroup = GetObject().GetComponent<CanvasGroup>(); }

void LoadingSlider::OnDisable() { Dispose(); }

void LoadingSlider::OnDestroy() { Dispose(); }

void LoadingSlider::Dispose() {
  _run.Cancel();
  Tween::KillOn(this);
}

void LoadingSlider::Init(float from) {
  Dispose();
  _from = from;
  // Where it stands is the template's: under the counters at the top.
  GetTransform().SetLocalScale(1);
  if (_canvasGroup) _canvasGroup->SetAlpha(0);
  _slider->SetValue(from);
}

void LoadingSlider::SetEffectAsync(float from, float to) {
  Init(from);
  Run(StartEffect(to));
}

Task<> LoadingSlider::MoveBar(float to, float seconds) {
  co_await Tween::Value(this, _slider->Value(), to, seconds, Action<float>(_slider, &Slider::SetValue)).SetOwner(this);
}

Task<> LoadingSlider::Fade(float alpha, float seconds) {
  if (!_canvasGroup) co_return;
  co_await Tween::Fade(_canvasGroup, alpha, seconds).SetOwner(this);
}

Task<> LoadingSlider::StartEffect(float to) {
  const Ref<Transform> self(&GetTransform());
  Fade(1, AppearDuration).Forget();
  co_await Tween::Scale(self, 1.2f, AppearDuration).SetOwner(this);
  co_await Tween::Scale(self, 1.f, AppearDuration).SetOwner(this);
  if (_from > to) {
    // Past a step the bar runs full, then down to where the new step stands; it never empties first.
    co_await MoveBar(1, 0.5f);
    DuringEffect();
    co_await MoveBar(to, 0.5f);
  } else {
    DuringEffect();
    co_await MoveBar(to, EffectDuration);
  }
  co_await Wait::Seconds(AppearDuration);
  // Alpha stops at 1, so this only holds the bar a moment longer before it fades.
  co_await Wait::Seconds(AppearDuration);
  co_await Fade(0, AppearDuration);
}
