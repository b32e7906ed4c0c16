#pragma once

#include "base/enum.h"
#include "cooking/kitchen/placers/emitter_food.h"

class AudioLink;
class Machine_Food;
class Timer_Heating;
struct Booster_StateChange;

/// An emitter that must be heated first: a tap on the cold machine heats it for the machine's cooking time, then it
/// serves for a while and goes cold again.
class Placer_Heated final : public Emitter_Food, public IPressHandler {
 public:
  NAMED_MEMBER_ENUM(PlacerState, Heating, Ready, Cold);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerUp(const PointerEvent&) override { Tap(); }
  void Tap();

  PlacerState State() const { return _state; }
  float HeatTime() const { return _heatTime; }

  Ref<Machine_Food> Machine;
  Ref<Timer_Heating> Timer;
  Ref<SceneObject> HeatingObject, IdleObject, HeatReadyAnim;
  float ServeTime = 10;
  bool CanEmmit = true;
  EventList<> OnColdState, OnHeatingState, OnReadyState;
  bool CheckNotOvercook = false;
  Ref<AudioLink> OnStartCooking, OnEndCooking;

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnBoosterChange(const Booster_StateChange& e);

  void Enter(PlacerState state);
  void Advance();
  void UpdateProgress(float progress);
  bool CheckChefHelping();
  bool CheckNotOvercookBooster();
  void StopSounds();

  float _heatTime = 7;
  float _time = 0;
  float _duration = 0;
  PlacerState _state = PlacerState::Cold;
  bool _chefHelping = false;
  bool _notOvercook = false;
  bool _frozen = false;
  bool _chefHelpDisabled = false;
  bool _started = false;
};
