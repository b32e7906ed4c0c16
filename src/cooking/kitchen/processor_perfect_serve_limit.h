#pragma once

#include <set>
#include <string>

#include "base/geometry.h"
#include "base/object.h"
#include "base/ordered_map.h"

class Dish;
class Food;
class FoodPlace;

/// A tap that went nowhere, on a level where every tap must serve: unless the item is thrown away at once, it counts.
struct Data_Miss_Tap {
  static constexpr float TimerCoeff = 0.6f;

  Vector3 Position;
  float Timer = 0;

  /// True once, in the frame in which the grace time runs out.
  bool CheckUpdateTimer(float deltaTime);
};

/// Keeps the taps that went nowhere on a level with the perfect-serving limit. A place with such a tap takes
/// no more food until its item is thrown away.
class Processor_Perfect_Serve_Limit {
 public:
  void Init();
  void DeInit() { ResetLimit(); }

  void OnMissTap(const Ref<Food>& food);
  void OnMissTap(const Ref<Dish>& dish);
  bool IsMissTapOnPlace(const Ref<FoodPlace>& place) const;
  void RemoveFromMissTap(const Ref<FoodPlace>& place);
  /// Reports each tap whose grace time has run out.
  void UpdatePerfectServingTimers(float deltaTime);
  void ResetLimit() { _missTapData.Clear(); }

 private:
  bool HasLimit() const;
  void Add(const Ref<FoodPlace>& place, Vector3 position);

  std::set<std::string, std::less<>> _perfServAllowedFoods;
  std::set<std::string, std::less<>> _perfServIgnoredDishes;
  OrderedMap<const FoodPlace*, Data_Miss_Tap> _missTapData;
};
