#pragma once

#include <string>

#include "engine/scene/event_list.h"
#include "engine/tween/tween.h"

class FoodPlacer;

/// A machine's box of so many portions, as its upgrade gives, that a trigger takes out one at a time until refilled.
class Trigger_Limited_Use final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  bool CheckDescription() const;

  void TryTrigger();
  void Refill();
  /// The bell rings for the refill.
  void OnStartRefill();
  int RemainingUses() const { return _remUseCount; }

  std::string MachineType;
  bool RefillOnlyEmpty = false;
  bool AutoTrigger = false;
  bool EmptyOnStart = false;
  Ref<SceneObject> EmptyState;
  Ref<SceneObject> FilledState;
  Ref<Transform> Bell;
  Ref<SceneObject> BellLight;
  Ref<FoodPlacer> TargetPlacer;
  EventList<> OnTrigger;
  Ref<SceneObject> InsideFullState;
  Ref<SceneObject> InsideHalfState;
  Ref<SceneObject> InsideMinState;
  int MinInsideCount = 1;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void SetStates();

  int _useCount = 0;
  int _remUseCount = 0;
  TweenSequence _seq;
};
