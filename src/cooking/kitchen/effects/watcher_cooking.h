#pragma once

#include <vector>

#include "cooking/kitchen/machines/cooking.h"

/// Hears the cooking of several places, each told apart by its watcher's id.
class IWatcher_CookingReceiver {
 public:
  virtual ~IWatcher_CookingReceiver() = default;
  virtual void OnFoodChangedState(int id, CookingStage stage) = 0;
  virtual void OnCookingUpdate(int /*id*/, float /*time*/, float /*targetTime*/) {}
};

/// Sits on a cooking place, keeps its stage and times, and passes each report on with its id.
class Watcher_Cooking final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;

  void OnFoodChangedState(CookingStage stage) override;
  void OnCookingUpdate(float time, float targetTime) override;

  /// Joins the listeners of `Cooking`, once.
  void SubscribeForCooking();
  void AddReceiver(IWatcher_CookingReceiver& receiver);
  void RemoveReceiver(IWatcher_CookingReceiver& receiver);

  CookingStage Stage() const { return _stage; }
  float Time() const { return _time; }
  float TargetTime() const { return _targetTime; }
  float RemainingTime() const { return _targetTime - _time; }

  Ref<ICooking> Cooking;
  int Id = 0;
  /// Components that hear it; those that are no receivers are passed over.
  std::vector<Ref<Component>> Watchers;

 private:
  void OnWake() override;
  void OnDestroy() override;
  std::vector<IWatcher_CookingReceiver*> Receivers() const;

  CookingStage _stage = CookingStage::Off;
  float _time = 0;
  float _targetTime = 0;
};
