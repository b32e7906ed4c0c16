/*
 * Polls the main camera on each update and fires events when it or its parameters change.
 * `GetCamera` does the same lookup on demand, so listeners may run inside a caller's `GetCamera`.
 */
#include "framework/graphics/camera_utility.h"

#include "base/math.h"

REGISTER_COMPONENT(CameraUtility);

const Ref<Camera>& CameraUtility::GetCamera() {
  TryUpdateCamera();
  return _camera;
}

void CameraUtility::OnUpdate() {
  TryUpdateCamera();
  TryUpdateCameraParams();
}

void CameraUtility::TryUpdateCamera() {
  if (_camera) return;
  _camera = Camera::Main();
  OnCameraChanged.Fire(_camera);
  TryUpdateCameraParams();
}

void CameraUtility::TryUpdateCameraParams() {
  if (!_camera) return;
  bool changed = false;
  const auto track = [&](auto& seen, auto now, bool isSame) {
    // The stored value moves only when a change is reported, so slow drift adds up: steps of
    // 0.000004 are announced at the third.
    if (!isSame) seen = now;
    changed |= !isSame;
  };
  const Vector3 position = _camera->GetTransform().Position();
  track(_cameraSize, _camera->OrthographicSize(), Math::Approximately(_cameraSize, _camera->OrthographicSize()));
  track(_cameraAspect, _camera->Aspect(), Math::Approximately(_cameraAspect, _camera->Aspect()));
  track(_cameraPos, position, Distance(_cameraPos, position) < 1e-5f);
  if (changed) OnCameraParamsChanged.Fire();
}
