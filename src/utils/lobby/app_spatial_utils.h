#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/geometry.h"
#include "engine/input/box_collider_3d.h"
#include "engine/input/collider.h"
#include "engine/scene/scene_object.h"

class Camera;

/// Places, directions and the object tree. "2D" means x and y; otherwise x and z are the ground.
/// A rotation is given as the angles that `Transform::SetAngles` takes.
namespace AppUtils {

/// Searches depth first below `p`, unless `target` is set already: for a name that contains, or equals, `name`.
void FindSceneObjectNameIndex(const Transform& p, std::string_view name, Ref<Transform>& target);
void FindSceneObjectNameEquals(const Transform& p, std::string_view name, Ref<Transform>& target);
// These three reach inactive descendants too.
void SetLayerRecursively(SceneObject& go, int layerNumber);
void SetTagRecursively(SceneObject& go, const std::string& tag);
void SetSpriteOrderinLayer(const Transform& root, int index);

// Points within a collider's bounds; they enable a disabled collider.
Vector3 RandomPointInBox2D(Collider2D& c);
inline Vector3 RandomPointInBox(BoxCollider2D& c) { return RandomPointInBox2D(c); }
Vector3 RandomPointInBox(BoxCollider3D& c);
/// Offsets from the centre of the bounds; zero without a collider.
Vector2 RandomPointInBox2DFromCenter(const Ref<Collider2D>& c);
Vector3 RandomPointInBoxFromCenter(const Ref<BoxCollider3D>& c);

Vector3 RandomPositionInCircle(float rad);
/// Whole numbers.
Vector3 RandomPositionInBox(int offset);
/// Somewhere between the centre and a point of the circle, so denser near the centre.
Vector3 RandomCircle(Vector3 center, float radius);
Vector3 RandomCircle2D(Vector3 center, float radius);
Vector3 RandomCircleOutline2D(Vector3 center, float radius);

/// From above -180 to 180.
float GetAngle180(Vector3 vStart, Vector3 vEnd);
float GetAngle1802D(Vector3 vStart, Vector3 vEnd);
/// Folded into -90..90.
float GetAngle90(Vector3 vStart, Vector3 vEnd);
/// `from` turned about `axis`.
Vector3 GetAppliedDirection(float angle, Vector3 from, Vector3 axis);
Vector3 LookAt2D(Vector3 rot);
/// Looks along a direction, with up along y or towards the viewer, then tilts about x.
Vector3 LookAt3DtoZAxis(Vector3 rot, float offsetX);
Vector3 LookAt3DtoYAxis(Vector3 forward, float offsetX);
Vector3 LookAt3DVector3toZAxis(Vector3 rot, float offsetX);
Vector3 GetRotationStaringCamera(const Camera& camera);
float GetRoll(const Transform& transform);
Vector3 CameraViewportToCameraScreenPoint(const Camera& from, const Camera& to, const Transform& target);

/// The transform of the nearest object or component that is closer than `range` and is not `target`, or none.
template <class T>
Ref<Transform> FindNearestObject(const std::vector<Ref<T>>& objects, const Transform& target, float range) {
  Ref<Transform> nearest;
  for (const Ref<T>& object : objects) {
    if (!object || &object->GetTransform() == &target) continue;
    const float distance = Distance(object->GetTransform().Position(), target.Position());
    if (distance >= range) continue;
    range = distance;
    nearest = &object->GetTransform();
  }
  return nearest;
}

// `distance` is compared with the squared distance.
inline bool IsFarFrom(Vector3 a, Vector3 b, float distance) { return (a - b).LengthSquared() > distance; }
inline bool IsFarFrom2D(Vector3 a, Vector3 b, float distance) { return IsFarFrom(a.XY(), b.XY(), distance); }
inline bool IsFarFrom(const Transform& a, const Transform& b, float distance) {
  return IsFarFrom(a.Position(), b.Position(), distance);
}
inline bool IsFarFrom2D(const Transform& a, const Transform& b, float distance) {
  return IsFarFrom2D(a.Position(), b.Position(), distance);
}

inline bool IsPointWithinCollider(const BoxCollider3D& collider, Vector3 point) {
  return collider.ClosestPoint(point) == point;
}

/// Where two circles on the ground cross or touch.
std::vector<Vector3> GetIntersectionPointsCirvles(Vector3 firstCenter, float firstRadius, Vector3 secondCenter,
                                                  float secondRadius);

/// Whether any of the colliders has a `T` on or above its object, which passes `check` if there is one.
template <class T, class Collider>
bool ComponentHitCheck(const std::vector<Ref<Collider>>& hits, const std::function<bool(T&)>& check = {}) {
  return std::ranges::any_of(hits, [&](const Ref<Collider>& hit) {
    const Ref<T> found = hit->template GetComponentInParent<T>();
    return found && (!check || check(*found));
  });
}

template <class T>
bool AheadOther(Vector3 pos, Vector3 dir, float distance) {
  return ComponentHitCheck<T>(BoxCollider3D::Along(pos, pos + dir.Normalized() * distance));
}

template <class T>
bool AheadOther2D(Vector3 pos, Vector3 dir, float distance) {
  return ComponentHitCheck<T>(Collider2D::Along(pos.XY(), pos.XY() + dir.XY().Normalized() * distance));
}

template <class T>
bool SphereOverlapedOther(Vector3 pos, float radius) {
  return ComponentHitCheck<T>(BoxCollider3D::Near(pos, radius));
}

/// Draws points until one is not taken, and settles for the last after 31 redraws.
Vector3 DrawFreePoint(FunctionRef<Vector3()> draw, FunctionRef<bool(Vector3)> isTaken);

template <class T>
Vector3 RandomPosition2DInBoxExceptCollision(BoxCollider2D& boxCollider2D, float collisionRad) {
  return DrawFreePoint([&] { return RandomPointInBox(boxCollider2D); },
                       [&](Vector3 point) { return ComponentHitCheck<T>(Collider2D::Near(point.XY(), collisionRad)); });
}

template <class T>
Vector3 RandomPositionInBoxExceptCollision(BoxCollider3D& boxCollider, float collisionRad) {
  const auto isOther = [&](T& found) { return dynamic_cast<BoxCollider3D*>(&found) != &boxCollider; };
  return DrawFreePoint(
      [&] { return RandomPointInBox(boxCollider); },
      [&](Vector3 point) { return ComponentHitCheck<T>(BoxCollider3D::Near(point, collisionRad), isOther); });
}

}  // namespace AppUtils
