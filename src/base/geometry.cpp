/*
 * Holds the parts of the vector, rectangle and affine types that need trigonometry, square roots
 * or corner-by-corner comparison, and their text forms. Two-dimensional normalising and rotating
 * are passed on to Vector3 and Affine, so each rule stands in one place.
 */
#include "base/geometry.h"

#include <fmt/format.h>

#include <algorithm>

#include "base/math.h"

namespace {

// Vectors no longer than this normalise to zero, as their direction would be mostly rounding
// error.
constexpr float ShortestDirection = 1e-5f;

Vector2 Least(Vector2 a, Vector2 b) { return {std::min(a.x, b.x), std::min(a.y, b.y)}; }
Vector2 Greatest(Vector2 a, Vector2 b) { return {std::max(a.x, b.x), std::max(a.y, b.y)}; }

}  // namespace

Vector2 Vector2::Normalized() const { return Vector3(*this).Normalized().XY(); }

Vector2 Vector2::Rotated(float degrees) const { return Affine::From({}, degrees, {1, 1}).Apply(*this); }

Vector3 Vector3::Normalized() const {
  const float length = Length();
  return length > ShortestDirection ? *this / length : Vector3();
}

Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep) {
  const float distance = Distance(current, target);
  // Returns the target itself once in reach, so repeated steps arrive exactly. The zero test
  // prevents 0/0 when `maxStep` is negative.
  return distance == 0 || distance <= maxStep ? target : current + (target - current) / distance * maxStep;
}

Rect Rect::Intersection(const Rect& other) const {
  const Vector2 min = Greatest(Min(), other.Min());
  // Apart, the rectangles would give a negative size; the outer Greatest makes it zero. Spans 0 to
  // 2 and 5 to 6 give 5 to 5.
  return FromMinMax(min, Greatest(min, Least(Max(), other.Max())));
}

Rect Rect::Union(const Rect& other) const {
  return FromMinMax(Least(Min(), other.Min()), Greatest(Max(), other.Max()));
}

Affine Affine::From(Vector2 position, float degrees, Vector2 scale) {
  if (degrees == 0) return {{scale.x, 0}, {0, scale.y}, position};
  const float sine = std::sin(degrees * Math::DegreesToRadians);
  const float cosine = std::cos(degrees * Math::DegreesToRadians);
  return {Vector2(cosine, sine) * scale.x, Vector2(-sine, cosine) * scale.y, position};
}

Rect Affine::Apply(const Rect& rect) const {
  const Vector2 corner = Apply(rect.Min());
  const Vector2 across = xAxis * rect.width;
  const Vector2 up = yAxis * rect.height;
  // Each corner is the first plus `across`, `up`, both or neither, so the extremes can be picked
  // per axis, even for mirrored maps.
  return Rect::FromMinMax(corner + Least(across, {}) + Least(up, {}), corner + Greatest(across, {}) + Greatest(up, {}));
}

Affine Affine::Inverse() const {
  const float determinant = Determinant();
  if (determinant == 0) return {{}, {}, {}};
  Affine inverse{Vector2(yAxis.y, -xAxis.y) / determinant, Vector2(-yAxis.x, xAxis.x) / determinant, {}};
  // Must follow the axes, because it maps the old origin through the inverted linear part.
  inverse.origin = -inverse.ApplyToVector(origin);
  return inverse;
}

std::string ToText(Vector2 v) { return fmt::format("({}, {})", v.x, v.y); }
std::string ToText(Vector3 v) { return fmt::format("({}, {}, {})", v.x, v.y, v.z); }
std::string ToText(Vector2Int v) { return fmt::format("({}, {})", v.x, v.y); }
std::string ToText(const Rect& r) { return fmt::format("({}, {}, {} x {})", r.x, r.y, r.width, r.height); }
