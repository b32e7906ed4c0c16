/*
 * Searches and marks object trees, draws random points, and converts between directions, rotations
 * and camera coordinates. The rotation functions build an `Axes` from a direction or from angles,
 * turn it about fixed axes and read the result back as angles, and each such turn goes through
 * `GetAppliedDirection`. The random circle functions scale one random spoke in different ways.
 * Functions for the ground compute in two dimensions and put the second coordinate into z.
 */
#include "utils/lobby/app_spatial_utils.h"

#include <cmath>

#include "base/math.h"
#include "base/random.h"
#include "base/strings.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"

namespace {

constexpr Vector3 Right{1, 0, 0};
constexpr Vector3 Up{0, 1, 0};
constexpr Vector3 Forward{0, 0, 1};
constexpr int MostRedraws = 31;

float Degrees(float y, float x) { return std::atan2(y, x) * Math::RadiansToDegrees; }

Vector3 Cross(Vector3 a, Vector3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }

/// A rotation, by where it takes the three axes. Angles apply about z, then x, then y.
struct Axes {
  // The turns are about the fixed world axes, so their order matters and has to match the one that
  // `Angles` undoes.
  static Axes FromAngles(Vector3 degrees) {
    return Axes().Turned(degrees.z, Forward).Turned(degrees.x, Right).Turned(degrees.y, Up);
  }

  static Axes LookingAlong(Vector3 direction, Vector3 upwards) {
    const Vector3 forward = direction.Normalized();
    // The operand order gives x for y crossed with z, so an upright view along z keeps the default
    // axes.
    const Vector3 side = Cross(upwards, forward).Normalized();
    const Vector3 right = side == Vector3() ? Right : side;  // Looking straight along `upwards` leaves it open.
    return {right, Cross(forward, right), forward};
  }

  // Applies a further turn after the present rotation, about `axis` in world space and not about
  // the rotated axes.
  Axes Turned(float degrees, Vector3 axis) const {
    const auto turn = [&](Vector3 v) { return AppUtils::GetAppliedDirection(degrees, v, axis); };
    return {turn(right), turn(up), turn(forward)};
  }

  // Inverts `FromAngles`. The heading and the pitch come from `forward` alone: (1, 0, 0) gives a
  // heading of 90 and (0, -1, 0) a pitch of 90. The z angle comes from the heights of `right` and
  // `up`, where the cosine of the pitch cancels out.
  Vector3 Angles() const {
    const float level = std::hypot(forward.x, forward.z);
    const float pitch = Degrees(-forward.y, level);
    // Looking straight up or down, turns about y and z can no longer be told apart, and the
    // arguments used below shrink to about 0. The whole turn is therefore given to y, and z is 0.
    if (level < 1e-5f) return {pitch, Degrees(-right.z, right.x), 0};
    return {pitch, Degrees(forward.x, forward.z), Degrees(right.y, up.y)};
  }

  Vector3 right = Right;
  Vector3 up = Up;
  Vector3 forward = Forward;
};

// Tests the descendants but not `parent` itself. `target` doubles as the stop signal: once it is
// set, each level of the recursion returns at its next child, so the first match is kept.
void FindBelow(const Transform& parent, FunctionRef<bool(const std::string&)> matches, Ref<Transform>& target) {
  for (const Ref<Transform>& child : parent.Children()) {
    if (target) return;
    if (matches(child->Name())) target = child;
    FindBelow(*child, matches, target);
  }
}

/// The sine and cosine of a random angle, times `radius`.
Vector2 RandomSpoke(float radius) {
  const float angle = Random::Value() * 360 * Math::DegreesToRadians;
  return Vector2(std::sin(angle), std::cos(angle)) * radius;
}

}  // namespace

