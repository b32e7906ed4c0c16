#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class Camera;

/// Rises (or falls) to a height along a vertical line at a random place across the screen, again and again: a
/// bubble, a balloon, a puff of steam.
class Mover_Vertical final : public Component {
 public:
  void Describe(Fields& f) override;
  /// One rise, after `delay`.
  void Init(float delay);

  float delayBetweenLoops = 4;
  float startDelay = 1;
  float TweenDuration = 6;
  ::Ease TweenEasingType = ::Ease::Linear;
  float DestinationPosY = 0;

 private:
  void OnWake() override;
  void OnDestroy() override { _tween.Kill(); }

  Vector2 _startPos;
  Tween _tween;
};

/// The same with two roots: the horizontal one stands at a random place, the vertical one moves.
class Mover_Diagonal final : public Component {
 public:
  void Describe(Fields& f) override;
  void Init(float delay);
  /// The range of the random place on a screen this wide: from a third before it to 200 short of its end.
  static std::pair<int, int> RangeX(int screenWidth) { return {-(screenWidth / 3), screenWidth - 200}; }

  Ref<Transform> HorizontalRootTransform, VerticalRootTransform;
  float DelayBetweenLoops = 4;
  float StartDelay = 1;
  float TweenDuration = 6;
  ::Ease TweenEasingType = ::Ease::Linear;
  float DestinationPosY = 0;

 private:
  void OnWake() override;
  void OnDestroy() override { _tween.Kill(); }

  Vector2 _startPos;
  Tween _tween;
};

/// A fruit that shows at a start point, flies to an end point shrinking, and is gone.
class Point_Move_Fruit final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;
  void StartMove(float delay);

  Ref<Transform> StartPos, EndPos;
  float Scale = 0.4f;
  float Duration = 0.5f;

 private:
  void OnWake() override;
  void OnDestroy() override { Reset(); }
  void Reset();

  TweenSequence _seq;
};

/// Shakes back and forth along one direction in bursts, while it is enabled.
class Direction_Shake_To final : public Component {
 public:
  void Describe(Fields& f) override;

  float TimeOfMoving = 2;
  float TimeBetweenMoving = 2;
  float MoveLength = 2;
  float MoveAngle = -75;
  int VibrateCount = 3;

 private:
  void OnEnable() override;
  void OnDisable() override { _subSequence.Rewind(); }
  void OnDestroy() override { _subSequence.Kill(); }

  TweenSequence _subSequence;
};
