#pragma once

#include "base/delegate.h"
#include "cooking/kitchen/machines/cooking.h"

/// A tappable trigger that fires its action after a delay, shown by a cooking timer.
class Trigger_Delayed final : public ICooking {
 public:
  float NormalizedCookingTime() const override { return 0; }
  int FoodUpgradeLevel() const override { return 0; }

  /// While true the delay counts, and fires when it is reached.
  bool DelayActive() const { return _delayActive; }
  void TryStartDelay();

  /// Called once when the running delay completes; whoever waits on it sets it.
  Action<> OnDelayCompleteEvent;

 private:
  bool _delayActive = false;
};
