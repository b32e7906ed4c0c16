#pragma once

#include "engine/scene/component.h"

class Trigger_Delayed;
struct Booster_StateChange;

/// Holds the delayed trigger on its object while the freeze booster lasts, so a freeze stops the kitchen's own
/// countdowns as it stops the customers'.
class Freeze_Dazzler_Timer final : public Component {
 protected:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;

 private:
  void OnBooster(const Booster_StateChange& e);

  Ref<Trigger_Delayed> _delayedTrigger;
  bool _boosterActive = false;
};
