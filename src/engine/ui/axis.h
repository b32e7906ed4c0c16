#pragma once

#include "base/enum.h"
#include "base/geometry.h"

NAMED_ENUM(Axis, Horizontal, Vertical);

inline constexpr Axis BothAxes[] = {Axis::Horizontal, Axis::Vertical};

constexpr Axis Across(Axis axis) { return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal; }
/// The x or the y of a vector, for code that serves both directions.
constexpr float& Along(Axis axis, Vector2& v) { return axis == Axis::Horizontal ? v.x : v.y; }
constexpr float Along(Axis axis, const Vector2& v) { return axis == Axis::Horizontal ? v.x : v.y; }
constexpr Vector2 With(Axis axis, Vector2 v, float value) {
  Along(axis, v) = value;
  return v;
}
