#pragma once

#include "engine/scene/component.h"

/// The switch of a scene's pointer events: they stop while the open scenes have event systems and all are disabled.
class EventSystem final : public Component {
 public:
  /// The first enabled one, or none.
  static Ref<EventSystem> Current();
  static bool IsLocked();

 private:
  void OnWake() override;
  void OnDestroy() override;
};
