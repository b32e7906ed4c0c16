#pragma once

#include "base/geometry.h"
#include "base/signal.h"
#include "engine/scene/component.h"

class CameraRig;

/// Lets the player drag and pinch the view of the rig on its object, anywhere but on the interface.
class CameraPanZoom final : public Component {
 public:
  void Describe(Fields& f) override;

  bool IsPanning() const { return _state == State::Panning; }

  bool AllowPan = true;
  bool AllowZoom = true;
  /// Orthographic sizes.
  float MinSize = 3;
  float MaxSize = 10;
  /// The share of a fling's speed that is left after a second.
  float Deceleration = 0.02f;
  /// With the new orthographic size, when the player zooms.
  Signal<float> ZoomChanged;

 private:
  enum class State { Idle, Pressed, Panning };

  void OnUpdate() override;
  void OnDisable() override { Stop(); }
  void Stop();
  void Pan(CameraRig& rig, float seconds);
  void Coast(CameraRig& rig, float seconds);
  void Zoom(CameraRig& rig, float seconds);

  State _state = State::Idle;
  Vector2 _lastPointer;
  Vector2 _velocity;
  /// The factor still to be applied: a notch of the wheel is spread over a few frames.
  float _pendingZoom = 1;
  Vector2 _zoomCenter;
};
