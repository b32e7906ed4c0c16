#pragma once

#include <string>
#include <vector>

#include "cooking/kitchen/machines/cooking.h"
#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"
#include "utils/cooking/audio_event.h"

class Button;
class FoodPlace;
class FoodPlacer;
class Group_Food_Place;
class Machine_Food;
class PlaceFry;
class Place_Cooking_Timer;
class Src_Tap_Selection;

/// Feeds a machine one batch at a time, choosing at random among the outputs with the most room.
class Placer_Random_Cooking final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  bool TryPlaceFood();
  void TriggerPlaceFood() { TryPlaceFood(); }
  /// For authoring tools: its lists pair up, one input for each output.
  bool CheckDescription() const;

  Ref<Button> Trigger;
  std::vector<Ref<FoodPlacer>> InputPlacers;
  std::vector<Ref<PlaceFry>> FryPlaces;
  std::vector<Ref<FoodPlacer>> EndPlacers;
  bool SelectByCount = true;

 private:
  void OnStart() override;
};

/// Feeds a machine's inputs in turn.
class Placer_Round_Robin_Cooking final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  bool PlaceFoods();

  std::vector<Ref<FoodPlacer>> InputPlacers;
  std::vector<Ref<PlaceFry>> FryPlaces;
  int CountByOnePlace = 1;

 private:
  int _index = 0;
};

/// Feeds all of a machine's inputs at once.
class Placer_Multiple_Cooking final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void TryPlaceFood();
  /// For authoring tools: a trigger, and a slot and an output for each input.
  bool CheckDescription() const;

  Ref<Button> Trigger;
  std::vector<Ref<FoodPlacer>> InputPlacers;
  std::vector<Ref<PlaceFry>> FryPlaces;
  std::vector<Ref<FoodPlacer>> EndPlacers;
  Ref<Place_Cooking_Timer> TimerPlace;

 private:
  void OnStart() override;
};

/// Cooks for the machine's time, then has its placer put the product out.
class Placer_Cooking final : public ICooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  float NormalizedCookingTime() const override;
  int FoodUpgradeLevel() const override;
  bool IsCooking() const { return _cooking; }

  void TryStartCooking() { TryStartCooking(false); }
  void TryStartCooking(bool manual);
  void StartCooking();
  void EndCooking();
  void TryForceEndCooking();

  Ref<SceneObject> Placer_CookingScope;
  bool Cooking_Auto = false;
  bool CookingAnyFreePlaces = true;
  bool CookingIgnoringPlaces = true;
  EventList<> OnStartCooking, OnEndCooking;
  AudioEvent OnStartCookingAudio{}, OnEndCookingAudio{};
  Ref<SceneObject> Effect;

 private:
  void OnStart() override;
  void OnUpdate() override;
  bool IsPlaceReady() const;
  void Finish();
  float MachineSeconds() const;

  Ref<FoodPlacer> _placer;
  std::vector<Ref<Placer_Cooking>> _scope;
  Ref<Machine_Food> _machine;
  float _time = 0;
  bool _cooking = false;
  bool _firstFrame = true;
};

/// Takes finished food off a fryer and has placers put out what it makes.
class Placer_Food_Fry final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void OnFoodChangedState(CookingStage stage) override;

  std::string FilterFood;
  std::vector<Ref<PlaceFry>> Inputs;
  Ref<FoodPlacer> Placer;
  std::vector<Ref<FoodPlacer>> Placers;
  bool DontRemoveIfBusy = false;

 private:
  void OnEnable() override;
  void OnDisable() override;
};

/// Refills from some places whenever a tap took an item away.
class Placer_On_Free_Food final : public Component {
 public:
  void Describe(Fields& f) override;

  std::string FoodFilter;
  std::vector<Ref<FoodPlace>> SourcePlaces;
  std::vector<Ref<Src_Tap_Selection>> CheckTapSrs;
  Ref<FoodPlacer> Placer;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnFoodReplaced();
};

/// A tap moves what a group holds on to a placer's places.
class Placer_Place_Food_From_Group_To final : public Component, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnPointerClick(const PointerEvent&) override { Move(); }
  void Move();

  Ref<Group_Food_Place> InGroup;
  Ref<FoodPlacer> OutPlacer;
  int Count = 1;
};
