#pragma once

#include <vector>

#include "base/color.h"
#include "base/geometry.h"
#include "engine/scene/component.h"

/// Where an editor draws its guides; the running game has none, so there this component draws nothing.
class GizmoPainter {
 public:
  virtual ~GizmoPainter() = default;
  virtual void SolidCube(const Vector3& center, const Vector3& size, const Color& color) = 0;
  virtual void WireCube(const Vector3& center, const Vector3& size, const Color& color) = 0;
  virtual void SolidMesh(const std::vector<Vector3>& vertices, const Color& color) = 0;
  virtual void Line(const Vector3& from, const Vector3& to, const Color& color) = 0;
};

/// Shows, in an editor, the boxes and outlines that a tap selects by.
class Visualize_Tap_Selection_Editor final : public Component {
 public:
  struct Box {
    Vector3 Center, Size;
    void Describe(Fields& f);
  };
  struct Mesh {
    std::vector<Vector3> Vertices;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  /// Each box solid then wired; each mesh solid, then its outline closed back to the first vertex.
  void DrawGizmos(GizmoPainter& painter) const;

  std::vector<Box> RenderBounds;
  std::vector<Mesh> RendererMeshes;

 private:
  static constexpr Color ColliderColor{0, 1, 0, 0.25f};
  static constexpr Color WireColor{0, 1, 0, 1};
};
