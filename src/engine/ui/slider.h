#pragma once

#include "engine/scene/event_list.h"
#include "engine/ui/axis.h"
#include "engine/ui/selectable.h"

class Image;

NAMED_ENUM(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom);

/// A value in a range, shown by a fill and perhaps a handle. Without a handle it is a progress bar and takes no input.
class Slider : public Selectable, public IDragHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  float Value() const { return _value; }
  /// Clamped to the range. A change notifies.
  void SetValue(float value) { Set(value, true); }
  void SetValueSilently(float value) { Set(value, false); }
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction);
  float MinValue() const { return _min; }
  float MaxValue() const { return _max; }
  void SetRange(float min, float max);
  void SetMinValue(float min) { SetRange(min, _max); }
  void SetMaxValue(float max) { SetRange(_min, max); }

  const Ref<Transform>& Handle() const { return _handle; }

  bool TakesPresses() const override { return _handle && Interactable(); }
  bool TakesDrag(const PointerEvent&) const override { return _handle && IsInteractable(); }
  void OnPointerDown(const PointerEvent& event) override;
  void OnDrag(const PointerEvent& event) override;

  EventList<float> OnValueChanged;

 protected:
  void OnWake() override;
  Ref<Transform> SquashedBody() const override { return _handle; }
  /// The share of the track that the handle spans.
  virtual float HandleSpan() const { return 0; }
  void ShowValue();

 private:
  void Set(float value, bool notify);
  Axis TrackAxis() const;
  /// Between a fraction of the value and a fraction of the track, either way.
  float Oriented(float fraction) const;
  float TrackFraction(Vector2 screenPoint) const;

  float _value = 0;
  float _min = 0;
  float _max = 1;
  bool _wholeNumbers = false;
  SliderDirection _direction = SliderDirection::LeftToRight;
  Ref<Transform> _fill;
  Ref<Image> _fillImage;
  Ref<Transform> _handle;
  float _grabOffset = 0;
};

/// The slider of a scroll view: its handle is as long as the share of the content that shows.
class Scrollbar final : public Slider {
 public:
  float Size() const { return _size; }
  void SetSize(float size);

 private:
  float HandleSpan() const override { return _size; }

  float _size = 0.2f;
};
