#pragma once

#include "base/geometry.h"

class Transform;

/// Moves, stretches or turns a transform away from its rest pose. Wherever other code puts the transform meanwhile
/// becomes the new rest, so an object can bob while it is being moved. Use one for each object and kind of change.
class PoseOffset {
 public:
  void Move(Transform& transform, Vector2 offset);
  void Stretch(Transform& transform, Vector2 factor);
  void Turn(Transform& transform, float degrees);
  /// Back to the rest pose.
  void Undo(Transform& transform);

 private:
  struct Channel {
    float Rest(float present) { return _rest = _used && present == _written ? _rest : present; }
    float Write(float value) { return _used = true, _written = value; }
    bool IsUsed() const { return _used; }

   private:
    float _rest = 0;
    float _written = 0;
    bool _used = false;
  };

  Channel _x, _y, _scaleX, _scaleY, _angle;
};
