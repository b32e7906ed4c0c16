#pragma once

#include <vector>

#include "base/geometry.h"

/// Cuts a simple polygon into triangles by clipping its ears, for painting outlines as meshes.
class Triangulator {
 public:
  explicit Triangulator(std::vector<Vector2> points) : m_points(std::move(points)) {}

  /// Indices into the points, three per triangle. A degenerate outline gives what could be cut before it stuck.
  std::vector<int> Triangulate() const;

 private:
  float Area() const;
  bool Snip(int u, int v, int w, int n, const std::vector<int>& indices) const;
  static bool InsideTriangle(Vector2 a, Vector2 b, Vector2 c, Vector2 p);

  std::vector<Vector2> m_points;
};