namespace AppUtils {

void FindSceneObjectNameIndex(const Transform& p, std::string_view name, Ref<Transform>& target) {
  FindBelow(p, [&](const std::string& each) { return Strings::Contains(each, name); }, target);
}

void FindSceneObjectNameEquals(const Transform& p, std::string_view name, Ref<Transform>& target) {
  FindBelow(p, [&](const std::string& each) { return each == name; }, target);
}

void SetLayerRecursively(SceneObject& go, int layerNumber) {
  for (const Ref<Transform>& each : go.GetComponentsInChildren<Transform>(Inactive::Include))
    each->GetObject().SetLayer(layerNumber);
}

void SetTagRecursively(SceneObject& go, const std::string& tag) {
  for (const Ref<Transform>& each : go.GetComponentsInChildren<Transform>(Inactive::Include))
    each->GetObject().SetTag(tag);
}

void SetSpriteOrderinLayer(const Transform& root, int index) {
  for (const Ref<SpriteRenderer>& each : root.GetComponentsInChildren<SpriteRenderer>(Inactive::Include))
    each->SetSortingOrder(index);
}

Vector3 RandomPointInBox2D(Collider2D& c) {
  c.SetEnabled(true);
  const Rect bounds = c.WorldBounds();
  return {Random::Range(bounds.Min().x, bounds.Max().x), Random::Range(bounds.Min().y, bounds.Max().y)};
}

Vector3 RandomPointInBox(BoxCollider3D& c) {
  c.SetEnabled(true);
  return {Random::Range(c.Min().x, c.Max().x), 0, Random::Range(c.Min().z, c.Max().z)};
}

Vector2 RandomPointInBox2DFromCenter(const Ref<Collider2D>& c) {
  return c ? RandomPointInBox2D(*c).XY() - c->WorldBounds().Center() : Vector2();
}

Vector3 RandomPointInBoxFromCenter(const Ref<BoxCollider3D>& c) {
  if (!c) return {};
  const Vector3 min = c->Min();
  const Vector3 max = c->Max();
  return Vector3{Random::Range(min.x, max.x), Random::Range(min.y, max.y), Random::Range(min.z, max.z)} -
         c->WorldCenter();
}

Vector3 RandomPositionInCircle(float rad) {
  // The square root spreads the points evenly over the area. A drawn 0.25 gives half the radius,
  // so a quarter of the points fall into the inner circle that holds a quarter of the area.
  const Vector2 point = RandomSpoke(rad * std::sqrt(Random::Value()));
  return {point.x, 0, point.y};
}

Vector3 RandomPositionInBox(int offset) {
  // The upper bound is exclusive for whole numbers, hence the + 1: an offset of 2 draws from -2 to
  // 2.
  const auto draw = [offset] { return static_cast<float>(Random::Range(-offset, offset + 1)); };
  return {draw(), 0, draw()};
}

Vector3 RandomCircle(Vector3 center, float radius) {
  const Vector3 offset = RandomCircle2D({}, radius);
  return center + Vector3(offset.x, 0, offset.y);
}

Vector3 RandomCircle2D(Vector3 center, float radius) {
  const Vector2 spoke = RandomSpoke(radius);
  // x and y are drawn separately, so the point lies in the rectangle between the centre and the
  // end of the spoke, not on the spoke.
  return center + Vector3{Random::Range(0.0f, spoke.x), Random::Range(0.0f, spoke.y)};
}

Vector3 RandomCircleOutline2D(Vector3 center, float radius) { return center + RandomSpoke(radius); }

float GetAngle180(Vector3 vStart, Vector3 vEnd) { return Degrees(vEnd.z - vStart.z, vEnd.x - vStart.x); }

float GetAngle1802D(Vector3 vStart, Vector3 vEnd) { return Degrees(vEnd.y - vStart.y, vEnd.x - vStart.x); }

float GetAngle90(Vector3 vStart, Vector3 vEnd) {
  const float angle = GetAngle180(vStart, vEnd);
  // Mirrors the side of negative x onto the other: 120 becomes 60 and -120 becomes -60.
  return angle > 90 ? 180 - angle : angle < -90 ? -180 - angle : angle;
}

// Rodrigues' rotation formula, in degrees. Turning (1, 0, 0) by 90 about y gives (0, 0, -1). An
// axis of zero length leaves `from` unchanged.
Vector3 GetAppliedDirection(float angle, Vector3 from, Vector3 axis) {
  const Vector3 unit = axis.Normalized();
  if (unit == Vector3()) return from;
  const float cosine = std::cos(angle * Math::DegreesToRadians);
  return from * cosine + Cross(unit, from) * std::sin(angle * Math::DegreesToRadians) +
         unit * unit.Dot(from) * (1 - cosine);
}

// Angle 0 belongs to the direction (0, 1), hence the - 90; the direction (1, 0) gives -90.
Vector3 LookAt2D(Vector3 rot) { return {0, 0, Degrees(rot.y, rot.x) - 90}; }

Vector3 LookAt3DtoZAxis(Vector3 rot, float offsetX) {
  // The - 90 tips the view so that its y axis, not its z axis, follows the level directions up to
  // sign: (0, 0, 1) with no offset gives (-90, 0, 0).
  return rot == Vector3() ? Vector3() : Axes::LookingAlong(rot, Up).Turned(offsetX - 90, Right).Angles();
}

Vector3 LookAt3DtoYAxis(Vector3 forward, float offsetX) {
  return forward == Vector3() ? Vector3() : Axes::LookingAlong(forward, -Forward).Turned(offsetX, Right).Angles();
}

Vector3 LookAt3DVector3toZAxis(Vector3 rot, float offsetX) { return {offsetX, 0, Degrees(rot.z, rot.x) - 90}; }

Vector3 GetRotationStaringCamera(const Camera& camera) { return camera.GetTransform().Angles(); }

float GetRoll(const Transform& transform) {
  const Axes axes = Axes::FromAngles(transform.Angles());
  // The level right-hand direction for this heading, reversed when the object is upside down. The
  // roll thus counts from the nearer level position: a z angle of 30 gives 30, and 150 gives 30 as
  // well.
  const Vector3 levelRight = Cross(Up, Vector3(axes.forward.x, 0, axes.forward.z) * Math::Sign(axes.up.y)).Normalized();
  // The cross product's length has no sign, so the height of `right` supplies it.
  return Degrees(Cross(levelRight, axes.right).Length(), levelRight.Dot(axes.right)) * Math::Sign(axes.right.y);
}

Vector3 CameraViewportToCameraScreenPoint(const Camera& from, const Camera& to, const Transform& target) {
  // Viewport coordinates are the link between the two cameras: the target's place in the view of
  // `from` is reused as a place in the view of `to`.
  return to.WorldToScreen(to.ViewportToWorld(from.WorldToViewport(target.Position())));
}

std::vector<Vector3> GetIntersectionPointsCirvles(Vector3 firstCenter, float firstRadius, Vector3 secondCenter,
                                                  float secondRadius) {
  // The heights of the centres are ignored, and the resulting points have y = 0.
  const Vector2 between(secondCenter.x - firstCenter.x, secondCenter.z - firstCenter.z);
  const float d = between.Length();
  // A circle inside the other crosses it nowhere.
  if (d == 0 || d > firstRadius + secondRadius || d < std::abs(firstRadius - secondRadius)) return {};
  // The law of cosines gives the angle at the first centre between the line to the second centre
  // and a crossing. With both radii 5 and d = 6 it is 36 / 60 = 0.6, so the crossings lie 3 along
  // that line and 4 to either side.
  const float cosine = (d * d + firstRadius * firstRadius - secondRadius * secondRadius) / (d * 2 * firstRadius);
  // Rounding can push the cosine slightly past 1, where `acos` gives NaN. A first radius of 0
  // makes the division above meaningless, so its cosine is not used.
  const float spread = firstRadius > 0 ? std::acos(Math::Clamp(cosine, -1.0f, 1.0f)) : 0;
  const auto point = [&](float turn) {
    const float angle = std::atan2(between.y, between.x) + turn;
    return Vector3(firstCenter.x + firstRadius * std::cos(angle), 0, firstCenter.z + firstRadius * std::sin(angle));
  };
  if (d == firstRadius + secondRadius) return {point(spread)};
  return {point(spread), point(-spread)};
}

Vector3 DrawFreePoint(FunctionRef<Vector3()> draw, FunctionRef<bool(Vector3)> isTaken) {
  Vector3 point = draw();
  // `isTaken` runs at most 31 times for up to 32 draws, so the point from the last redraw is
  // returned untested.
  for (int redraws = 0; redraws < MostRedraws && isTaken(point); ++redraws) point = draw();
  return point;
}

}  // namespace AppUtils
