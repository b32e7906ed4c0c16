/*
 * Moves objects along routes with tweens that are built once and then repeat by themselves.
 * PathMover puts a whole pass into one sequence, with its hiding, travel, turns and way back, and
 * keeps the wait before the first pass in a second one. YoyoMover needs a single endless tween.
 * Both ignore enabling until OnStart has run, so the first activation does not begin the motion
 * twice.
 */
#include "cooking/ui/animation/path_movers.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(PathMover);
REGISTER_COMPONENT(YoyoMover);

void PathMover::Describe(Fields& f) {
  f("Path", Path);
  f("StartDelay", StartDelay);
  f("Delay", Delay);
  f("Sleep", Sleep);
  f("Duration", Duration);
  f("Looped", Looped);
  f("PlayOnStart", PlayOnStart);
  f("PlayOnEnable", PlayOnEnable);
  f("ApplyRotation", ApplyRotation);
  f("MakeBackMove", MakeBackMove);
  f("Flip", Flip);
  f("Local", Local);
  f("TeleportToStart", TeleportToStart);
  f("OnReplay", OnReplay);
}

void PathMover::DescribeOperations(Operations& op) { op("Play", static_cast<void (PathMover::*)()>(&PathMover::Play)); }

void PathMover::OnStart() {
  _started = true;
  if (PlayOnStart) Begin();
}

void PathMover::OnEnable() {
  // The first activation belongs to the start.
  if (PlayOnEnable && _started) Begin();
}

void PathMover::Begin() {
  // Beginning again during the wait replaces the waiting sequence, so the delay starts over and
  // Play runs once.
  if (StartDelay <= 0) return Play();
  _preSeq = Helper_Tween::ReplaceSequence(this, _preSeq).AppendInterval(StartDelay).AppendCallback({this, [this] {
                                                                                                      Play();
                                                                                                    }});
}

void PathMover::OnDestroy() {
  // Completed without callbacks, so a start still waiting in _preSeq does not call Play during
  // teardown.
  Helper_Tween::ResetSequence(_preSeq, true);
  Helper_Tween::ResetSequence(_seq, true);
}

// The object switches itself off and on again from its own sequence. That works because nothing
// here kills the sequence on disable.
void PathMover::Hide(const TweenSequence& sequence, float seconds) {
  sequence.AppendCallback({this, [this] { GetObject().SetActive(false); }})
      .AppendInterval(seconds)
      .AppendCallback({this, [this] { GetObject().SetActive(true); }});
}

void PathMover::Play(Action<> onEnd) {
  std::vector<Ref<Transform>> points;
  std::ranges::copy_if(Path, std::back_inserter(points), [](const Ref<Transform>& point) { return bool(point); });
  if (TeleportToStart && !points.empty()) GetTransform().SetPosition(points.front()->Position());
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  // Positions and angles are copied now, and each loop repeats these copies. Points that move
  // later count only after another Play.
  std::vector<Vector3> there, angles;
  for (const Ref<Transform>& point : points) {
    there.push_back(Local ? point->LocalPosition() : point->Position());
    angles.push_back(Local ? point->LocalAngles() : point->Angles());
  }
  std::vector<Vector3> back(there.rbegin(), there.rend());
  // Both Flip callbacks set a scale derived from this one value instead of negating the current
  // scale, so the mirroring does not depend on how many passes have run.
  const Vector3 scale = GetTransform().LocalScale();

  if (Delay > 0) Hide(_seq, Delay);
  _seq.AppendCallback({this, [this] { OnReplay(); }});
  if (Flip) _seq.AppendCallback({this, [this, scale] { GetTransform().SetLocalScale(scale); }});
  // The turns are inserted at absolute times, so they must be shifted by the hidden time in front
  // of the route. A negative Delay adds no such time and counts as 0.
  const float start = std::max(0.f, Delay);
  _seq.Append(
      (Local ? Tween::LocalPath(this, there, Duration) : Tween::Path(this, there, Duration)).SetEase(Ease::Linear));
  if (ApplyRotation && points.size() > 1) {
    // Two points make one turn over the whole way. With 4 points, a Duration of 8 and a Delay of
    // 1, the step is 2 and the turns start at 1, 3 and 5; the last ends at 7, while the travel
    // ends at 9.
    const float step = points.size() == 2 ? Duration : Duration / static_cast<float>(points.size());
    for (size_t j = 1; j < points.size(); ++j) {
      const Tween turn = Local ? Tween::LocalRotate(this, angles[j], step) : Tween::Rotate(this, angles[j], step);
      _seq.Insert(start + step * static_cast<float>(j - 1), turn.ShortestWay());
    }
  }
  if (Flip) _seq.AppendCallback({this, [this, scale] { GetTransform().SetLocalScale({-scale.x, scale.y, scale.z}); }});
  if (MakeBackMove)
    _seq.Append(
        (Local ? Tween::LocalPath(this, back, Duration) : Tween::Path(this, back, Duration)).SetEase(Ease::Linear));
  if (Sleep > 0) Hide(_seq, Sleep);
  if (Looped) _seq.SetLoops(-1);
  if (onEnd) _seq.AppendCallback(std::move(onEnd));
}

void YoyoMover::Describe(Fields& f) {
  f("x", X);
  f("y", Y);
  f("destinationPos", DestinationPos);
  f("easeType", EaseType);
  f("Local", Local);
  f("StartDelay", StartDelay);
  f("Duration", Duration);
  f("PlayOnStart", PlayOnStart);
  f("PlayOnEnable", PlayOnEnable);
}

void YoyoMover::OnStart() {
  _started = true;
  if (PlayOnStart) Play();
}

void YoyoMover::OnEnable() {
  if (PlayOnEnable && _started) Play();
}

void YoyoMover::Play() {
  // A running tween is left alone. Starting over halfway would take the current place as the new
  // end of the swing.
  if (_tween) return;
  const Vector3 here = Local ? GetTransform().LocalPosition() : GetTransform().Position();
  // An axis that is switched off keeps its present coordinate, while z comes from the destination
  // in either case. With only X on, a destination of (100, 50, 0) seen from (10, 20, 0) becomes
  // (100, 20, 0).
  DestinationPos = {X ? DestinationPos.x : here.x, Y ? DestinationPos.y : here.y, DestinationPos.z};
  _tween = (Local ? Tween::LocalMove(this, DestinationPos, Duration) : Tween::Move(this, DestinationPos, Duration))
               .SetDelay(StartDelay)
               .SetEase(EaseType)
               .SetLoops(-1, TweenLoop::Yoyo);
}
