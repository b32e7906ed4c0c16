#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"

/// Tells a long press from a short one.
class Trigger_Long_Press_Event final : public Component, public IPressHandler, public IHoverHandler {
 public:
  void Describe(Fields& f) override;

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override { _isPointerDown = false; }

  /// Screen pixels of the last press.
  Vector2 PressPosition() const { return _pressPosition; }

  float DurationThreshold = 1;
  /// While the finger is still down.
  EventList<> OnLongPress;
  EventList<> OnUpAfterLongPress;
  /// On release, wherever that is, of a press that lasted at least a frame.
  EventList<> OnShortPress;
  /// On release over the object, unless the press was long.
  EventList<> OnClick;

 private:
  void OnUpdate() override;

  double _timePressStarted = 0;
  Vector2 _pressPosition;
  bool _isPointerDown = false;
  bool _longPressTriggered = false;
  bool _shortPress = false;
};
