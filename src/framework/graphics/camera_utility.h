#pragma once

#include "base/geometry.h"
#include "engine/render/camera.h"
#include "framework/context/single.h"
#include "framework/events/event_bus.h"

/// Follows the main camera from scene to scene, and announces when it is replaced, moved or zoomed.
class CameraUtility final : public Behaviour_Single<CameraUtility> {
 public:
  /// None while no scene has a main camera.
  const Ref<Camera>& GetCamera();

  /// Also raised, with none, in every frame without a main camera.
  EventBus<Ref<Camera>> OnCameraChanged;
  EventBus<> OnCameraParamsChanged;

 private:
  void OnUpdate() override;
  void TryUpdateCamera();
  void TryUpdateCameraParams();

  Ref<Camera> _camera;
  float _cameraSize = 0;
  float _cameraAspect = 0;
  Vector3 _cameraPos;
};
