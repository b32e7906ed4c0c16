#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/scene/event_list.h"
#include "engine/tween/curve.h"

/// Flies its object once along a cubic curve in the parent's coordinates, then removes itself.
class Movement_Smooth_Bezier final : public Component {
 public:
  void Describe(Fields& f) override;

  Vector2 Global2Local(Vector2 point) const;
  Vector2 Local2Global(Vector2 point) const;
  Vector2 GlobalStartPnt() const { return Local2Global(StartPnt); }
  Vector2 GlobalMiddlePnt() const { return Local2Global(MiddlePnt); }
  Vector2 GlobalMiddle2Pnt() const { return Local2Global(Middle2Pnt); }
  Vector2 GlobalEndPnt() const { return Local2Global(EndPnt); }
  void SetGlobalStartPnt(Vector2 point) { StartPnt = Global2Local(point); }
  void SetGlobalMiddlePnt(Vector2 point) { MiddlePnt = Global2Local(point); }
  void SetGlobalMiddle2Pnt(Vector2 point) { Middle2Pnt = Global2Local(point); }
  void SetGlobalEndPnt(Vector2 point) { EndPnt = Global2Local(point); }

  ::Curve Curve;
  Vector2 StartPnt;
  Vector2 MiddlePnt;
  Vector2 Middle2Pnt;
  Vector2 EndPnt;
  /// In seconds; it stands still unless this is positive.
  float MoveTime = 1;

 private:
  void OnLateUpdate() override;

  float _time = 0;
};

/// Flies its object along a quadratic curve in the world, with an optional sway and change of scale.
class Controller_Bezier final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Play(float seconds);
  /// Also shrinks to nothing on the way.
  void PlayWithScale(float seconds);
  /// Unless `deferred`, destroys the object.
  void Stop(bool deferred);
  bool IsPlayed() const { return _isPlayed; }
  Vector3 GetPositionAtTime(float time) const;
  void InvokeOnPlay() { OnPlay(); }
  void InvokeOnStop() { OnStop(); }

  Vector3 StartPnt;
  Vector3 MiddlePnt;
  Vector3 EndPnt;
  EventList<> OnPlay;
  /// Raised in every frame from the arrival until `Stop`.
  EventList<> OnStop;
  bool UseOffset = false;
  bool OffsetRandomize = true;
  Curve OffsetCurve;
  Vector3 Offset;
  float EndScale = 1;

 private:
  void OnStart() override;
  void OnUpdate() override;

  float _time = 0;
  float _duration = 1;
  bool _isPlayed = false;
  bool _isScale = false;
};
