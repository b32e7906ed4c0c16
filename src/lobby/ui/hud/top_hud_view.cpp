/*
 * Fades a HUD element in and out through the alpha of its images and texts, which are collected on
 * first use. Both entry points cancel the pending `_timer` before they plan a new step, so a later
 * call replaces the unfinished plan of an earlier one. `ShowY` fades in place and switches the
 * objects on and off, while `Show` also moves the element to a given position.
 */
#include "lobby/ui/hud/top_hud_view.h"

#include "base/scheduler.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "utils/lobby/app_animation_utils.h"

REGISTER_COMPONENT(TopHudView);

namespace {

constexpr float ShowDuration = TopHudController::ShowDuration;
constexpr float HideDuration = TopHudController::HideDuration;

}  // namespace

void TopHudView::Describe(Fields& f) { f("FlexibleView", _flexibleView); }

void TopHudView::OnOff(bool onOff) {
  SetActive(onOff);
  if (_flexibleView) _flexibleView->SetActive(onOff);
}

void TopHudView::ShowY(bool onOff, bool forceFadeOff, bool hasDelayOn) {
  TryInitUI();
  _timer.Dispose();
  Tween::KillOn(GetTransform());
  _isView = onOff;
  if (onOff && hasDelayOn) {
    OnOff(false);
    _timer = Scheduler::After(TopHudController::ShowDelay, {this, &TopHudView::FadeIn});
  } else if (onOff) {
    FadeIn();
  } else if (forceFadeOff) {
    SetAlpha(0);
    OnOff(false);
  } else {
    SetAlpha(1);
    // Images take 0.6 and texts 0.3 of `HideDuration`, so both have faded before the timer
    // switches the element off.
    FadeAlpha(false, 0.6f * HideDuration, 0.3f * HideDuration);
    _timer = Scheduler::After(HideDuration, {this, [this] { OnOff(false); }});
  }
}

void TopHudView::Show(bool onOff, Vector3 position) {
  TryInitUI();
  _timer.Dispose();
  // The given depth is replaced by the element's own, so a move changes only x and y.
  position.z = GetTransform().Position().z;
  if (!onOff) GetTransform().SetPosition(position);
  if (!onOff || _isView) FadeActive(false, HideDuration);
  if (onOff) {
    const auto arrive = [this, position] {
      GetTransform().SetPosition(position);
      FadeActive(true, ShowDuration);
    };
    // The wait is half as long again as the fade-out, so the element jumps to its new place only
    // after it has vanished from the old one.
    _timer = Scheduler::After(1.5f * HideDuration, {this, arrive});
  }
  _isView = onOff;
}

// Hidden pieces count too, or a timer that appears during a fade would stand out.
void TopHudView::TryInitUI() {
  if (_images.empty()) _images = GetComponentsInChildren<Image>(Inactive::Include);
  if (_texts.empty()) _texts = GetComponentsInChildren<Text>(Inactive::Include);
}

void TopHudView::SetAlpha(float alpha) {
  for (const auto& image : _images) AppCommonUtils::SetAlpha(image, alpha);
  for (const auto& text : _texts) AppCommonUtils::SetAlpha(text, alpha);
}

void TopHudView::FadeIn() {
  OnOff(true);
  SetAlpha(0);
  FadeAlpha(true, ShowDuration, 1.5f * ShowDuration);
}

void TopHudView::FadeAlpha(bool onOff, float imageSeconds, float textSeconds) {
  for (const auto& image : _images) AppCommonUtils::Fade2(image, onOff, imageSeconds).Forget();
  for (const auto& text : _texts) AppCommonUtils::Fade2(text, onOff, textSeconds).Forget();
}

void TopHudView::FadeActive(bool onOff, float seconds) {
  for (const auto& image : _images) AppCommonUtils::Fade(image, onOff, seconds).Forget();
  for (const auto& text : _texts) AppCommonUtils::Fade(text, onOff, seconds).Forget();
}
