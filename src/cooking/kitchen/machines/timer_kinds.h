#pragma once

#include <string>
#include <vector>

#include "base/enum.h"
#include "cooking/kitchen/machines/timer_cooking.h"

class FoodPlace;
class Place_Cooking_Timer;
struct Booster_StateChange;

/// A timer whose owner sets its state: the boiler's, the temperature pan's.
class Timer_Controllable_Cooking final : public Listener_I_Cooking {
 public:
  NAMED_MEMBER_ENUM(State, Off, Regular, Red, Green);

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Names what the template lacks, while the debug gate is open.
  void Validate();
  void OnCookingUpdate(float time, float targetTime) override;
  void OnFoodChangedState(CookingStage stage) override;
  void StartOff();
  void StartChangeState(State newState, bool show = false);
  void TryShowHidden();
  void StartOvercookDanger();
  State CurrentState() const { return _state; }
  bool IsHidden() const { return _hidden; }

  Ref<CanvasGroup> Group;
  Ref<Image> BarImage, BackImage;
  Timer_Cooking::State_Sprite OffState, RegularState, RedState, Green;
  Ref<FoodPlace> RefPlace;
  Ref<ICooking> Cooking;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnDestroy() override;
  void OnBoosterStateChange(const Booster_StateChange& e);
  const Timer_Cooking::State_Sprite& PairOf(State state) const;
  void SetSprites(const Timer_Cooking::State_Sprite& pair);
  void ShowFill();
  TweenSequence Replace();
  bool Pulses() const;

  State _state = State::Off;
  bool _hidden = false;
  float _time = 0, _targetTime = 1;
  TweenSequence _sequence;
};

/// A bar that fills with its source's progress on one chosen stage.
class Timer_Customizable_Cooking final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnCookingUpdate(float time, float targetTime) override;
  void OnFoodChangedState(CookingStage stage) override;

  Ref<ICooking> Cooking;
  Ref<CanvasGroup> Group;
  Ref<Image> BarImage;
  CookingStage ShowStage = CookingStage::Cooking;
  bool Reverse = false;

 private:
  void OnEnable() override;
  void OnDisable() override;

  TweenSequence _sequence;
};

/// The grill's timer: a look for each food, chosen by name.
class Timer_Multi_State_Cooking final : public Component {
 public:
  struct TimerState {
    std::string FoodName;
    Sprite BackSprite, BarSprite;
    bool HideTimer = false;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void SetState(const std::string& stateName);
  void ShowTimer(bool show);
  void OnCookingUpdate(float time, float targetTime);

  std::vector<TimerState> TimerStates;
  Ref<Image> BarImage, BackImage;

 private:
  TimerState _current;
};

/// The temperature pan's scale of three weighted zones.
class Timer_State_Machine final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(float min, float maxZone0, float maxZone1, float max);
  void CleanValue();
  void OnTimerUpdate(float time, float targetTime);

  int Zone1 = 2, Zone2 = 6, Zone3 = 2;
  std::vector<Sprite> ZoneBacks, ZoneBars;
  Ref<Image> BarImage, BackImage;

 private:
  void OnDestroy() override { _sequence.Kill(true); }
  void SetZone(int index);

  float _min = 0, _maxZone0 = 4, _maxZone1 = 9, _max = 16;
  Vector3 _restScale = Vector3::All(1);
  TweenSequence _sequence;
};

/// The heated emitter's timer: heating, ready or cold.
class Timer_Heating final : public Component {
 public:
  void Describe(Fields& f) override;
  void StartHeating() { StartChangeState(0); }
  void StartReady() { StartChangeState(1); }
  void StartCold();
  void UpdateProgress(float progress);
  void StartChangeState(int index);

  std::vector<Sprite> ZoneBacks, ZoneBars;
  std::vector<Ref<SceneObject>> ToOpen;
  Ref<Image> BarImage, BackImage;
  float StartColdOpenScale = 1;

 private:
  void OnDestroy() override;
  void SetZone(int index);

  TweenSequence _sequence, _coldSequence;
};

/// A skin for the standard timer of one place.
class CustomTimer_Cooking final : public Component {
 public:
  void Describe(Fields& f) override;
  /// True once the anchor's timer wears it.
  bool TryApply();

  Ref<Place_Cooking_Timer> Anchor;
  Timer_Cooking::State_Sprite RegularState, RegularBoostedState, RedState, RedDangerState;

 private:
  void OnUpdate() override;

  bool _done = false;
};
