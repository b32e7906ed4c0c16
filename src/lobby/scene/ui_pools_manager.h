#pragma once

#include "base/unbuilt.h"
#include "engine/scene/component.h"

/// The lobby's reusable objects, by the name of their template.
class UIPoolsManager final : public Component {
 public:
  /// The pool created last, or none.
  static Ref<UIPoolsManager> Instance() {
    UNBUILT("lobby object pools");
    return nullptr;
  }

  void Despawn(const Ref<Transform>& itemObj) { UNBUILT("lobby object pools"); }
};
