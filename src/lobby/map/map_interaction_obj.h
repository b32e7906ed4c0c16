#pragma once

#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "lobby/map/interaction_obj.h"

/// A tappable map object: a press that moves less than 10 pixels and lifts over it asks the router for the tap.
class MapInteractionObj : public Component, public IInteractionObj, public IPressHandler, public IDragHandler {
 public:
  /// What the object does when it wins a tap.
  virtual void OnClicked() {
    if (onClicked) onClicked();
  }

 protected:
  MapInteractionObj();
  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerClick(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override {}
  void OnDrag(const PointerEvent& event) override;
  /// Drags go on to the camera.
  bool TakesDrag(const PointerEvent&) const override { return false; }
};
