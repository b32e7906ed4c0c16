#pragma once

#include "base/singleton.h"
#include "base/task.h"

class IInteractionObj;

/// Decides which map object a tap goes to: every interaction object under the finger is asked, and the one of the
/// highest order, then of the highest kind, wins. The object that saw the tap gets no preference.
class ColliderTouchController {
 public:
  static ColliderTouchController* Instance() { return &Global<ColliderTouchController>(); }

  /// True when some object's action ran.
  Task<bool> CheckTouch(IInteractionObj* interactionObj);
};
