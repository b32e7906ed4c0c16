#include "debug/gui/visualize_tap_selection_editor.h"

#include "base/fields.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Visualize_Tap_Selection_Editor);

void Visualize_Tap_Selection_Editor::Box::Describe(Fields& f) {
  f("Center", Center);
  f("Size", Size);
}

void Visualize_Tap_Selection_Editor::Mesh::Describe(Fields& f) { f("Vertices", Vertices); }

void Visualize_Tap_Selection_Editor::Describe(Fields& f) {
  f("RenderBounds", RenderBounds);
  f("RendererMeshes", RendererMeshes);
}

void Visualize_Tap_Selection_Editor::DrawGizmos(GizmoPainter& painter) const {
  for (const Box& box : RenderBounds) {
    painter.SolidCube(box.Center, box.Size, ColliderColor);
    painter.WireCube(box.Center, box.Size, WireColor);
  }
  for (const Mesh& mesh : RendererMeshes) {
    painter.SolidMesh(mesh.Vertices, ColliderColor);
    // A mesh without vertices has no outline to close.
    if (mesh.Vertices.empty()) continue;
    for (size_t i = 0; i + 1 < mesh.Vertices.size(); ++i)
      painter.Line(mesh.Vertices[i], mesh.Vertices[i + 1], WireColor);
    painter.Line(mesh.Vertices.back(), mesh.Vertices.front(), WireColor);
  }
}
