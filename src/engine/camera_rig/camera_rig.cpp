/*
 * Moves a camera toward the average position of its targets and keeps it inside optional bounds.
 * OnLateUpdate runs Move, which eases each axis toward a confined goal; snapping, shifting and
 * resizing also end in MoveTo, which confines the centre again. Snapping and shifting reset the
 * follow speed, and ZoomTo and SetSize share one tween, so a new zoom replaces the old.
 */
#include "engine/camera_rig/camera_rig.h"

#include <algorithm>

#include "base/frame_time.h"
#include "base/math.h"
#include "engine/render/camera.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(CameraBounds);
REGISTER_COMPONENT(CameraRig);

namespace {

float Follow(float from, float to, float& speed, float smoothness, float seconds) {
  if (smoothness > 0) return Math::SmoothDamp(from, to, speed, smoothness / 2, seconds);
  // Cleared so that no old speed carries over if smoothing is turned on later.
  speed = 0;
  return to;
}

// When the view is larger than the bounds allow, min passes max and the middle of the two is used.
float Between(float value, float min, float max) { return min > max ? (min + max) / 2 : Math::Clamp(value, min, max); }

}  // namespace

void CameraBounds::Describe(Fields& f) {
  f("Min", Min).Required();
  f("Max", Max).Required();
  f("ReachMin", ReachMin);
  f("ReachMax", ReachMax);
}

Vector2 CameraBounds::Confine(Vector2 center, Vector2 viewSize) const {
  // With Min.x at -10, a view 8 wide and ReachMin.x at 0.25, the centre stops at -10 + 4 - 2 = -8,
  // so the view's edge reaches -12.
  const Vector2 min = Min + viewSize / 2 - viewSize * ReachMin;
  const Vector2 max = Max - viewSize / 2 + viewSize * ReachMax;
  return {Between(center.x, min.x, max.x), Between(center.y, min.y, max.y)};
}

// Bounds of 20 by 20 at an aspect of 2 allow a view 10 high, which is a size of 5.
float CameraBounds::LargestSize(float aspect) const { return std::min(Max.y - Min.y, (Max.x - Min.x) / aspect) / 2; }

void CameraRig::Describe(Fields& f) {
  f("Targets", Targets);
  f("HorizontalSmoothness", HorizontalSmoothness);
  f("VerticalSmoothness", VerticalSmoothness);
  f("Manual", Manual);
  f("IgnoreTimeScale", IgnoreTimeScale);
}

Camera& CameraRig::GetCamera() const { return *GetComponent<Camera>(); }

void CameraRig::OnWake() {
  if (!Targets.empty()) return;
  Transform& target = SceneObject::Create("CameraTarget", GetTransform().Parent())->GetTransform();
  target.SetPosition(Center());
  Targets.emplace_back(&target);
}

void CameraRig::OnLateUpdate() {
  if (!Manual) Move(IgnoreTimeScale ? FrameTime::UnscaledDelta() : FrameTime::Delta());
}

void CameraRig::Move(float seconds) {
  if (seconds <= 0) return;
  // Confining the goal before smoothing keeps the speed from building up against an edge that the
  // camera cannot pass.
  const Vector2 goal = Confined(Goal());
  MoveTo({Follow(Center().x, goal.x, _speed.x, HorizontalSmoothness, seconds),
          Follow(Center().y, goal.y, _speed.y, VerticalSmoothness, seconds)});
}

void CameraRig::SnapToTargets() {
  _speed = {};
  MoveTo(Goal());
}

void CameraRig::Shift(Vector2 offset) {
  _speed = {};
  MoveTo(Center() + offset);
  // The targets come to the camera: left outside the bounds or far ahead, they would pull against the finger.
  const Vector2 gap = Center() - Goal();
  // The gap was measured after the confined move, so the middle of the targets lands on the actual
  // centre; sharing one gap keeps their spacing.
  for (const Ref<Transform>& target : Targets) {
    if (target) target->SetPosition(target->Position() + gap);
  }
}

Tween CameraRig::ZoomTo(float size, float seconds, Ease ease) {
  _zoom.Kill();
  const Action<float> apply(this, &CameraRig::ApplySize);
  return _zoom = Tween::Value(this, GetCamera().OrthographicSize(), size, seconds, apply)
                     .SetEase(ease)
                     .SetUnscaled(IgnoreTimeScale);
}

void CameraRig::SetSize(float size) {
  _zoom.Kill();
  ApplySize(size);
}

void CameraRig::ApplySize(float size) {
  Camera& camera = GetCamera();
  camera.SetOrthographicSize(Bounds() ? std::min(size, Bounds()->LargestSize(camera.Aspect())) : size);
  // A new size changes how far the centre may go, so it is confined again.
  MoveTo(Center());
}

const CameraBounds* CameraRig::Bounds() const {
  const CameraBounds* bounds = GetComponent<CameraBounds>().Get();
  return bounds && bounds->IsEnabled() ? bounds : nullptr;
}

Vector2 CameraRig::Center() const { return GetTransform().Position().XY(); }

Vector2 CameraRig::Goal() const {
  Vector2 sum;
  float count = 0;
  for (const Ref<Transform>& target : Targets) {
    if (!target) continue;
    sum += target->Position().XY();
    ++count;
  }
  return count > 0 ? sum / count : Center();
}

Vector2 CameraRig::Confined(Vector2 center) const {
  return Bounds() ? Bounds()->Confine(center, GetCamera().WorldRect().Size()) : center;
}

void CameraRig::MoveTo(Vector2 center) {
  center = Confined(center);
  if (center != Center()) GetTransform().SetPosition({center, GetTransform().Position().z});
}
