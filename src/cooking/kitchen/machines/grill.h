#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class FoodPlace;
class Timer_Multi_State_Cooking;
struct Booster_StateChange;
struct Kitchen_FoodPlace_SomethingPlaced;
struct Kitchen_SecondChanceOvercook;

/// A machine whose places cook through a fixed list of stages, each putting its own food on the place: raw on the
/// grill, cooked, burnt. Every place keeps its own clock and shows it on its own multi-state timer.
class Grill final : public Component {
 public:
  struct GrillStage {
    std::string FoodResultType;
    std::string MachineType;
    bool UseOvercookingTime = false;
    /// A machine whose cooking time comes off this stage's; with the overcook base that leaves the burn time.
    std::string PlusPrevMachineTime;
    bool IsZeroTime = false;

    void Describe(Fields& f);
    bool IsEmpty() const { return MachineType.empty() || FoodResultType.empty(); }
    /// In seconds, without the chef-helping factor: the grill jumps a stage with that booster instead.
    float CookingTime() const;
    bool operator==(const GrillStage&) const = default;
  };

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  /// Names an incomplete grill, while the debug gate is open.
  void Validate();

  void ToggleFreezeBooster(bool active) { _isFreezeActive_Booster = active; }
  GrillStage GetNextStage(const GrillStage& stage) const;
  /// The stage a place is in; the empty stage when it never cooked or has finished.
  GrillStage CurrentStage(const FoodPlace& place) const;
  bool IsHeld(const FoodPlace& place) const;

  std::vector<GrillStage> GrillStages;
  std::vector<Ref<FoodPlace>> FoodPlaces;
  Ref<Transform> GrillChefHelpImage;

 private:
  void OnEnable() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void OnSomethingPlaced(const Kitchen_FoodPlace_SomethingPlaced& e);
  void OnState_BoosterChange(const Booster_StateChange& e);
  void OnSecondChanceUsed(const Kitchen_SecondChanceOvercook& e);

  void TryPlaceFood(const GrillStage& stage, const Ref<FoodPlace>& place);
  void CheckNoBurn(const FoodPlace& place);
  void ApplyChefHelp(const Ref<FoodPlace>& place);
  void PlayChefHelp(const FoodPlace& place);
  void ShowTimer(const FoodPlace& place, bool show);
  void OnTimerUpdate(const FoodPlace& place, float current, float max);
  void SetTimerState(const FoodPlace& place, const std::string& state);
  bool OwnsPlace(const FoodPlace& place) const;

  std::map<const FoodPlace*, GrillStage> _currentStages;
  std::map<const FoodPlace*, float> _currentCookingTime;
  std::map<const FoodPlace*, Ref<Timer_Multi_State_Cooking>> _timers;
  std::map<const FoodPlace*, bool> _held;
  TweenSequence _seq;
  bool _isFreezeActive_Booster = false;
};
