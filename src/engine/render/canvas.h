#pragma once

#include "base/geometry.h"
#include "engine/render/sorting.h"

class Camera;

NAMED_ENUM(CanvasMode, Overlay, Camera, World);

/// The root of a user interface: what is under it draws in sibling order.
///
/// An overlay canvas lies over every camera's picture, and a camera canvas fills its camera's view (without a camera it
/// is an overlay); both place and size their own rectangle. A nested canvas matters only if it overrides sorting.
class Canvas final : public SortedComponent {
 public:
  void Describe(Fields& f) override;

  /// The outermost canvas at or above a transform, or none.
  static Ref<Canvas> RootOf(Transform& transform);
  /// The camera that shows a transform of the interface; none on an overlay canvas.
  static Ref<Camera> CameraOf(Transform& transform);
  /// Between the screen and the world that an interface transform lives in.
  static Vector2 WorldToScreen(Transform& transform, Vector3 point);
  static Vector3 ScreenToWorld(Transform& transform, Vector2 point);

  CanvasMode Mode() const { return _mode; }
  void SetMode(CanvasMode mode);
  const Ref<Camera>& WorldCamera() const { return _camera; }
  void SetWorldCamera(const Ref<Camera>& camera);
  bool IsOverlay() const;
  bool OverridesSorting() const { return _overrideSorting; }
  void SetOverrideSorting(bool overrides) { _overrideSorting = overrides; }
  /// The canvas is always as many units high as this, and as wide as the screen's shape makes it.
  Vector2 ReferenceSize() const { return _referenceSize; }
  void SetReferenceSize(Vector2 size);
  /// Screen pixels for one canvas unit.
  float ScaleFactor() const;

  /// Places a root canvas over its screen or camera. It happens by itself before each layout.
  void Fit();

 private:
  void OnEnable() override;
  void OnDisable() override;

  CanvasMode _mode = CanvasMode::Overlay;
  Ref<Camera> _camera;
  Vector2 _referenceSize{1080, 1920};
  float _planeDistance = 10;
  bool _overrideSorting = false;
};

/// Fades everything under it and says whether that can be touched.
class CanvasGroup final : public Component {
 public:
  void Describe(Fields& f) override;

  /// False if a group at or above the transform forbids it.
  static bool AllowsInteraction(Transform& transform);
  /// The product of the groups at and above the transform.
  static float AlphaOf(Transform& transform);

  float Alpha() const { return _alpha; }
  void SetAlpha(float alpha);
  bool Interactable() const { return _interactable; }
  void SetInteractable(bool interactable) { _interactable = interactable; }
  bool BlocksRaycasts() const { return _blocksRaycasts; }
  void SetBlocksRaycasts(bool blocks) { _blocksRaycasts = blocks; }
  bool IgnoresParentGroups() const { return _ignoreParentGroups; }

 private:
  float _alpha = 1;
  bool _interactable = true;
  bool _blocksRaycasts = true;
  bool _ignoreParentGroups = false;
};
