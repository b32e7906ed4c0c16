#pragma once

#include <string>
#include <vector>

#include "cooking/kitchen/machines/cooking.h"

class FoodPlace;
class Image;
class Timer_Controllable_Cooking;
class VectorClip;
struct Kitchen_PlaceFood;

/// A fire under fry places, fed with wood. Its heat is a reserve of seconds that runs down; each log raises the heat
/// level by one and refills the reserve to that level's mark. The level sets how fast the foods above it fry.
class Heating_Boiler final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void OnCookingUpdate(float time, float targetTime) override;
  void OnFoodChangedState(CookingStage stage) override;

  void TryAddWood();
  /// A log from the wood pile: a quick second tap is not a second log, and a fire at full heat takes none.
  void TryAddWoodBurnt();
  /// A log only once every place holds something.
  void TryAddWoodFilledPlace();
  bool IsFreeAllPlaces() const;
  bool IsBusyAllPlaces() const;

  int CurIndex() const { return _curIndex; }
  float Reserve() const { return _time; }
  float Speed() const { return _speed; }
  /// 0 to 1, as the thermometers show it.
  float ThermometerFill() const;
  int LastLevel() const { return static_cast<int>(CoolingDown.size()) - 1; }

  std::vector<Ref<FoodPlace>> FoodPlaces;
  std::vector<Ref<ICooking>> Cookings;
  std::vector<float> CoolingDown;
  std::vector<float> CoeffSpeeds;
  std::vector<float> ThermometesScale;
  std::vector<Ref<Image>> Thermometes;
  float LightTime = 3;
  Ref<SceneObject> Light;
  std::vector<Ref<VectorClip>> Clips;
  std::vector<std::string> ClipStages;
  Ref<Timer_Controllable_Cooking> Timer;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnPlaceFood(const Kitchen_PlaceFood& e);
  void ApplyHeatLevel();
  void RunClocks();
  float CoolingMark(int level) const;

  float _speed = 0;
  float _time = 0;
  int _curIndex = 0;
  float _lastTimeTap = -1000;
  bool _isStartTutor = false;
};
