#pragma once

#include <vector>

#include "cooking/kitchen/machines/cooking.h"
#include "engine/scene/event_list.h"
#include "utils/cooking/holder_instances.h"

class FoodPlace;
class FoodPlacer;
class Indicator_Fill;

/// A jug that gets dirtier with every portion it makes, and makes none once it is dirty until the player has cleaned
/// it. The machine that cooks the portions lists the jug among its cooking listeners.
class Pollution_Jug final : public Holder_Instances<Pollution_Jug, Listener_I_Cooking> {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void TryPlace();
  void ClearStart();
  void ClearEnd();
  void UpdateIndicator(float fill);
  bool IsDirty() const { return _currentCount >= CountPerCycle; }
  /// Logs a missing placer or gauge; for the content check, not for play.
  bool CheckDescription() const;
  int CurrentCount() const { return _currentCount; }

  void OnFoodChangedState(CookingStage stage) override;

  /// The tap that makes a portion, while it would.
  Ref<Component> PlacingTap() const;
  /// The tap that starts the cleaning, while the jug is dirty and shows it.
  Ref<Component> CleaningTap() const;

  Ref<FoodPlacer> Placer;
  bool AutoPlace = false;
  int CountPerCycle = 6;
  bool DirtyOnStart = false;
  Ref<Indicator_Fill> Indicator;
  Ref<SceneObject> NormalState;
  Ref<SceneObject> DirtyState;
  Ref<SceneObject> TapAreaNormal;
  Ref<SceneObject> TapAreaDirty;
  std::vector<Ref<FoodPlace>> FoodPlace;
  bool IgnoreTutorial = false;
  EventList<> OnStartClear;

 private:
  void OnWake() override;
  void OnUpdate() override;
  void ShowState();

  int _currentCount = 0;
  bool _isCooking = false;
  bool _cleaning = false;
};
