/*
 * Turns pinches and drags into moves of the rig. OnUpdate zooms first, then goes from Idle through
 * Pressed to Panning as the pointer goes down and travels. Pan shifts the view and records a
 * smoothed velocity, which Coast spends after release. Shifts and sizes go through the rig, which
 * keeps them within its bounds.
 */
#include "engine/camera_rig/camera_pan_zoom.h"

#include <algorithm>
#include <cmath>

#include "base/frame_time.h"
#include "base/math.h"
#include "engine/camera_rig/camera_rig.h"
#include "engine/input/event_system.h"
#include "engine/input/hit_test.h"
#include "engine/input/input.h"
#include "engine/input/pointer.h"
#include "engine/render/camera.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(CameraPanZoom);

namespace {

/// Per second: how quickly the fling follows the finger's speed, and the size a pinch.
constexpr float Tracking = 18;
/// In view heights a second.
constexpr float RestingSpeed = 0.01f;

}  // namespace

void CameraPanZoom::Describe(Fields& f) {
  f("AllowPan", AllowPan);
  f("AllowZoom", AllowZoom);
  f("MinSize", MinSize);
  f("MaxSize", MaxSize);
  f("Deceleration", Deceleration);
}

void CameraPanZoom::OnUpdate() {
  const float seconds = FrameTime::UnscaledDelta();
  if (seconds <= 0) return;
  CameraRig& rig = *GetComponent<CameraRig>();
  Zoom(rig, seconds);
  // A second finger ends the drag and clears the velocity, so a pinch does not turn into a fling.
  if (!AllowPan || EventSystem::IsLocked() || Input::TouchCount() > 1) return Stop();
  if (Input::WasPointerPressed()) {
    Stop();
    _lastPointer = Input::PointerPosition();
    if (!HitTest::IsOverInterface(_lastPointer)) _state = State::Pressed;
  }
  if (!Input::IsPointerHeld()) _state = State::Idle;
  _state == State::Idle ? Coast(rig, seconds) : Pan(rig, seconds);
}

void CameraPanZoom::Stop() {
  _state = State::Idle;
  _velocity = {};
}

void CameraPanZoom::Pan(CameraRig& rig, float seconds) {
  const Vector2 pointer = Input::PointerPosition();
  // _lastPointer stays at the press until the threshold is passed, so the first step of the drag
  // makes up that whole distance.
  if (_state == State::Pressed && Distance(pointer, _lastPointer) < PointerEvent::DragThreshold) return;
  _state = State::Panning;
  const Vector2 offset = (rig.GetCamera().ScreenToWorld(_lastPointer) - rig.GetCamera().ScreenToWorld(pointer)).XY();
  _lastPointer = pointer;
  _velocity = Math::Lerp(_velocity, offset / seconds, seconds * Tracking);
  rig.Shift(offset);
}

void CameraPanZoom::Coast(CameraRig& rig, float seconds) {
  // The orthographic size is half the view's height: at size 5 the camera rests below 0.1 units a
  // second.
  if (_velocity.Length() < RestingSpeed * 2 * rig.GetCamera().OrthographicSize()) return;
  // The game has sent the camera somewhere, and that wins over the fling.
  const Vector2 center = GetTransform().Position().XY();
  if (rig.Targets.size() == 1 && rig.Targets[0] && Distance(rig.Targets[0]->Position().XY(), center) > 0.01f)
    return Stop();
  // With 0.02, half a second leaves about 14% of the speed, whatever the frame rate.
  _velocity *= std::pow(Deceleration, seconds);
  rig.Shift(_velocity * seconds);
}

void CameraPanZoom::Zoom(CameraRig& rig, float seconds) {
  if (Input::PinchScale() != 1 && !HitTest::IsOverInterface(Input::PinchCenter())) {
    _pendingZoom *= Input::PinchScale();
    _zoomCenter = Input::PinchCenter();
  }
  if (!AllowZoom || std::abs(_pendingZoom - 1) < 0.001f) {
    _pendingZoom = 1;
    return;
  }
  // At 60 frames a second the exponent is 0.3: a pending factor of 2 gives a step of about 1.23
  // and leaves about 1.62. The cap at 1 keeps a long frame from overshooting.
  const float step = std::pow(_pendingZoom, std::min(seconds * Tracking, 1.f));
  _pendingZoom /= step;

  const Camera& camera = rig.GetCamera();
  const float size = camera.OrthographicSize();
  const Vector3 anchor = camera.ScreenToWorld(_zoomCenter);
  rig.SetSize(Math::Clamp(size / step, MinSize, MaxSize));
  // At a limit the size has not changed, so there is neither a shift nor a signal.
  if (camera.OrthographicSize() == size) return;
  // What is under the fingers stays there.
  if (AllowPan) rig.Shift((anchor - camera.ScreenToWorld(_zoomCenter)).XY());
  ZoomChanged(camera.OrthographicSize());
}
