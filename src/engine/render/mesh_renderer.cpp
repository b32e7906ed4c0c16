/*
 * Keeps a coloured triangle mesh, hands it to the painter and measures its bounds.
 */
#include "engine/render/mesh_renderer.h"

#include <algorithm>

#include "base/exception.h"

REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::SetMesh(std::vector<MeshVertex> vertices, std::vector<int> triangles) {
  const auto isOutside = [&](int index) { return index < 0 || index >= std::ssize(vertices); };
  // Checked before anything is replaced, so a throw leaves the old mesh whole. The painter looks
  // vertices up by these indices without a check.
  if (std::ranges::any_of(triangles, isOutside))
    throw ArgumentOutOfRangeException("A triangle names no vertex of the mesh");
  _vertices = std::move(vertices);
  _triangles = std::move(triangles);
}

void MeshRenderer::Draw(Painter& painter) { painter.DrawMesh(_vertices, _triangles); }

Rect MeshRenderer::LocalBounds() {
  if (_vertices.empty()) return {};
  Vector2 min = _vertices.front().Position, max = min;
  // Vertices that no triangle uses widen the bounds too.
  for (const MeshVertex& vertex : _vertices) {
    min = {std::min(min.x, vertex.Position.x), std::min(min.y, vertex.Position.y)};
    max = {std::max(max.x, vertex.Position.x), std::max(max.y, vertex.Position.y)};
  }
  return Rect::FromMinMax(min, max);
}
