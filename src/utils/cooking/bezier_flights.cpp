/*
 * Moves objects along Bezier curves, frame by frame, in two ways. Movement_Smooth_Bezier runs by
 * itself in the parent's space until its time is up, while Controller_Bezier waits for Play, then
 * sets position and perhaps scale each frame until Stop. Both add up frame deltas and turn the sum
 * into a fraction of the flight.
 */
#include "utils/cooking/bezier_flights.h"

#include <algorithm>

#include "base/random.h"
#include "engine/scene/scene_object.h"
#include "utils/cooking/math_utils.h"
#include "utils/cooking/rect_utils.h"

REGISTER_COMPONENT(Movement_Smooth_Bezier);
REGISTER_COMPONENT(Controller_Bezier);

void Movement_Smooth_Bezier::Describe(Fields& f) {
  f("Curve", Curve);
  f("StartPnt", StartPnt);
  f("MiddlePnt", MiddlePnt);
  f("Middle2Pnt", Middle2Pnt);
  f("EndPnt", EndPnt);
  f("MoveTime", MoveTime);
}

Vector2 Movement_Smooth_Bezier::Global2Local(Vector2 point) const {
  // Without a parent, local and world coordinates are the same, so the point passes through
  // unchanged.
  const Ref<Transform>& parent = GetTransform().Parent();
  return parent ? parent->WorldToLocal(point).XY() : point;
}

Vector2 Movement_Smooth_Bezier::Local2Global(Vector2 point) const {
  const Ref<Transform>& parent = GetTransform().Parent();
  return parent ? parent->LocalToWorld(point).XY() : point;
}

void Movement_Smooth_Bezier::OnLateUpdate() {
  if (MoveTime <= 0) return;
  _time += FrameTime::Delta();
  // The clamp makes the last step use the curve's value at 1 even when the frame overshoots
  // MoveTime.
  const float coef = Curve.Evaluate(Math::Clamp01(_time / MoveTime));
  RectUtils::UpdateLocalPosition(this, MathUtils::BezierInterpolation(StartPnt, MiddlePnt, Middle2Pnt, EndPnt, coef));
  if (_time >= MoveTime) DestroyComponent();
}

void Controller_Bezier::Describe(Fields& f) {
  f("StartPnt", StartPnt);
  f("MiddlePnt", MiddlePnt);
  f("EndPnt", EndPnt);
  f("OnPlay", OnPlay);
  f("OnStop", OnStop);
  f("UseOffset", UseOffset);
  f("OffsetRandomize", OffsetRandomize);
  f("OffsetCurve", OffsetCurve);
  f("Offset", Offset);
  f("EndScale", EndScale);
}

void Controller_Bezier::DescribeOperations(Operations& op) {
  op("Play", &Controller_Bezier::Play);
  op("PlayWithScale", &Controller_Bezier::PlayWithScale);
  op("Stop", &Controller_Bezier::Stop);
}

void Controller_Bezier::Play(float seconds) {
  _time = 0;
  _duration = seconds;
  _isPlayed = true;
  _isScale = false;
}

void Controller_Bezier::PlayWithScale(float seconds) {
  Play(seconds);
  _isScale = true;
}

void Controller_Bezier::Stop(bool deferred) {
  _isPlayed = false;
  if (!deferred) GetObject().DestroyNow();
}

Vector3 Controller_Bezier::GetPositionAtTime(float time) const {
  const float fraction = _duration > 0 ? Math::Clamp01(time / _duration) : 1;
  const Vector3 point = MathUtils::BezierInterpolation(StartPnt, MiddlePnt, EndPnt, fraction);
  return UseOffset ? point + Offset * OffsetCurve.Evaluate(fraction) : point;
}

void Controller_Bezier::OnStart() {
  // The flip is written into Offset itself, so later flights of this component sway to the same
  // side.
  if (UseOffset && OffsetRandomize && Random::Value() > 0.5f) Offset = -Offset;
}

void Controller_Bezier::OnUpdate() {
  if (!_isPlayed) return;
  _time = std::min(_time + FrameTime::Delta(), _duration);
  if (_time >= _duration) InvokeOnStop();
  // A listener of OnStop may have destroyed the object. A zero duration raises OnStop but moves
  // nothing, which also keeps the division below from zero.
  if (IsDestroyed() || Math::Approximately(_duration, 0)) return;

  GetTransform().SetPosition(GetPositionAtTime(_time));
  if (!_isScale && Math::Approximately(EndScale, 1)) return;
  // Halfway, an EndScale of 0.5 gives 0.75, while PlayWithScale gives 0.5 whatever EndScale is.
  const float scale = Math::Lerp(1, _isScale ? 0 : EndScale, _time / _duration);
  GetTransform().SetLocalScale({scale, scale, 0});
}
