#pragma once

#include "base/geometry.h"
#include "cooking/kitchen/scene/pause_kitchen_motion.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class Camera;

/// The loop both movers share: a line set back to its start, then a rise (or fall) to a height, again and again.
class Mover_Rising : public Component, public IKitchenMotion {
 public:
  void HoldMotion(bool hold) override { HoldTween(_tween, hold, _held); }
  /// One rise, after `delay`.
  virtual void Init(float delay) = 0;

  float DelayBetweenLoops = 4;
  float StartDelay = 1;
  float TweenDuration = 6;
  ::Ease TweenEasingType = ::Ease::Linear;
  float DestinationPosY = 0;

 protected:
  /// Tweens `moved`, already back at its start, up to `DestinationPosY`; the next loop follows its end.
  void Rise(Transform& moved, float delay);
  void OnDestroy() override { _tween.Kill(); }

  Vector2 _startPos;

 private:
  Tween _tween;
  bool _held = false;
};

/// Rises (or falls) to a height along a vertical line at a random place across the screen: a bubble, a balloon, a
/// puff of steam.
class Mover_Vertical final : public Mover_Rising {
 public:
  void Describe(Fields& f) override;
  void Init(float delay) override;

 private:
  void OnWake() override;
};

/// The same with two roots: the horizontal one stands at a random place, the vertical one moves.
class Mover_Diagonal final : public Mover_Rising {
 public:
  void Describe(Fields& f) override;
  void Init(float delay) override;
  /// The range of the random place on a screen this wide: from a third before it to 200 short of its end.
  static std::pair<int, int> RangeX(int screenWidth) { return {-(screenWidth / 3), screenWidth - 200}; }
  /// A whole column in that range, the upper end left out.
  static int PickX(int screenWidth);

  Ref<Transform> HorizontalRootTransform, VerticalRootTransform;

 private:
  void OnWake() override;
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
class Direction_Shake_To final : public Component, public IKitchenMotion {
 public:
  void Describe(Fields& f) override;
  void HoldMotion(bool hold) override { HoldTween(_subSequence, hold, _held); }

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
  bool _held = false;
};
