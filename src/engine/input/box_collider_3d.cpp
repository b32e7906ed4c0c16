/*
 * Finds the enabled boxes near a point or on a line by testing them one by one. Both tests work on
 * the world box between Min and Max, which follows the position and scale of the transform but not
 * its rotation. The results are not sorted by distance.
 */
#include "engine/input/box_collider_3d.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "engine/scene/scene_object.h"

namespace {

std::vector<Ref<BoxCollider3D>> EnabledColliders(FunctionRef<bool(const BoxCollider3D&)> test) {
  std::vector<Ref<BoxCollider3D>> found = FindComponents<BoxCollider3D>();
  std::erase_if(found, [&](const Ref<BoxCollider3D>& each) { return !each->IsEnabled() || !test(*each); });
  return found;
}

}  // namespace

REGISTER_COMPONENT(BoxCollider3D);

void BoxCollider3D::Describe(Fields& f) {
  f("Center", Center);
  f("Size", Size);
}

std::vector<Ref<BoxCollider3D>> BoxCollider3D::Near(Vector3 point, float radius) {
  // Inside a box the closest point is the point itself, so the distance is 0 and even a radius of
  // 0 finds the box.
  return EnabledColliders([&](const BoxCollider3D& box) { return Distance(box.ClosestPoint(point), point) <= radius; });
}

std::vector<Ref<BoxCollider3D>> BoxCollider3D::Along(Vector3 from, Vector3 to) {
  return EnabledColliders([&](const BoxCollider3D& box) { return box.Touches(from, to); });
}

Vector3 BoxCollider3D::WorldCenter() const { return GetTransform().LocalToWorld(Center); }

Vector3 BoxCollider3D::ClosestPoint(Vector3 point) const {
  const Vector3 min = Min();
  const Vector3 max = Max();
  return {Math::Clamp(point.x, min.x, max.x), Math::Clamp(point.y, min.y, max.y), Math::Clamp(point.z, min.z, max.z)};
}

Vector3 BoxCollider3D::HalfSize() const {
  const Vector3 half = Size * GetTransform().WorldScale() / 2;
  // A negative scale would swap Min and Max, which the clamping above relies on: size 2 at scale
  // -3 gives -3, kept as 3.
  return {std::abs(half.x), std::abs(half.y), std::abs(half.z)};
}

// The line touches the box if some stretch of it is between the walls of all three axes.
bool BoxCollider3D::Touches(Vector3 from, Vector3 to) const {
  const Vector3 min = Min() - from;
  const Vector3 max = Max() - from;
  const Vector3 way = to - from;
  // Both are fractions of the way, so starting from 0 and 1 limits the line to its two ends. With
  // walls at 0.2 to 0.4 on x and 0.5 to 0.6 on y, enter is 0.5 and leave 0.4: a miss.
  float enter = 0;
  float leave = 1;
  for (float Vector3::* axis : {&Vector3::x, &Vector3::y, &Vector3::z}) {
    // With no movement on this axis a division by zero is avoided, and the start must already lie
    // between the walls.
    if (way.*axis == 0) {
      if (min.*axis > 0 || max.*axis < 0) return false;
      continue;
    }
    // The inner min and max put the two walls in order of travel, as a line going backwards meets
    // the far one first.
    enter = std::max(enter, std::min(min.*axis / way.*axis, max.*axis / way.*axis));
    leave = std::min(leave, std::max(min.*axis / way.*axis, max.*axis / way.*axis));
  }
  return enter <= leave;
}
