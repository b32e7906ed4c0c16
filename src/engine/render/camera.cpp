/*
 * Converts between world units, screen pixels and viewport fractions for a flat camera, and keeps
 * the shared list of enabled cameras that Main searches. The conversions rest on ViewMatrix, which
 * takes the pixel area as an argument, and the viewport ones go through the screen ones. Screen
 * size and transform are read at each call, so nothing here needs refreshing when either changes.
 */
#include "engine/render/camera.h"

#include <algorithm>

#include "base/singleton.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/render/sprite.h"
#include "engine/scene/transform.h"
#include "platform/bitmap.h"

REGISTER_COMPONENT(Camera);

namespace {

struct EnabledCameras {
  std::vector<Camera*> All;
};

}  // namespace

void Camera::Describe(Fields& f) {
  f("OrthographicSize", _orthographicSize);
  f("Viewport", _viewport);
  f("Depth", _depth);
  f("CullingMask", _cullingMask);
  f("Background", _background);
  f("Main", _main);
}

void Camera::OnEnable() { Global<EnabledCameras>().All.push_back(this); }
void Camera::OnDisable() { std::erase(Global<EnabledCameras>().All, this); }

const std::vector<Camera*>& Camera::All() { return Global<EnabledCameras>().All; }

Ref<Camera> Camera::Main() {
  const auto found = std::ranges::find_if(All(), &Camera::_main);
  return found == All().end() ? nullptr : *found;
}

float Camera::Aspect() const {
  const Rect pixels = PixelRect();
  // A viewport without height answers 1 instead of dividing by zero.
  return pixels.height > 0 ? pixels.width / pixels.height : 1;
}

Rect Camera::PixelRect() const {
  return Rect::FromMinMax(_viewport.Min() * Screen::Size(), _viewport.Max() * Screen::Size());
}

Rect Camera::WorldRect() const { return ViewMatrix(PixelRect()).Inverse().Apply(PixelRect()); }

Affine Camera::ViewMatrix(const Rect& area) const {
  const Transform& transform = GetTransform();
  // Pixels per world unit: an area 1920 high with a half height of 9.6 gives 1920 / 19.2 = 100.
  // The lower bound keeps a size of zero or less from dividing by zero or mirroring the view.
  const float scale = area.height / (2 * std::max(_orthographicSize, 1e-6f));
  Affine view = Affine::From({}, -transform.Angles().z, {scale, scale});
  // Set last, since it needs the finished turn and scale: the camera's own position has to land on
  // the area's centre.
  view.origin = area.Center() - view.ApplyToVector(transform.Position().XY());
  return view;
}

Vector3 Camera::WorldToScreen(Vector3 point) const {
  return {ViewMatrix(PixelRect()).Apply(point.XY()), point.z - GetTransform().Position().z};
}

Vector3 Camera::ScreenToWorld(Vector3 point) const {
  return {ViewMatrix(PixelRect()).Inverse().Apply(point.XY()), point.z + GetTransform().Position().z};
}

Vector3 Camera::WorldToViewport(Vector3 point) const {
  const Vector3 screen = WorldToScreen(point);
  return {(screen.XY() - PixelRect().Min()) / PixelRect().Size(), screen.z};
}

Vector3 Camera::ViewportToWorld(Vector3 point) const {
  return ScreenToWorld({PixelRect().Min() + point.XY() * PixelRect().Size(), point.z});
}

Sprite Camera::RenderToSprite(int width, int height) {
  return Sprite::FromBitmap(Display::Capture(*this, {width, height}), Name());
}
