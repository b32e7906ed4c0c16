#pragma once

#include <optional>
#include <vector>

#include "base/geometry.h"
#include "base/object.h"

class Camera;
class Collider2D;
class SceneObject;

/// Narrows where an object and its descendants can be touched: a tutorial's mask with holes, a food's outline.
class IRaycastFilter {
 public:
  virtual ~IRaycastFilter() = default;

  /// `camera` is none on an overlay canvas.
  virtual bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>& camera) = 0;
  /// Unless 0, the depth within its canvas at which the object's collider is hit. Higher is nearer.
  virtual int DepthOverride() const { return 0; }
};

/// A cover on its way out, such as a dim that still fades after its window closed. It takes the presses until it
/// is gone, and the script driver's taps wait for that, as a player does.
class IFadingCover {
 public:
  virtual ~IFadingCover() = default;

  virtual bool IsFadingOut() const = 0;
};

/// Something under a screen point.
struct RaycastHit {
  Ref<SceneObject> Target;
  /// None on an overlay canvas.
  Ref<Camera> Viewer;
  /// None when a graphic was hit.
  Ref<Collider2D> Collider;
};

enum class HitKinds { All, Graphics, Colliders };

/// Finds what lies under a screen point, front-most first. A collider is as far in front as its object is drawn.
class HitTest {
 public:
  /// Replaces the contents of `hits`.
  static void All(Vector2 screenPoint, std::vector<RaycastHit>& hits, HitKinds kinds = HitKinds::All);
  static std::optional<RaycastHit> Front(Vector2 screenPoint, HitKinds kinds = HitKinds::All);
  static bool IsOverInterface(Vector2 screenPoint) { return Front(screenPoint, HitKinds::Graphics).has_value(); }

  /// While one of these lives, tests share one look at the scenes, so nothing may move or change meanwhile.
  class Batch {
   public:
    Batch();
    Batch(const Batch&) = delete;
    ~Batch();
  };
};
