#pragma once

#include <cstdint>
#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/scene/component.h"

class Sprite;

/// A flat (orthographic) view of the world, centred on its object.
class Camera final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The first enabled camera that is marked as main (all are, unless they say otherwise), or none.
  static Ref<Camera> Main();
  /// The enabled cameras, in the order they were enabled.
  static const std::vector<Camera*>& All();

  /// Half of the visible height, in world units.
  float OrthographicSize() const { return _orthographicSize; }
  void SetOrthographicSize(float halfHeight) { _orthographicSize = halfHeight; }
  /// Width over height.
  float Aspect() const;
  /// Where it draws, in fractions of the screen.
  const Rect& Viewport() const { return _viewport; }
  void SetViewport(const Rect& viewport) { _viewport = viewport; }
  /// Where it draws, in screen pixels.
  Rect PixelRect() const;
  /// What it sees of the world.
  Rect WorldRect() const;
  /// Cameras of greater depth draw later.
  float Depth() const { return _depth; }
  void SetDepth(float depth) { _depth = depth; }
  /// One bit for each object layer that it draws.
  uint32_t CullingMask() const { return _cullingMask; }
  void SetCullingMask(uint32_t mask) { _cullingMask = mask; }
  bool Sees(int layer) const { return (_cullingMask >> (layer & 31) & 1) != 0; }
  /// Painted over the viewport first. A transparent one keeps what earlier cameras drew.
  const Color& Background() const { return _background; }
  void SetBackground(const Color& color) { _background = color; }
  void SetMain(bool isMain) { _main = isMain; }

  /// A screen point's z is its distance in front of the camera.
  Vector3 WorldToScreen(Vector3 point) const;
  Vector3 ScreenToWorld(Vector3 point) const;
  Vector3 WorldToViewport(Vector3 point) const;
  Vector3 ViewportToWorld(Vector3 point) const;
  /// From the world to `area`, which it fills by height.
  Affine ViewMatrix(const Rect& area) const;

  /// Draws what it sees now into a new sprite. The camera need not be enabled.
  Sprite RenderToSprite(int width, int height);

 private:
  void OnEnable() override;
  void OnDisable() override;

  float _orthographicSize = 9.6f;
  Rect _viewport{0, 0, 1, 1};
  float _depth = 0;
  uint32_t _cullingMask = ~0u;
  Color _background{0, 0, 0, 0};
  bool _main = true;
};
