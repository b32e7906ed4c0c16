#pragma once

#include "base/reactive_property.h"
#include "engine/scene/component.h"

/// Shows its object, the runtime object inspector, exactly while `Enable` is true. The object then stays for the
/// rest of the process.
class InspectorSwitch final : public Component {
 public:
  /// False at start; nothing in the game sets it.
  static ReactiveProperty<bool>& Enable();

 private:
  void OnWake() override;
};
