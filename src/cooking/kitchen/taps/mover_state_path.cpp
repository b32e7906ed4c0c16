#include "cooking/kitchen/taps/mover_state_path.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/operations.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Mover_State_Path);

void Mover_State_Path::Waypoint::Describe(Fields& f) {
  f("Position", Position);
  f("Duration", Duration);
  f("Ease", Ease);
}

void Mover_State_Path::Describe(Fields& f) {
  f("Waypoints", Waypoints);
  f("TeleportToStart", TeleportToStart);
}

void Mover_State_Path::DescribeOperations(Operations& op) { op("Replay", &Mover_State_Path::Replay); }

void Mover_State_Path::Replay() {
  _seq.Kill();
  if (Waypoints.empty()) return;
  Transform& moved = GetTransform();
  _seq = TweenSequence(this);
  size_t from = 0;
  if (TeleportToStart) {
    moved.SetLocalPosition(Waypoints.front().Position);
    from = 1;
  }
  for (size_t i = from; i < Waypoints.size(); ++i) {
    _seq.Append(Tween::LocalMove(moved, Waypoints[i].Position, Waypoints[i].Duration).SetEase(Waypoints[i].Ease));
  }
}
