/*
 * Moves its object along the waypoints by a chain of tween sequences, one for each leg.
 * ToNextWaypoint steps _index, starts the leg and appends itself as the callback, so the end of
 * one leg starts the next. Past the last waypoint it sets _index back to -1, then queues another
 * pass if looped and runs the end callback.
 */
#include "cooking/kitchen/taps/mover_state_path.h"

#include <algorithm>

#include "base/fields.h"
#include "cooking/ui/animation/helper_tween.h"
#include "engine/animation/vector_clip.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/transform.h"
#include "framework/log/log.h"

REGISTER_COMPONENT(Mover_State_Path);

void Mover_State_Path::Describe(Fields& f) {
  f("Waypoints", Waypoints);
  f("WaypointStates", WaypointStates);
  f("WaypointEase", WaypointEase);
  f("WaypointDuration", WaypointDuration);
  f("WaypointReplayClips", WaypointReplayClips);
  f("States", States);
  f("StartDelay", StartDelay);
  f("Sleep", Sleep);
  f("TimeByDistance", TimeByDistance);
  f("Looped", Looped);
  f("PlayOnStart", PlayOnStart);
  f("Local", Local);
  f("HideOnSleep", HideOnSleep);
  f("TeleportToStart", TeleportToStart);
  f("MoveEase", MoveEase);
}

void Mover_State_Path::DescribeOperations(Operations& op) {
  op("Replay", static_cast<void (Mover_State_Path::*)()>(&Mover_State_Path::Replay));
}

void Mover_State_Path::OnStart() {
  if (!PlayOnStart) return;
  if (StartDelay <= 0) return ToNextWaypoint();
  _preSeq = Helper_Tween::ReplaceSequence(this, _preSeq)
                .AppendInterval(StartDelay)
                .AppendCallback({this, &Mover_State_Path::ToNextWaypoint});
}

void Mover_State_Path::OnDestroy() {
  // Both sequences call back into this object, so they are reset before it goes.
  _preSeq = Helper_Tween::ResetSequence(_preSeq, true);
  _seq = Helper_Tween::ResetSequence(_seq, true);
}

void Mover_State_Path::Replay() {
  // An index of -1 makes the next step count as the start of a pass; the leg still running is
  // replaced there.
  _index = -1;
  ToNextWaypoint();
}

void Mover_State_Path::Replay(Action<> onEnd) {
  // A callback still waiting from an earlier pass is replaced without being run.
  _onEnd = std::move(onEnd);
  Replay();
}

void Mover_State_Path::SetState(int state) {
  for (size_t i = 0; i < States.size(); ++i) {
    // A state of -1 equals no index, so it hides all the state objects.
    if (States[i]) States[i]->SetActive(static_cast<int>(i) == state);
  }
}

void Mover_State_Path::ToNextWaypoint() {
  Transform& moved = GetTransform();
  if (_index < 0) {
    _passSeconds = 0;
    if (TeleportToStart && !Waypoints.empty() && Waypoints.front()) moved.SetPosition(Waypoints.front()->Position());
  }
  ++_index;
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  const size_t i = static_cast<size_t>(_index);
  if (i < Waypoints.size()) {
    ::Ease ease = MoveEase;
    if (i < WaypointEase.size() && WaypointEase[i]) ease = *WaypointEase[i];
    // Every waypoint names its state; a shorter list shows none past its end.
    SetState(i < WaypointStates.size() ? WaypointStates[i] : -1);
    if (!WaypointReplayClips.empty()) {
      if (const Ref<VectorClip>& clip = WaypointReplayClips[std::min(i, WaypointReplayClips.size() - 1)])
        clip->Play(true);
    }
    const Ref<Transform>& waypoint = Waypoints[i];
    const Vector3 target = !waypoint ? moved.LocalPosition() : Local ? waypoint->LocalPosition() : waypoint->Position();
    // Start and target have to be in the same space, or the distance below would mean nothing.
    const Vector3 from = Local || !waypoint ? moved.LocalPosition() : moved.Position();
    // TimeByDistance is seconds per unit: a leg of 5 units at 0.2 takes 1 second, unless
    // WaypointDuration gives its own time.
    float seconds = (target - from).Length() * TimeByDistance;
    if (i < WaypointDuration.size() && WaypointDuration[i] > 0) seconds = WaypointDuration[i];
    _passSeconds += seconds;
    // The tween moves the local position, so a world target is brought into the parent's space.
    const Vector3 local = Local || !moved.Parent() ? target : moved.Parent()->WorldToLocal(target);
    _seq.Append(Tween::LocalMove(moved, local, seconds).SetEase(ease))
        .AppendCallback({this, &Mover_State_Path::ToNextWaypoint});
    return;
  }
  // Reset before anything else, so IsPlaying is false during the rest and inside onEnd.
  _index = -1;
  // A pass that takes no time would start over for ever within the frame.
  const bool endless = _passSeconds <= 0 && Sleep <= 0;
  if (Looped && endless) Log::TraceError(Tag_Cooking_Log::UI, "Mover_State_Path: a looped pass takes no time!");
  if (Looped && !endless && !Waypoints.empty() && Waypoints.front()) {
    Local ? moved.SetLocalPosition(Waypoints.front()->LocalPosition())
          : moved.SetPosition(Waypoints.front()->Position());
    if (Sleep > 0) {
      if (HideOnSleep) _seq.AppendCallback({this, [this] { SetState(-1); }});
      _seq.AppendInterval(Sleep);
    }
    _seq.AppendCallback({this, &Mover_State_Path::ToNextWaypoint});
  }
  // The callback is taken out of the field before it runs, so it runs once even when looped, and
  // may itself call Replay with a new callback without losing it.
  if (Action<> onEnd = std::exchange(_onEnd, {})) onEnd();
}
