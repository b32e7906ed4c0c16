#pragma once

#include <string>

#include "base/geometry.h"
#include "base/ordered_map.h"
#include "base/reactive_property.h"
#include "base/task.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Camera;
class CameraBounds;
class CameraLetterbox;
class CameraPanZoom;
class CameraRig;

/// The lobby map's one camera. It never moves itself: it moves the rig's targets, which the camera glides after.
class CameraController final : public Component {
 public:
  void Describe(Fields& f) override;

  /// None outside the lobby.
  static CameraController* Main();
  /// Half the visible height; 7 outside the lobby.
  static float GetScreenSize();

  Camera& GetCamera() const;
  /// In pixels of the screen.
  float CameraHeight() const;
  float CameraSize() const;
  float CameraDefaultSize() const { return DefaultCameraValue; }
  Ref<Transform> GetTarget() const;
  ReadOnlyReactiveProperty<float> ZoomValue() const { return _zoomValue; }

  /// Waits for the lobby, goes to where the player left the camera, then to the city being played.
  Task<> Init();
  void MoveTo(const Ref<Transform>& target, Vector3 offset = {});
  /// From where the first target stands.
  void MoveTo(Vector3 offset);
  void MoveToByCustomary(Vector3 position);
  Task<> AsyncMoveToLatestMapPosition();
  /// To the lobby area of a cooking town.
  static void MoveToCity(const std::string& city);
  bool IsVisible(const Ref<Transform>& target) const;
  void SetTarget(const Ref<Transform>& target);
  float GetDistance(Vector3 position) const;
  Vector3 WorldToScreenPoint(Vector3 position) const;

  void UpdateScreenToDefault() { ZoomTo(4.5f); }
  void UpdateScreenToMin() { ZoomTo(3); }
  void UpdateScreenToMax() { ZoomTo(10); }
  /// Back to the size the lobby opens at.
  void ZoomToOpeningSize() { ZoomTo(DefaultCameraValue); }

  /// False adds the named lock; pan and zoom return when no lock is left.
  void AllowPanAndZoom(const std::string& name, bool onOff);
  bool HasPanStack(const std::string& name) const { return _panStack.Contains(name); }

  void SetSmoothness(float value, float duration);
  void SetSmoothness(float value);
  void ResetSmoothness() { SetSmoothness(_baseSmoothness); }
  void SetBoundariesOff(float duration);
  void SetLetterBox(float duration);
  void ResetLetterBox(float duration);
  /// Hides the quest marks while any key is pushed.
  void PushQuestArrow(const std::string& key);
  void PopQuestArrow(const std::string& key);
  void TryQuestArrow(bool onOff);
  bool IsQuestArrowOn() const { return _isQuestArrowOn; }

  Ref<CameraRig> mapCamera;
  Ref<CameraLetterbox> cameraLetterbox;
  float MoveSmoothness = 1.5f;
  float MoveDuration = 0.75f;
  float DefaultCameraValue = 7;

 private:
  void OnWake() override;
  /// A rig in manual mode is stepped from here.
  void OnUpdate() override;
  void ZoomTo(float size);
  CameraPanZoom* Extension() const;
  Task<> EnableBoundsLater(float seconds);

  float _baseSmoothness = 0.15f;
  ReactiveProperty<float> _zoomValue{7};
  Tween _smoothnessTweener;
  Tween _letterBoxTweener;
  bool _isLetterBox = false;
  OrderedSet<std::string> _panStack;
  OrderedSet<std::string> _markStack;
  bool _isQuestArrowOn = true;
  AnyTask _boundariesTimer;
};

/// The camera rides on this object while it follows.
class CameraFollowObj final : public Component {
 public:
  void DescribeOperations(Operations& op) override;
  void Follow(bool onOff);
};

/// The camera glides to this object.
class CameraMoveObj : public Component {
 public:
  void Describe(Fields& f) override { f("offset", offset); }
  void DescribeOperations(Operations& op) override;
  void MoveToHere();

  Vector3 offset;
};
