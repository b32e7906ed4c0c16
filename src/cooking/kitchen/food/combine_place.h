#pragma once

#include <string_view>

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
