#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"

class Dish;
class Food;
class Transform;

/// Fits a food or a dish into this place's rectangle by scaling it, as the trash can shows what went in.
class ScalePlace final : public Component {
 public:
  void PlaceFood(const Ref<Food>& food);
  void PlaceDish(const Ref<Dish>& dish);

  /// The mean of the two ratios of the place to `rect`; 1 for a flat or empty one.
  float CalculateScale(const Rect& rect) const;
  static Rect CalculateMaxSize(const Transform& transform);
  static Rect CalculateMaxSize(const std::vector<Ref<Transform>>& transforms);
  static Rect MaxSizeRect(const Rect& a, const Rect& b);

  Rect placeSize;

 private:
  void OnWake() override;
  void Fit(Transform& item, const Rect& rect);
};
