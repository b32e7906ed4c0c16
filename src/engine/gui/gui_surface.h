#pragma once

#include <imgui.h>

#include <set>
#include <string_view>
#include <vector>

#include "engine/input/hit_test.h"
#include "engine/input/pointer.h"
#include "engine/render/graphic.h"
#include "engine/render/painter.h"

/// Joins Dear ImGui to the engine: an overlay graphic that draws its triangles and catches the pointer on its controls.
class GuiSurface final : public Graphic, public IRaycastFilter, public IPressHandler, public IWheelHandler {
 public:
  /// The size at which the font is rasterised; other sizes scale it.
  static constexpr float FontSize = 39;

  GuiSurface();
  ~GuiSurface() override;

  /// On a canvas of its own that outlives scenes.
  static Ref<GuiSurface> Create();

  void BeginPass();
  /// Keeps the pointer from the game within that rectangle, counted from the top left, until the next pass.
  void Claim(const Rect& area) { _claimed.push_back(area); }
  void EndPass();
  /// Characters of the text that the built-in font lacks are added to it for the passes that follow.
  void WantGlyphs(std::string_view text);

  void Draw(Painter& painter) override;
  bool IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>&) override;
  void OnPointerDown(const PointerEvent&) override { _pressed = true; }
  void OnPointerUp(const PointerEvent&) override { _pressed = false; }
  bool OnWheel(float notches) override;

 private:
  void AddTriangles(const ImDrawList& list, const ImDrawCmd& command);

  ImGuiContext* _context;
  Sprite _font;
  std::set<char32_t> _extraGlyphs;
  ImVector<ImWchar> _extraRanges;
  bool _glyphsWanted = false;
  std::vector<Rect> _claimed;
  std::vector<MeshVertex> _vertices;
  std::vector<int> _triangles;
  bool _pressed = false;
};
