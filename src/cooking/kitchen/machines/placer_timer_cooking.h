#pragma once

#include <vector>

#include "base/enum.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "utils/cooking/holder_instances.h"

class Animation_Button_Punch;
class AudioLink;
class FoodPlacer;
class Machine_Food;
class PlaceFry;
class Timer_Controllable_Cooking;
class Timer_State_Machine;
struct Kitchen_SecondChanceOvercook;

/// How hot the temperature pan is: too cold, cooking, about to burn, burnt.
NAMED_ENUM(ZoneCooking, Yellow, Green, Red, Black);

/// A pan whose heat the player turns up and down. Food comes out only while it is in the green band; a cold pan loses
/// its food, one left too hot burns it, and a burnt pan waits until the burnt food is dealt with.
class Placer_Timer_Cooking final : public Holder_Instances<Placer_Timer_Cooking>, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override { Tap(); }

  void HighTemperature();
  void LowTemperature();
  void StartCooking();
  void Tap();
  /// Logs what is wrong with the lists; for the content check, not for play.
  bool CheckDescription() const;

  float Temperature() const { return _temperature; }
  ZoneCooking Zone() const { return _zone; }
  bool IsHeating() const { return _heating; }
  bool IsCooking() const { return _cooking; }
  bool IsOvercooked() const { return _overcooked; }
  float MinGreen() const { return _minGreen; }
  float MaxGreen() const { return _maxGreen; }
  bool HasReadyFood() const;
  bool HasBurntFood() const;

  std::vector<Ref<FoodPlacer>> InputPlacers;
  std::vector<Ref<PlaceFry>> FryPlaces;
  std::vector<Ref<FoodPlacer>> EndPlacers;
  std::vector<Ref<FoodPlacer>> BurnPlacers;
  bool CookingRedZon = true;
  EventList<> Action;
  Ref<SceneObject> YellowObject, GreenObject, RedObject, BlackObject;
  Ref<SceneObject> FoodNorm, FoodBurn;
  Ref<Timer_State_Machine> Timer;
  Ref<Timer_Controllable_Cooking> RoundTimer;
  Ref<AudioLink> OnChangeZone;
  Ref<Animation_Button_Punch> PlusButton, MinusButton;

 private:
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  void TemperatureStep();
  void CookingStep();
  void OnZoneChanged();
  void GiveFood();
  void PlaceWith(const std::vector<Ref<FoodPlacer>>& placers);
  void FreePan();
  void ReportOvercook();
  void RefreshIndicators();
  void RefreshFoodLook();
  bool CanPlace() const;
  bool IsNotOvercook();
  void PlayZoneSound();
  void OnSecondChance(const Kitchen_SecondChanceOvercook&);

  Ref<Machine_Food> _machine;
  float _temperature = 0;
  ZoneCooking _prevZone = ZoneCooking::Black;
  ZoneCooking _zone = ZoneCooking::Yellow;
  bool _heating = false;
  float _min = 0, _minGreen = 5, _maxGreen = 10, _max = 12;
  bool _cooking = true;
  bool _notOvercook = false;
  bool _overcooked = false;
  bool _greenHold = false;
};
