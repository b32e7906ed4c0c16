#pragma once

#include "base/reactive_property.h"
#include "base/singleton.h"
#include "base/unbuilt.h"

/// Counts the locks on the lobby's controls and camera.
class InteractableController {
 public:
  static InteractableController* Instance() { return &Global<InteractableController>(); }

  ReadOnlyReactiveProperty<bool> InteractableUI() const { return _interactableUI; }
  /// False takes one lock, true releases one.
  void SetInteractablePanAndZoom(bool /*interactable*/) { UNBUILT("lobby map: interaction locks"); }

 private:
  ReactiveProperty<bool> _interactableUI{true};
};
