#pragma once

#include <string>

#include "engine/scene/component.h"
#include "framework/time/time_delta.h"

class Food;
struct HappyChef_StopBoosterTimer;
struct Kitchen_SecondChanceOvercook;

/// How far one food on a fryer has got.
class FoodFry final : public Component {
 public:
  /// Advances a frame; true in the frame in which the food is done.
  bool FryProcessUpdate(TimeDelta cookingTime);
  /// The food type that this one turns into on the heat; empty when it does not fry.
  const std::string& FryResult() const;
  float FryTime() const { return _fryTime; }
  /// A dish station hands back what a food had fried when the food returns to it.
  void SetFryTime(float time);
  void ChangeFryTimeSpeed(float speed) { _fryTimeSpeed = speed; }
  void CookingBoost(bool running) { _isCookingBoost = running; }
  void ResetFryTime();

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnSecondChance(const Kitchen_SecondChanceOvercook&);
  void OnHappyChefStop(const HappyChef_StopBoosterTimer& e);
  bool IsReadyFood() const;

  float _fryTime = 0;
  mutable std::string _cacheFryResult;
  mutable bool _resultFound = false;
  float _fryTimeSpeed = 1;
  bool _isCookingBoost = true;
};
