#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/painter.h"

/// Shows triangles with a colour at each corner.
class MeshRenderer final : public Drawable {
 public:
  void Draw(Painter& painter) override;
  Rect LocalBounds() override;

  /// Three indices make a triangle. Throws if one names no vertex.
  void SetMesh(std::vector<MeshVertex> vertices, std::vector<int> triangles);
  void Clear() { SetMesh({}, {}); }
  const std::vector<MeshVertex>& Vertices() const { return _vertices; }
  const std::vector<int>& Triangles() const { return _triangles; }

 private:
  std::vector<MeshVertex> _vertices;
  std::vector<int> _triangles;
};
