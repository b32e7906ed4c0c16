/*
 * Defines the small value types for positions, directions, grid cells, rectangles and planar
 * transforms. They are plain aggregates or simple constructors over public numbers, so they copy
 * freely and check nothing. Rect works through its least and greatest corners, and Affine treats
 * points and directions differently, which is what makes composing and inverting it work. Equality
 * is exact throughout, with no tolerance for rounding.
 */
#pragma once

#include <cmath>
#include <string>

// Y points up; angles are degrees, counter-clockwise.

struct Vector2 {
  float x = 0;
  float y = 0;

  constexpr Vector2() = default;
  constexpr Vector2(float x, float y) : x(x), y(y) {}

  constexpr Vector2 operator+(Vector2 v) const { return {x + v.x, y + v.y}; }
  constexpr Vector2 operator-(Vector2 v) const { return {x - v.x, y - v.y}; }
  // Component by component, as for applying a scale; Dot and Cross are the geometric products.
  constexpr Vector2 operator*(Vector2 v) const { return {x * v.x, y * v.y}; }
  // Neither this nor division by a number guards against zero; with IEEE floats the result is
  // infinite or NaN.
  constexpr Vector2 operator/(Vector2 v) const { return {x / v.x, y / v.y}; }
  constexpr Vector2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vector2 operator/(float s) const { return {x / s, y / s}; }
  constexpr Vector2 operator-() const { return {-x, -y}; }
  // The compound forms are built on the binary ones, so a change to those carries over.
  constexpr Vector2& operator+=(Vector2 v) { return *this = *this + v; }
  constexpr Vector2& operator-=(Vector2 v) { return *this = *this - v; }
  constexpr Vector2& operator*=(float s) { return *this = *this * s; }
  constexpr Vector2& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vector2&) const = default;

  constexpr float Dot(Vector2 v) const { return x * v.x + y * v.y; }
  // The z of the three-dimensional cross product. It is positive when `v` lies counter-clockwise
  // of this vector: (1, 0) with (0, 1) gives 1. Swapping the two flips the sign.
  constexpr float Cross(Vector2 v) const { return x * v.y - y * v.x; }
  // Enough for comparing lengths, and it spares the square root.
  constexpr float LengthSquared() const { return Dot(*this); }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Zero stays zero.
  Vector2 Normalized() const;
  Vector2 Rotated(float degrees) const;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  constexpr Vector3() = default;
  constexpr Vector3(float x, float y, float z = 0) : x(x), y(y), z(z) {}
  // Deliberately usable as an implicit conversion: a Vector2 can be passed to Distance or
  // MoveTowards, with z taken as 0.
  constexpr Vector3(Vector2 v, float z = 0) : x(v.x), y(v.y), z(z) {}
  /// The same in all three, as scales often are.
  static constexpr Vector3 All(float value) { return {value, value, value}; }

  constexpr Vector2 XY() const { return {x, y}; }

  constexpr Vector3 operator+(Vector3 v) const { return {x + v.x, y + v.y, z + v.z}; }
  constexpr Vector3 operator-(Vector3 v) const { return {x - v.x, y - v.y, z - v.z}; }
  constexpr Vector3 operator*(Vector3 v) const { return {x * v.x, y * v.y, z * v.z}; }
  constexpr Vector3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vector3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr Vector3 operator-() const { return {-x, -y, -z}; }
  constexpr Vector3& operator+=(Vector3 v) { return *this = *this + v; }
  constexpr Vector3& operator-=(Vector3 v) { return *this = *this - v; }
  constexpr Vector3& operator*=(float s) { return *this = *this * s; }
  constexpr Vector3& operator/=(float s) { return *this = *this / s; }
  constexpr bool operator==(const Vector3&) const = default;

  constexpr float Dot(Vector3 v) const { return x * v.x + y * v.y + z * v.z; }
  constexpr float LengthSquared() const { return Dot(*this); }
  float Length() const { return std::sqrt(LengthSquared()); }
  /// Zero stays zero.
  Vector3 Normalized() const;
};

