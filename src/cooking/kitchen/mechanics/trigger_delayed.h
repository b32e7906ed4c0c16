#pragma once

#include "base/delegate.h"
#include "cooking/kitchen/machines/cooking.h"
#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"
#include "ids/booster_name.h"

class Group_Food_Place;
struct Booster_StateChange;

/// A tappable trigger that fires its action after a delay, shown by a cooking timer.
class Trigger_Delayed final : public ICooking, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Against the plain delay, so a timer view fills the same way whatever shortens it.
  float NormalizedCookingTime() const override;
  int FoodUpgradeLevel() const override { return 0; }
  void OnPointerClick(const PointerEvent&) override;

  /// While true the delay counts, and fires when it is reached.
  bool DelayActive() const { return _delayActive; }
  void TryStartDelay();
  /// Holds the delay where it is, as the freeze does; one started while held waits for the hold to end.
  void Hold(bool held) { _held = held; }
  /// True without a group; else whether the group has room.
  bool IsCheckGroup_Food_Place() const;
  float Elapsed() const { return _time; }

  bool HandleTaps = true;
  bool ZeroDelayOnBoost = false;
  BoosterName BoosterType = BoosterName::ChefHelping;
  bool ZeroDelayOnTutor = false;
  float DelayTime = 3;
  float DelayTimeOnBoostAndTutor = 3;
  bool CustomTimeOnBoostAndTutor = false;
  Ref<SceneObject> DelayOnObject;
  Ref<SceneObject> DelayOffObject;
  Ref<Group_Food_Place> checkGroup_Food_Place;
  EventList<> OnStartAction;
  EventList<> Action;
  bool ForceOnStartActionInvoke = false;

  /// Called as each delay completes, after `Action`.
  ::Action<> OnDelayCompleteEvent;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnBoosterStateChange(const Booster_StateChange& e);

  float TargetTime() const;
  /// Completes the delay and tells the timer views it is over.
  void Complete();
  void OnDelayComplete();
  void SetStates(bool on);

  float _time = 0;
  bool _held = false;
  bool _boosterUsed = false;
  bool _delayActive = false;
};
