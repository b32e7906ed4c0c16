#pragma once

#include <string>

#include "cooking/kitchen/machines/cooking.h"
#include "engine/scene/event_list.h"

struct Booster_StateChange;
struct MachineInfo;

/// A countdown as long as a machine's cooking time at the player's upgrade, started by a scene event. Timer views can
/// follow it like any machine; an optional second phase lasts the machine's overcook time.
class Action_Food_Machine_Timed final : public ICooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  float NormalizedCookingTime() const override;
  int FoodUpgradeLevel() const override { return 0; }

  void StartOff();
  void StartDelay();
  bool CheckDescription() const;

  bool IsActive() const { return _active; }
  bool IsOnDelay() const { return _onDelay; }
  float Elapsed() const { return _time; }
  float Length() const { return _length; }
  const ::MachineInfo* MachineInfo() const { return _info; }

  std::string MachineType;
  bool UseDelay = false;
  bool AffectedByChefHelping = false;
  bool ResetTimerOnStart = false;
  bool NotOvercookNotCountdownEnd = false;
  EventList<> OnDelayStartAction, OnDelayEndAction, OnCountdownBeginAction, OnCountdownEndAction;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnBoosterStateChange(const Booster_StateChange&) { Init(); }

  void Init();
  int UpgradeLevel() const;
  void CheckHold();

  const ::MachineInfo* _info = nullptr;
  bool _active = false, _onDelay = false, _inited = false, _hold = false;
  float _time = 0, _delayTime = 0, _length = 0, _delayLength = 0;
};
