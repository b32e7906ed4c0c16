#pragma once

#include <vector>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Camera;

/// Keeps the view of the rig on its object inside a rectangle of the world, while enabled.
class CameraBounds final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The nearest centre from which a view of that size shows nothing outside.
  Vector2 Confine(Vector2 center, Vector2 viewSize) const;
  /// The greatest orthographic size that fits.
  float LargestSize(float aspect) const;

  Vector2 Min{-10, -10};
  Vector2 Max{10, 10};
  /// How far the view may reach past the left and bottom edges, and the right and top ones, in parts of its own
  /// size: a screen's fixed bars cover its edges, and what stands at the edge of the world must come out from under
  /// them.
  Vector2 ReachMin;
  Vector2 ReachMax;
};

/// Makes the camera on its object glide after the middle of its targets. To move the camera, move those.
class CameraRig final : public Component {
 public:
  void Describe(Fields& f) override;

  Camera& GetCamera() const;
  /// One step of following. The rig takes it late in each frame unless it is `Manual`.
  void Move(float seconds);
  /// Jumps to the targets.
  void SnapToTargets();
  /// Moves the camera and its targets at once, as far as the bounds allow.
  void Shift(Vector2 offset);
  /// Animates the orthographic size, in place of any earlier zoom.
  Tween ZoomTo(float size, float seconds, Ease ease = Ease::InOutSine);
  /// Sets it at once, within the bounds, and ends any zoom under way.
  void SetSize(float size);

  /// A rig without targets makes one, where the camera stands, when it wakes.
  std::vector<Ref<Transform>> Targets;
  /// Roughly the seconds that the camera takes to arrive; 0 follows at once.
  float HorizontalSmoothness = 0.15f;
  float VerticalSmoothness = 0.15f;
  bool Manual = false;
  bool IgnoreTimeScale = false;

 private:
  void OnWake() override;
  void OnLateUpdate() override;

  const CameraBounds* Bounds() const;
  Vector2 Center() const;
  Vector2 Goal() const;
  Vector2 Confined(Vector2 center) const;
  void MoveTo(Vector2 center);
  void ApplySize(float size);

  Vector2 _speed;
  Tween _zoom;
};
