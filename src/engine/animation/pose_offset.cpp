/*
 * Each channel first recovers its rest value, applies the change to that and remembers what it
 * wrote, so repeated calls replace one another instead of adding up.
 */
#include "engine/animation/pose_offset.h"

#include "engine/scene/transform.h"

void PoseOffset::Move(Transform& transform, Vector2 offset) {
  const Vector2 at = transform.AnchoredPosition();
  transform.SetAnchoredPosition({_x.Write(_x.Rest(at.x) + offset.x), _y.Write(_y.Rest(at.y) + offset.y)});
}

void PoseOffset::Stretch(Transform& transform, Vector2 factor) {
  const Vector3 scale = transform.LocalScale();
  transform.SetLocalScale(
      {_scaleX.Write(_scaleX.Rest(scale.x) * factor.x), _scaleY.Write(_scaleY.Rest(scale.y) * factor.y), scale.z});
}

void PoseOffset::Turn(Transform& transform, float degrees) {
  transform.SetLocalAngle(_angle.Write(_angle.Rest(transform.LocalAngle()) + degrees));
}

void PoseOffset::Undo(Transform& transform) {
  // Neutral changes write the rest values back; unused channels are skipped so that their
  // properties stay untouched.
  if (_x.IsUsed()) Move(transform, {0, 0});
  if (_scaleX.IsUsed()) Stretch(transform, {1, 1});
  if (_angle.IsUsed()) Turn(transform, 0);
  *this = {};
}
