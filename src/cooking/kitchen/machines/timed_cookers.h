#pragma once

#include <string>
#include <vector>

#include "cooking/kitchen/machines/cooking.h"
#include "engine/input/pointer.h"
#include "engine/scene/event_list.h"
#include "framework/time/time_delta.h"
#include "utils/cooking/audio_event.h"

class AudioLink;
class FoodPlace;
class FoodPlacer;
class Machine_Food;
class Src_Tap_Selection;
struct Booster_StateChange;
struct Kitchen_FoodPlace_PlaceFreed;
struct MachineInfo;

/// Simmers a finished dish for its machine's time, then has its placer add a food to it.
class Dish_Cooking final : public ICooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  float NormalizedCookingTime() const override;
  int FoodUpgradeLevel() const override;

  void TryStartCooking();
  void ForceStopCooking();
  const MachineInfo* Info() const { return _machineInfo; }
  TimeDelta CookingTime() const { return _cookingTime; }
  bool IsCooking() const { return _cookingProcess; }

  std::string MachineType;
  std::string DishAlias;
  EventList<> OnStartCooking, OnEndCooking;
  AudioEvent OnStartCookingAudio{}, OnEndCookingAudio{};
  bool StopCookingEmptyPlace = false;

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnBoosterStateChange(const Booster_StateChange&) { Setup(); }
  void Setup();
  void Begin();
  void End();

  Ref<FoodPlacer> _placer;
  Ref<FoodPlace> _place;
  float _timer = 0;
  bool _cookingProcess = false;
  bool _subscribed = false;
  const MachineInfo* _machineInfo = nullptr;
  TimeDelta _cookingTime;
};

/// Brews for its machine's time once tapped, then taps its source as often as it makes portions.
class Emitt_Fry_Food_And final : public ICooking, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  float NormalizedCookingTime() const override;
  int FoodUpgradeLevel() const override;
  /// A tap while it cooks is answered as a missed one.
  void OnPointerClick(const PointerEvent&) override;

  void TryStart();
  void OnChiefHelpingActive();
  bool IsCooking() const { return _isCooking; }

  Ref<::Machine_Food> Machine_Food;
  Ref<Src_Tap_Selection> TapSrc;
  int EmitAmount = 1;
  bool UseTimeWithoutBooster = false;
  Ref<AudioLink> OnCookingSound;
  /// Heard when a tap finds it cooking.
  Ref<AudioLink> TapSound;

 private:
  void OnWake() override;
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnBoosterStateChange(const Booster_StateChange& e);
  void Stop();
  void Emit();

  bool _isCooking = false;
  float _currWorkingTime = 0;
  float _machineWorkingTime = 0;
  float _startScale = 1;
};

/// Cooks whatever lies on its place, and at the end of each round takes away the food it was meant for.
class Free_Place_Fry_And final : public ICooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  float NormalizedCookingTime() const override;
  int FoodUpgradeLevel() const override;

  void StopCooking();
  bool IsCooking() const { return _isCooking; }

  Ref<::Machine_Food> Machine_Food;
  std::string Food;
  bool UseTimeWithoutBooster = false;

 private:
  void OnStart() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnPlaceFreed(const Kitchen_FoodPlace_PlaceFreed& e);
  const Ref<FoodPlace>& Place();

  Ref<FoodPlace> _place;
  bool _isCooking = false;
  float _currWorkingTime = 0;
  float _machineWorkingTime = 0;
};

/// Keeps a spot free for each food that its placer starts cooking, and moves the food there once it is done.
class Food_Cooking_And_Place final : public Listener_I_Cooking, public IPressHandler {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnFoodChangedState(CookingStage stage) override;
  /// Starts what it can; a tap that starts nothing, as while everything bakes, is answered as a missed one.
  void OnPointerClick(const PointerEvent&) override;

  void TryCooking();
  void MoveFood();
  /// Each cooking place needs the source that cooks on it; checked while the debug gate is open.
  void Validate();
  const std::vector<Ref<FoodPlace>>& Reserved() const { return _cookingPlaces; }

  Ref<FoodPlacer> Placer;
  std::vector<Ref<FoodPlace>> Places;
  std::vector<Ref<ICooking>> Cookings;
  std::vector<Ref<FoodPlace>> DscPlaces;
  int CountCooking = 1;
  bool AutoPlace = false;
  /// Heard when a tap starts nothing.
  Ref<AudioLink> TapSound;

 private:
  void OnWake() override;
  void OnUpdate() override;
  /// How many spots it kept.
  int Reserve();

  std::vector<Ref<FoodPlace>> _cookingPlaces;
  float _startScale = 1;
};
