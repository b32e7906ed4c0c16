/*
 * Turns an outline into triangle indices by cutting off one corner at a time. Triangulate puts the
 * points in counter-clockwise order by the sign of Area, walks round them, and asks Snip whether
 * three neighbours form a corner that can go. Each cut shortens the ring by one point until two
 * are left.
 */
#include "cooking/kitchen/taps/triangulator.h"

#include <algorithm>
#include <limits>

namespace {

// Positive when b lies counter-clockwise of a, zero when they are parallel.
float Cross(Vector2 a, Vector2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace

std::vector<int> Triangulator::Triangulate() const {
  std::vector<int> result;
  const int n = static_cast<int>(m_points.size());
  if (n < 3) return result;

  // Walk the outline counter-clockwise, whichever way it was given.
  std::vector<int> indices(n);
  for (int i = 0; i < n; ++i) indices[i] = Area() > 0 ? i : n - 1 - i;

  int nv = n;
  int guard = 2 * nv;
  for (int v = nv - 1; nv > 2;) {
    // No ear within a whole lap: the outline is degenerate, so keep what was cut.
    if (guard-- <= 0) return result;
    int u = v;
    if (nv <= u) u = 0;
    v = u + 1;
    if (nv <= v) v = 0;
    int w = v + 1;
    if (nv <= w) w = 0;
    if (Snip(u, v, w, nv, indices)) {
      result.push_back(indices[u]);
      result.push_back(indices[v]);
      result.push_back(indices[w]);
      // The erased point's successor slides into slot v, so the walk goes on from there.
      indices.erase(indices.begin() + v);
      --nv;
      // Each cut allows two fresh laps of the shorter ring.
      guard = 2 * nv;
    }
  }
  // Reversing turns the triangles clockwise: 0, 3, 2, 2, 1, 0 becomes 0, 1, 2, 2, 3, 0.
  std::ranges::reverse(result);
  return result;
}

// Signed: positive for a counter-clockwise outline, negative for a clockwise one.
float Triangulator::Area() const {
  const int n = static_cast<int>(m_points.size());
  float area = 0;
  for (int p = n - 1, q = 0; q < n; p = q++) area += m_points[p].x * m_points[q].y - m_points[q].x * m_points[p].y;
  return area * 0.5f;
}

bool Triangulator::Snip(int u, int v, int w, int n, const std::vector<int>& indices) const {
  const Vector2 a = m_points[indices[u]];
  const Vector2 b = m_points[indices[v]];
  const Vector2 c = m_points[indices[w]];
  // Rejects corners that bend inwards or lie on a straight line.
  if (Cross(b - a, c - a) < std::numeric_limits<float>::denorm_min()) return false;
  for (int p = 0; p < n; ++p) {
    if (p == u || p == v || p == w) continue;
    if (InsideTriangle(a, b, c, m_points[indices[p]])) return false;
  }
  return true;
}

bool Triangulator::InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p) {
  // Points on an edge count as inside and block the cut.
  return Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0 && Cross(b - a, p - a) >= 0;
}
