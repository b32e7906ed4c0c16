#include "utils/lobby/list_companions.h"

#include <optional>
#include <utility>

#include "base/math.h"
#include "base/scheduler.h"
#include "engine/render/image.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/slider.h"
#include "engine/ui/virtual_list.h"
#include "utils/lobby/app_animation_utils.h"
#include "utils/lobby/app_utils.h"
#include "utils/lobby/press_buttons.h"

REGISTER_COMPONENT(EnhancedScrollbar);
REGISTER_COMPONENT(EnhancedScrollActiveObject);
REGISTER_COMPONENT(ScrollMoreArrows);

namespace {

constexpr float HideDelay = 1;
constexpr float FadeSeconds = 0.5f;

/// How far from its start the list has scrolled, its top or its left; none while everything fits.
std::optional<float> ScrolledShare(ScrollView& list) {
  const bool sideways = list.Axes == ScrollAxes::Horizontal;
  if (list.Travel(sideways ? Axis::Horizontal : Axis::Vertical) <= 0) return std::nullopt;
  const Vector2 position = list.NormalizedPosition();
  return Math::Clamp01(sideways ? position.x : 1 - position.y);
}

}  // namespace

void EnhancedScrollbar::Describe(Fields& f) {
  f("Images", _images);
  f("AutoHide", _autoHide);
  f("Slider", _slider);
}

void EnhancedScrollbar::Init(const Ref<ScrollView>& scroller) {
  if (!_slider) _slider = GetComponent<Slider>();
  if (_scroller) _scroller->OnValueChanged.Remove(_listener);
  _scroller = scroller;
  _slider->SetValue(0);
  if (!_scroller) return;
  _listener = _scroller->OnValueChanged.Add(this, [this](Vector2) { OnScrolled(); });
  // Bound again, the images may be half faded.
  if (!_imageMaxAlphas.empty()) return;
  for (const Ref<Image>& image : _images) _imageMaxAlphas.push_back(image->Alpha());
}

void EnhancedScrollbar::OnScrolled() {
  const auto share = ScrolledShare(*_scroller);
  if (!share) return;
  _slider->SetValue(*share);
  if (!_autoHide) return;
  FadeImages(true);
  _timer.Dispose();
  _timer = Scheduler::After(HideDelay, {this, [this] { FadeImages(false); }});
}

void EnhancedScrollbar::FadeImages(bool onOff) {
  // A scrolling list asks in every frame, which would keep restarting the fade.
  if (std::exchange(_shown, onOff) == onOff || _images.size() != _imageMaxAlphas.size()) return;
  for (size_t i = 0; i < _images.size(); ++i) {
    AppCommonUtils::Fade(_images[i], _imageMaxAlphas[i], onOff, FadeSeconds).Forget();
  }
}

void EnhancedScrollbar::OnDisable() {
  _timer.Dispose();
  _shown = false;
  if (!_autoHide) return;
  // A view going away must not fail on its scrollbar: what goes wrong here is only logged.
  try {
    for (size_t i = 0; i < _imageMaxAlphas.size(); ++i) {
      if (!_images.at(i)) continue;
      Tween::KillOn(_images[i]);
      _images[i]->SetAlpha(_imageMaxAlphas[i]);
    }
  } catch (const std::exception& error) {
    AppUtils::Error(error);
  }
}

void EnhancedScrollActiveObject::Describe(Fields& f) {
  f("Scroller", _scroller).Required();
  f("ChangeValue", _changeValue);
  f("IsActive", _isActive);
}

void EnhancedScrollActiveObject::OnStart() {
  _scroller->OnValueChanged.Add(this, [this](Vector2) { OnScrolled(); });
}

void EnhancedScrollActiveObject::OnScrolled() {
  if (const auto share = ScrolledShare(*_scroller)) SetActive((*share >= _changeValue) == _isActive);
}

void ScrollMoreArrows::Describe(Fields& f) {
  f("Scroll", _scroll).Required();
  f("Up", _up);
  f("Down", _down);
}

void ScrollMoreArrows::OnWake() {
  Bind(_up, false);
  Bind(_down, true);
  OnUpdate();
}

void ScrollMoreArrows::Bind(const Ref<SceneObject>& arrow, bool below) {
  if (!arrow) return;
  // An arrow that can be held keeps paging while it is; a plain one pages once a tap.
  if (const auto held = arrow->GetComponent<PressedButton>()) {
    held->DoWhilePressed = {this, [this, below] { Step(below); }};
  } else if (const auto button = arrow->GetComponent<Button>()) {
    button->OnClick.Add(this, [this, below] { Step(below); });
  }
}

void ScrollMoreArrows::OnUpdate() {
  // A pixel or two of travel is rounding, not more to see.
  const float travel = _scroll->Travel(Axis::Vertical);
  const bool scrolls = travel > 2;
  const float position = scrolls ? _scroll->VerticalPosition() : 1;
  const float slack = scrolls ? 2 / travel : 0;
  if (_up) _up->SetActive(scrolls && position < 1 - slack);
  if (_down) _down->SetActive(scrolls && position > slack);
}

void ScrollMoreArrows::Step(bool below) {
  const float view = _scroll->Viewport().WorldRect().height;
  const float travel = _scroll->Content().WorldRect().height - view;
  if (travel <= 0) return;
  // Most of a view, so that the card that was cut at the edge comes whole into sight with a little of what was seen.
  const float step = view * 0.75f / travel;
  _scroll->SetVerticalPosition(Math::Clamp(_scroll->VerticalPosition() + (below ? -step : step), 0.f, 1.f));
}
