#pragma once

#include <vector>

#include "engine/scene/event_list.h"
#include "engine/tween/curve.h"
#include "engine/tween/tween.h"

class Billboard;
class Cafe;
class Level;
class Locker_Levels_Road;

/// Hides the levels of a road that has just opened and flies them one by one out of its cafe or billboard.
class Effect_Unboxing_Levels_On_Map final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The pulse of a road that can be opened now.
  void StartReadyToUnboxing();
  void StopReadyToUnboxing();
  void BeginUnboxing();

  /// The curve of a flight from `start` to `end`: both ends rise by `coefficient` of their distance, at most 200.
  static std::pair<Vector3, Vector3> ControlPoints(Vector3 start, Vector3 end, float coefficient);

  Curve LevelsFlyingCurve;
  float BeginLevelsUnboxingDelay = 1;
  float BetweenLevelsUnboxingDelay = 0.3f;
  float LevelMovementTime = 1;
  float LevelBezierMovementCoef = 0.3f;
  Vector2 LevelMovementStartOffset;
  EventList<> OnStartUnboxing;

 private:
  void OnWake() override;
  void OnDestroy() override;
  void UnboxNextLevel();
  void FinishUnboxing();
  void PlaceLevel(Level& level);
  TweenSequence Track(TweenSequence sequence);

  Ref<Locker_Levels_Road> _levelsLocker;
  std::vector<Ref<Level>> _levels;
  size_t _unboxingLevelIdx = 0;
  Ref<Cafe> _cafe;
  Ref<Billboard> _billboard;
  TweenSequence _readyToUnboxSeq;
  std::vector<TweenSequence> _createdSequences;
};

/// Flies a list of objects, one after another, out of a start point to where they stand, as a road's levels unbox.
class Creator_Unboxing_Flyout_Effect final : public Component {
 public:
  void Describe(Fields& f) override;

  void DescribeOperations(Operations& op) override;
  /// Adds the flights after everything already in `sequence` (a new one when it is empty); the caller plays it.
  TweenSequence AppendFlyoutEffect(TweenSequence sequence = {});
  /// A look at the flights: the objects go back to where they first stood, and fly again.
  void Test();

  Curve LevelsFlyingCurve;
  float ObjectMovementTime = 1;
  float ObjectBezierMovementCoef = 0.3f;
  bool IsHidePhaseNeeded = false;
  Ref<SceneObject> Start;
  std::vector<Ref<SceneObject>> ObjectsToFlyout;

 private:
  std::vector<Vector3> _originPos;
};
