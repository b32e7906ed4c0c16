#pragma once

#include "cooking/kitchen/machines/cooking.h"

class AudioLink;
class FoodPlace;

/// The sounds of a machine's place: a sizzle as food starts, a ding when it is ready, a hiss when it burns.
class Food_Audio_On final : public Listener_I_Cooking {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void OnFoodChangedState(CookingStage stage) override;

  /// Takes the frying place among the parent's children, and the first other food place; an authoring tool, so it
  /// acts only while the debug gate is open.
  void FindFirstFoodPlace();

  Ref<ICooking> Cooking;
  Ref<FoodPlace> Place;
  Ref<AudioLink> SoundRaw, SoundReady, SoundBurnt;
  /// A food that leaves ready also dings.
  bool CheckReadyOnOff = false;

 private:
  void OnWake() override;
};
