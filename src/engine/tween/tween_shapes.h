#pragma once

#include <vector>

#include "base/geometry.h"
#include "engine/tween/tween.h"

/// A way through space that is not a straight line, by progress from 0 to 1.
class TweenShape {
 public:
  /// These two give offsets, which begin and end at zero.
  static TweenShape Punch(Vector3 punch, float seconds, PunchStyle style);
  static TweenShape Shake(Vector3 strength, float seconds, ShakeStyle style);
  /// A Catmull-Rom curve through the points, walked at an even speed.
  static TweenShape Path(std::vector<Vector3> points);

  Vector3 At(float progress) const;

 private:
  struct Stop {
    float distance;
    Vector3 point;
  };

  TweenShape(Vector3 start, Ease legEase) : _stops{{0, start}}, _legEase(legEase) {}
  void AddLeg(float length, Vector3 to) { _stops.push_back({_stops.back().distance + length, to}); }

  std::vector<Stop> _stops;
  Ease _legEase;
};
