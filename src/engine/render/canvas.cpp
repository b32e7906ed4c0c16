/*
 * Sizes and places root canvases so that their reference height fills the screen or their camera's
 * view, and answers what the canvases and groups above a transform mean for it. Enabled canvases
 * sit in a shared list that a system of the layout phase fits anew; enabling a canvas or changing
 * a setting through its setter fits it at once. The static queries walk up the parents at each
 * call and cache nothing.
 */
#include "engine/render/canvas.h"

#include <vector>

#include "base/math.h"
#include "base/singleton.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"

REGISTER_COMPONENT(Canvas);
REGISTER_COMPONENT(CanvasGroup);

namespace {

struct EnabledCanvases {
  std::vector<Canvas*> All;
};

void FitCanvases() {
  // Held by reference and walked by index, so a canvas that is enabled during the loop is fitted
  // in the same pass and a reallocation does no harm.
  const std::vector<Canvas*>& canvases = Global<EnabledCanvases>().All;
  // A new size tells components, and they may switch canvases on or off.
  for (size_t i = 0; i < canvases.size(); ++i) canvases[i]->Fit();
}

const FrameSystem FitBeforeLayout{FramePhase::Layout, FitCanvases, -100};

/// Shows each enabled group from the transform upwards, as far as groups reach.
template <class Visit>
void ForEachGroup(Transform& transform, Visit visit) {
  for (Transform* at = &transform; at; at = at->Parent().Get()) {
    const Ref<CanvasGroup> group = at->GetComponent<CanvasGroup>();
    // A disabled group is passed over together with its wish to ignore its parents, so the walk
    // goes on above it.
    if (!group || !group->IsEnabled()) continue;
    visit(*group);
    if (group->IgnoresParentGroups()) return;
  }
}

}  // namespace

void Canvas::Describe(Fields& f) {
  SortedComponent::Describe(f);
  f("Mode", _mode);
  f("Camera", _camera);
  f("ReferenceSize", _referenceSize);
  f("PlaneDistance", _planeDistance);
  f("OverrideSorting", _overrideSorting);
}

void Canvas::OnEnable() {
  Global<EnabledCanvases>().All.push_back(this);
  Fit();
}

void Canvas::OnDisable() { std::erase(Global<EnabledCanvases>().All, this); }

Ref<Canvas> Canvas::RootOf(Transform& transform) {
  Ref<Canvas> root;
  for (Transform* at = &transform; at; at = at->Parent().Get()) {
    // Each canvas found replaces the one below it, so the topmost is left at the end.
    if (Ref<Canvas> canvas = at->GetComponent<Canvas>()) root = canvas;
  }
  return root;
}

Ref<Camera> Canvas::CameraOf(Transform& transform) {
  const Ref<Canvas> root = RootOf(transform);
  // No camera means that the interface's world coordinates are screen pixels already, and the two
  // conversions below then pass points through unchanged. Other canvases without a camera of their
  // own, and transforms under no canvas, fall back to the main camera.
  if (root && root->IsOverlay()) return nullptr;
  return root && root->_camera ? root->_camera : Camera::Main();
}

Vector2 Canvas::WorldToScreen(Transform& transform, Vector3 point) {
  const Ref<Camera> camera = CameraOf(transform);
  return (camera ? camera->WorldToScreen(point) : point).XY();
}

Vector3 Canvas::ScreenToWorld(Transform& transform, Vector2 point) {
  const Ref<Camera> camera = CameraOf(transform);
  // Takes the transform's own z, so the answer lies in its plane, whatever the camera's depth.
  return {camera ? camera->ScreenToWorld(point).XY() : point, transform.Position().z};
}

void Canvas::SetMode(CanvasMode mode) {
  _mode = mode;
  Fit();
}

void Canvas::SetWorldCamera(const Ref<Camera>& camera) {
  _camera = camera;
  Fit();
}

void Canvas::SetReferenceSize(Vector2 size) {
  _referenceSize = size;
  Fit();
}

bool Canvas::IsOverlay() const { return _mode == CanvasMode::Overlay || (_mode == CanvasMode::Camera && !_camera); }

float Canvas::ScaleFactor() const {
  if (_mode == CanvasMode::World || _referenceSize.y <= 0) return 1;
  // Past the first check, a canvas that is no overlay must be in camera mode with a camera set, so
  // the pointer can be followed. A screen 960 high with a reference of 1920 gives 0.5.
  return (IsOverlay() ? Screen::Bounds() : _camera->PixelRect()).height / _referenceSize.y;
}

void Canvas::Fit() {
  Transform& transform = GetTransform();
  if (_mode == CanvasMode::World || _referenceSize.y <= 0 || !IsActiveAndEnabled() || RootOf(transform) != this) return;

  const bool isOverlay = IsOverlay();
  // The height comes out as the reference height and the width follows the shape: 720 x 960 pixels
  // at a factor of 0.5 make 1440 x 1920 units.
  const Vector2 size = (isOverlay ? Screen::Bounds() : _camera->PixelRect()).Size() / ScaleFactor();
  // An overlay's world is measured in pixels, a camera's in world units: a half height of 9.6 and
  // a reference of 1920 give 19.2 / 1920 = 0.01 per canvas unit.
  const float worldScale = isOverlay ? ScaleFactor() : 2 * _camera->OrthographicSize() / _referenceSize.y;
  const Vector3 centre = isOverlay ? Vector3(Screen::Bounds().Center())
                                   : _camera->GetTransform().Position() + Vector3(0, 0, _planeDistance);
  const float parentScale = transform.Parent() ? transform.Parent()->WorldScale().y : 1;
  // Divides the parent's scale out, so that the canvas ends at worldScale in the world; a parent
  // scaled to zero would otherwise divide by zero.
  const Vector3 scale = Vector3::All(parentScale == 0 ? worldScale : worldScale / parentScale);

  // Writing a value that is there already would still mark the whole interface as moved.
  if (transform.Pivot() != Vector2(0.5f, 0.5f)) transform.SetPivot({0.5f, 0.5f});
  if (transform.Size() != size) transform.SetSize(size);
  if (transform.LocalScale() != scale) transform.SetLocalScale(scale);
  if (transform.Position() != centre) transform.SetPosition(centre);
}

void CanvasGroup::Describe(Fields& f) {
  f("Alpha", _alpha);
  f("Interactable", _interactable);
  f("BlocksRaycasts", _blocksRaycasts);
  f("IgnoreParentGroups", _ignoreParentGroups);
}

void CanvasGroup::SetAlpha(float alpha) { _alpha = Math::Clamp01(alpha); }

bool CanvasGroup::AllowsInteraction(Transform& transform) {
  bool allowed = true;
  ForEachGroup(transform, [&](const CanvasGroup& group) { allowed &= group._interactable; });
  return allowed;
}

float CanvasGroup::AlphaOf(Transform& transform) {
  float alpha = 1;
  // Nested groups multiply: 0.5 within 0.5 gives 0.25. With no group the answer stays 1.
  ForEachGroup(transform, [&](const CanvasGroup& group) { alpha *= group._alpha; });
  return alpha;
}
