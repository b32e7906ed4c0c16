/*
 * Turns a value in a range into anchors for a fill and a handle, and pointer positions back into a
 * value. Each change of the value goes through Set, which clamps, redraws and then notifies. The
 * pointer code works in fractions of the track, and Oriented flips them for the reversed
 * directions.
 */
#include "engine/ui/slider.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Slider);
REGISTER_COMPONENT(Scrollbar);

namespace {

// Sorts the ends, because a reversed slider fills from 1 downwards: at 0.3 its fill runs from 1 to
// 0.7, and the anchors become 0.7 and 1.
void AnchorBetween(Transform& part, Axis axis, float from, float to) {
  part.SetAnchors(With(axis, part.AnchorMin(), std::min(from, to)), With(axis, part.AnchorMax(), std::max(from, to)));
}

}  // namespace

void Slider::Describe(Fields& f) {
  Selectable::Describe(f);
  f("Value", _value);
  f("Min", _min);
  f("Max", _max);
  f("WholeNumbers", _wholeNumbers);
  f("Direction", _direction);
  f("Fill", _fill);
  f("FillImage", _fillImage);
  f("Handle", _handle);
  f("OnValueChanged", OnValueChanged);
}

void Slider::DescribeOperations(Operations& op) {
  Selectable::DescribeOperations(op);
  op("SetValue", &Slider::SetValue);
}

void Slider::OnWake() {
  Selectable::OnWake();
  // Brings a loaded value into the range and draws it without telling listeners.
  Set(_value, false);
}

float Slider::NormalizedValue() const { return Math::InverseLerp(_min, _max, _value); }
void Slider::SetNormalizedValue(float fraction) { SetValue(Math::Lerp(_min, _max, fraction)); }

void Slider::SetRange(float min, float max) {
  _min = min;
  _max = max;
  // Setting the same value again clamps it to the new range and notifies only if that changes it.
  SetValue(_value);
}

void Slider::Set(float value, bool notify) {
  // Callers pass done / needed, where both may be zero.
  value = std::isnan(value) ? _min : Math::Clamp(_wholeNumbers ? Math::Round(value) : value, _min, _max);
  // Compared after clamping, so pushing past an end that is already reached does not notify.
  const bool changed = value != _value;
  _value = value;
  // Runs even for an unchanged value, since a new range alone moves the fill and the handle.
  ShowValue();
  if (changed && notify) OnValueChanged(value);
}

Axis Slider::TrackAxis() const {
  // Relies on the two horizontal directions coming first in the enum.
  return _direction <= SliderDirection::RightToLeft ? Axis::Horizontal : Axis::Vertical;
}

float Slider::Oriented(float fraction) const {
  const bool reversed = _direction == SliderDirection::RightToLeft || _direction == SliderDirection::TopToBottom;
  return reversed ? 1 - fraction : fraction;
}

void Slider::ShowValue() {
  const float fraction = NormalizedValue();
  if (_fillImage) _fillImage->SetFillAmount(fraction);
  if (_fill) AnchorBetween(*_fill, TrackAxis(), Oriented(0), Oriented(fraction));
  if (_handle) {
    // The handle's start covers only the track that the handle leaves free. With a span of 0.2, a
    // fraction of 0.5 puts it from 0.4 to 0.6, and 1 puts it from 0.8 to 1.
    const float start = Oriented(fraction) * (1 - HandleSpan());
    AnchorBetween(*_handle, TrackAxis(), start, start + HandleSpan());
  }
}

// Needs a handle, which TakesDrag checks before a press gets here. The result is not clamped: a
// point beyond the track gives less than 0 or more than 1.
float Slider::TrackFraction(Vector2 screenPoint) const {
  Transform& track = _handle->Parent() ? *_handle->Parent() : GetTransform();
  const Rect rect = track.LocalRect();
  const Vector2 local = track.WorldToLocal(Canvas::ScreenToWorld(track, screenPoint)).XY();
  const float length = Along(TrackAxis(), rect.Size());
  return length > 0 ? Along(TrackAxis(), local - rect.Min()) / length : 0;
}

void Slider::OnPointerDown(const PointerEvent& event) {
  Selectable::OnPointerDown(event);
  if (!TakesDrag(event)) return;
  // A handle taken by its edge must not jump under the finger.
  const bool onHandle = _handle->WorldRect().Contains(Canvas::ScreenToWorld(*_handle, event.Position).XY());
  const float middle = Along(TrackAxis(), _handle->AnchorMin() + _handle->AnchorMax()) / 2;
  _grabOffset = onHandle ? TrackFraction(event.Position) - middle : 0;
  // A press on the bare track brings the middle of the handle under the pointer at once.
  if (!onHandle) OnDrag(event);
}

void Slider::OnDrag(const PointerEvent& event) {
  // A handle as long as the track has nowhere to go, and the division below would be by zero.
  if (HandleSpan() >= 1) return;
  // The inverse of the placing in ShowValue: with a span of 0.2 and no grab offset, a pointer at
  // 0.5 gives a start of 0.4, and 0.4 / 0.8 is 0.5.
  const float start = TrackFraction(event.Position) - _grabOffset - HandleSpan() / 2;
  SetNormalizedValue(Oriented(start / (1 - HandleSpan())));
}

void Scrollbar::SetSize(float size) {
  _size = Math::Clamp01(size);
  ShowValue();
}
