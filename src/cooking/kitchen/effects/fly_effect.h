#pragma once

#include <vector>

#include "base/delegate.h"
#include "base/geometry.h"
#include "engine/scene/component.h"

class Effect_Order_Fly;

/// Flies an object from one point to another on a bent path, shrinking it on the way.
class FlyEffect : public Component {
 public:
  void Describe(Fields& f) override;

  /// `reparent` moves the object under the kitchen's region first, where it stays in sight.
  void SendTransform(Transform& transform, Vector2 startPos, Vector2 startScale, Vector2 endPos, Action<> onComplete,
                     bool reparent = false);
  /// Called once, after the factory made it.
  virtual void Init() {}

  int GetMidPointCount(float distance) const;
  float GetDuration(float distance) const;
  /// The bend, to either side at random when `RandomDirectionOffset` says so.
  float GetCurrentOffset(float distance) const;
  /// Square to the flight, a quarter turn clockwise.
  static Vector2 GetDirection(Vector2 start, Vector2 end);
  static Vector2 GetMiddlePoint(Vector2 start, Vector2 end, float position);
  /// From the start to the end, with the bend points between; the bend swaps sides from one point to the next.
  std::vector<Vector3> GetPath(Vector2 start, Vector2 end, float offset) const;

  float Speed = 2000;
  float MinDuration = 0.25f, MaxDuration = 0.45f;
  bool CurvedPath = true;
  bool RandomDirectionOffset = true;
  float OffsetByDistance = 0.2f;
  float MinOffset = 150, MaxOffset = 250;
  int MinMidPointsCount = 1, MaxMidPointsCount = 1;
  float DistanceToAddPoint = 325;
  float EndScale = 0.75f;

 private:
  Vector2 _startPoint, _endPoint;
};

/// The kitchen's shared flight for things that are not orders: the counts that fly to the stage display.
class Effect_Common_Fly final : public FlyEffect {};

/// Makes the shared flights on first use; the next level makes new ones.
class Factory_Fly_Effect {
 public:
  static Effect_Order_Fly* Order();
  static Effect_Common_Fly* Common();
  static void Clear();
};