constexpr Vector2 operator*(float s, Vector2 v) { return v * s; }
constexpr Vector3 operator*(float s, Vector3 v) { return v * s; }
inline float Distance(Vector3 a, Vector3 b) { return (a - b).Length(); }
Vector3 MoveTowards(Vector3 current, Vector3 target, float maxStep);

/// A cell of a grid, or a size in pixels.
struct Vector2Int {
  int x = 0;
  int y = 0;

  constexpr Vector2Int operator+(Vector2Int v) const { return {x + v.x, y + v.y}; }
  constexpr Vector2Int operator-(Vector2Int v) const { return {x - v.x, y - v.y}; }
  // Orders by x, then by y, so (1, 9) comes before (2, 0). This also supplies equality and lets a
  // cell be the key of an ordered container.
  constexpr auto operator<=>(const Vector2Int&) const = default;
  constexpr Vector2 ToFloat() const { return {static_cast<float>(x), static_cast<float>(y)}; }
};

/// An upright rectangle, from its least corner.
struct Rect {
  float x = 0;
  float y = 0;
  // Nothing here keeps the sizes from being negative; IsEmpty counts such a rectangle as empty,
  // and Contains finds no point in it.
  float width = 0;
  float height = 0;

  static constexpr Rect FromMinMax(Vector2 min, Vector2 max) { return {min.x, min.y, max.x - min.x, max.y - min.y}; }
  // A center of (10, 10) with size (4, 2) gives the least corner (8, 9).
  static constexpr Rect FromCenter(Vector2 center, Vector2 size) {
    return FromMinMax(center - size / 2, center + size / 2);
  }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return Min() + Size() / 2; }
  constexpr bool IsEmpty() const { return width <= 0 || height <= 0; }
  constexpr bool operator==(const Rect&) const = default;

  /// The greater edges are outside.
  constexpr bool Contains(Vector2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
  // Rectangles that merely share an edge do not overlap, since their intersection has no width or
  // no height.
  bool Overlaps(const Rect& other) const { return !Intersection(other).IsEmpty(); }
  Rect Intersection(const Rect& other) const;
  Rect Union(const Rect& other) const;
};

/// A linear map of the plane followed by a shift.
struct Affine {
  // The axes are where (1, 0) and (0, 1) land, before the shift by `origin`. The defaults make the
  // map that changes nothing.
  Vector2 xAxis{1, 0};
  Vector2 yAxis{0, 1};
  Vector2 origin;

  /// Scales, then rotates, then moves.
  static Affine From(Vector2 position, float degrees, Vector2 scale);

  // For directions and sizes, which a shift must not affect; positions go through Apply.
  constexpr Vector2 ApplyToVector(Vector2 v) const {
    return {xAxis.x * v.x + yAxis.x * v.y, xAxis.y * v.x + yAxis.y * v.y};
  }
  constexpr Vector2 Apply(Vector2 p) const {
    return {xAxis.x * p.x + yAxis.x * p.y + origin.x, xAxis.y * p.x + yAxis.y * p.y + origin.y};
  }
  /// The bounds of the mapped rectangle.
  Rect Apply(const Rect& rect) const;
  /// `inner` first, then this.
  constexpr Affine operator*(const Affine& inner) const {
    // The inner axes are directions and its origin is a point, hence the two different calls.
    // Order matters: a doubling after a shift by (5, 0) has origin (10, 0), while the shift after
    // the doubling has (5, 0).
    return {ApplyToVector(inner.xAxis), ApplyToVector(inner.yAxis), Apply(inner.origin)};
  }
  constexpr bool operator==(const Affine&) const = default;

  // The factor by which areas grow: scales 2 and 3 give 6. It is negative when the map mirrors and
  // zero when the axes are parallel or one of them is zero.
  constexpr float Determinant() const { return xAxis.Cross(yAxis); }
  /// A map that flattens the plane has none; the answer then sends everything to zero.
  Affine Inverse() const;
};

std::string ToText(Vector2 v);
std::string ToText(Vector3 v);
std::string ToText(Vector2Int v);
std::string ToText(const Rect& rect);
