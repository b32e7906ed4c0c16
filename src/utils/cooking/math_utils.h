#pragma once

#include "base/geometry.h"
#include "base/math.h"

/// Bezier curves.
namespace MathUtils {

/// Quadratic, for numbers and vectors; `t` is clamped to [0, 1].
template <class T>
constexpr T BezierInterpolation(T p1, T p2, T p3, float t) {
  t = Math::Clamp01(t);
  const float u = 1 - t;
  return p1 * (u * u) + p2 * (2 * t * u) + p3 * (t * t);
}

constexpr float BezierInterpolationComp(float p1, float p2, float p3, float t) {
  return BezierInterpolation(p1, p2, p3, t);
}

/// Cubic, and not clamped: an ease that overshoots carries past the end.
constexpr Vector2 BezierInterpolation(Vector2 p1, Vector2 p2, Vector2 p3, Vector2 p4, float coef) {
  const float rest = 1 - coef;
  return p1 * (rest * rest * rest) + p2 * (3 * coef * rest * rest) + p3 * (3 * coef * coef * rest) +
         p4 * (coef * coef * coef);
}

}  // namespace MathUtils
