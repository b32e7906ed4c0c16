#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/tween/tween.h"
#include "utils/cooking/holder_instances.h"

class Food;
class FoodPlace;

/// A place that takes one more food onto what it holds: a food on a food makes a combined food or a dish, and a food
/// on a dish extends it. The recipes are the region's.
class Combine_Place final : public Holder_Instances<Combine_Place> {
 public:
  void Describe(Fields& f) override;

  bool TryCombine(const Ref<Food>& food);
  /// With a fresh food of that type, which goes back to the pool either way.
  bool TryCombine(std::string_view foodType);
  void PlayShakeAnim();
  const Ref<FoodPlace>& Place() const { return _place; }

  bool ScaleOnCombine = true;

 private:
  void OnWake() override;
  void OnStart() override;
  void Finish(const Ref<Food>& food, Transform& shaken);

  Ref<FoodPlace> _place;
  TweenSequence _shake;
  bool _isShaking = false;
};

/// The standard shake of a kitchen object that took something.
void ShakeKitchenObject(Transform& target);
/// The drop sound of a food that landed.
void PlayFoodDropSound(const Food& food);
/// Through the level's audio handler, which picks the sound of handling a food.
void PlayHandlingSound(int sourceType, int audioType);

class FoodPlacer;
class Src_Tap_Selection;
struct Kitchen_ApplyToCombine;

/// A condiment with a few uses a level, refilled by a tap, that passes taps on to the sources it serves.
class Combine_Limited final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void TryCombine();
  void Refill();
  bool HasRemUseCount() const { return _remaining > 0; }
  int Remaining() const { return _remaining; }

  std::string WatchType;
  std::string BurntType;
  std::string MachineType;
  bool EmptyOnStart = false;
  bool IsTapOne = true;
  std::vector<Ref<Src_Tap_Selection>> TargetSrcs;
  std::vector<Ref<FoodPlace>> TargetPlaces;
  Ref<SceneObject> InsideFullState, InsideHalfState, InsideMinState;
  int MinInsideCount = 1;
  Ref<SceneObject> InsideEmpty;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnUpdate() override;
  void OnApplyToCombine(const Kitchen_ApplyToCombine& e);
  void ShowFill();

  int _useCount = 0;
  int _remaining = 0;
};

/// Combines on a place and moves the finished dish on to a free ready place.
class Place_Combine_And final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void TryCombine();

  Ref<FoodPlacer> Placer;
  Ref<FoodPlace> Place;
  std::vector<Ref<FoodPlace>> ReadyPlaces;
};
