#pragma once

#include <optional>

#include "base/geometry.h"
#include "engine/input/pointer.h"
#include "engine/scene/component.h"
#include "utils/cooking/cam_data.h"

class Camera;
class Controller_Camera_Scroll;
class Map_Centering;
struct Camera_HasChanged;

/// The camera over a city map: dragged sideways by its controller, gliding on after a fling. Its position is the centre
/// of the view, kept within the map.
class Scroll_Camera final : public Component {
 public:
  void Describe(Fields& f) override;

  static const Ref<Scroll_Camera>& Instance();

  float ClampPositionX(float x) const;
  float ClampPositionY(float y) const;
  Vector2 ClampPosition(float x, float y) const { return {ClampPositionX(x), ClampPositionY(y)}; }
  float AvailableWidthForCamera() const;

  Vector2 Position() const { return _position; }
  void SetPosition(Vector2 position);
  float PositionX() const { return _position.x; }
  float PositionY() const { return _position.y; }
  void SetPositionX(float x, bool force = false);
  void SetPositionY(float y, bool force = false);
  void ForcePosition(Vector2 position, bool force);
  float NormalizedPosition() const;
  void SetNormalizedPosition(float value);
  float GetPositionXFromNormalized(float value) const;
  void ForceNormalizedPosition(float value);
  void SetInstantPosition(float x);
  bool ScrollCameraInWidth();
  bool IsAllowed() const { return _isAllowed; }
  void SetIsAllowed(bool allowed) { _isAllowed = allowed; }

  // From the controller
  void OnInitializePotentialDrag() { _velocity = {}; }
  void OnBeginDrag() { _dragging = true; }
  void OnEndDrag() { _dragging = false; }
  void OnDrag(float dx, float dy);

  bool Inertia = true;
  float DecelerationRate = 0.001f;
  float ScrollSensitivity = 1;
  Ref<Controller_Camera_Scroll> Controller;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnStart() override;
  void OnLateUpdate() override;
  const CamData* Data() const;
  float ContentWidth() const;
  float ContentHeight() const;
  float LowerX() const;

  bool _isAllowed = true;
  Vector2 _position;
  Vector2 _velocity;
  Vector2 _size;
  Vector2 _prevPosition;
  bool _dragging = false;
};

/// Takes the drags on the map's picture and hands them to the camera.
class Controller_Camera_Scroll final : public Component, public IDragHandler {
 public:
  void Describe(Fields& f) override;

  void Init(Scroll_Camera& owner);
  const CamData* Data() const { return _camData ? &*_camData : nullptr; }
  /// A zoom changes the view's height; its widths stay as they were built.
  void SetViewHalfHeight(float halfHeight) {
    if (_camData) _camData->CameraViewHalfHeight = halfHeight;
  }
  Ref<::Camera> Camera() const;
  /// The map's picture, whose rectangle is the range of the camera.
  Ref<Transform> Content;
  bool AllowYMoving = false;
  bool AllowMoving = true;

  void OnInitializePotentialDrag(const PointerEvent& e) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;

 private:
  void OnStart() override;
  void OnDisable() override;
  void OnCameraHasChanged(const Camera_HasChanged&) { BuildData(); }
  void BuildData();

  Ref<Scroll_Camera> _owner;
  Ref<::Camera> _cam;
  std::optional<CamData> _camData;
  bool _subscribed = false;
};

/// Two fingers, or the wheel, bring the map nearer or take it back; let go, a view nearer than the resting size eases
/// back to it. The drags slow down as the view comes nearer, so the finger keeps its hold on the map.
class Zoom_Double_Finger final : public Component {
 public:
  void Describe(Fields& f) override;

  void UpdateOrthographicSize(float size);

  float MaxOrthographicSize = 768;
  float IntermediateSize = 500;
  float MinOrthographicSize = 400;
  float SmoothDamping = 10;
  float NewOrthographicSize = 0;

 private:
  void OnUpdate() override;

  float _orthographicSize = 0;
};

/// Pulls the camera back a little from either end of the map once the finger is lifted.
class PinchZoom final : public Component {
 public:
  void Describe(Fields& f) override;

  float MarginSize = 0.025f;
  float ElasticSpeed = 20;

 private:
  void OnStart() override;
  void OnLateUpdate() override;
  bool CanCorrectPosition() const;

  Ref<Map_Centering> _centeringMap;
  Ref<Scroll_Camera> _scroll;
};
