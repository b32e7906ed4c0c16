#pragma once

#include <optional>
#include <vector>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

class VectorClip;

/// Hops its object from waypoint to waypoint: on each leg it shows one of its state objects and replays that leg's
/// clip, then, looped, rests and starts over. A station plays it as a press animation, the map's end as a walk off.
class Mover_State_Path final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  /// A pass from the first waypoint.
  void Replay();
  /// The same; `onEnd` runs once, as the pass ends.
  void Replay(Action<> onEnd);
  /// On its way to a waypoint.
  bool IsPlaying() const { return _index >= 0; }

  std::vector<Ref<Transform>> Waypoints;
  /// For each waypoint, the state object shown on the way to it; -1 for none.
  std::vector<int> WaypointStates;
  /// For each waypoint; an unset one, or one past the list, moves with `MoveEase`.
  std::vector<std::optional<::Ease>> WaypointEase;
  /// For each waypoint; 0 or less, or one past the list, takes the distance times `TimeByDistance`.
  std::vector<float> WaypointDuration;
  std::vector<Ref<VectorClip>> WaypointReplayClips;
  std::vector<Ref<SceneObject>> States;
  float StartDelay = 0, Sleep = 0, TimeByDistance = 0;
  bool Looped = true, PlayOnStart = true, Local = false, HideOnSleep = false, TeleportToStart = false;
  ::Ease MoveEase = ::Ease::Linear;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void ToNextWaypoint();
  void SetState(int state);

  TweenSequence _preSeq, _seq;
  Action<> _onEnd;
  int _index = -1;
  float _passSeconds = 0;
};
