#include "engine/gui/gui_surface.h"

#include <imgui.h>

#include <algorithm>
#include <array>
#include <climits>
#include <utility>

#include "base/frame_time.h"
#include "base/math.h"
#include "base/strings.h"
#include "engine/input/input.h"
#include "engine/render/canvas.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/axis.h"
#include "platform/bitmap.h"
#include "platform/font_files.h"

namespace {

Vector2 FlipY(Vector2 point) { return {point.x, Screen::Size().y - point.y}; }

/// The file whose glyphs stand in for the characters that the built-in font lacks, such as Chinese ones.
constexpr const char* FallbackFontFile = "wqy-microhei.ttc";

Sprite BakeFont(ImFontAtlas& fonts, const std::set<char32_t>& extra, ImVector<ImWchar>& extraRanges) {
  fonts.Clear();
  ImFontConfig config;
  config.SizePixels = GuiSurface::FontSize;
  config.OversampleH = config.OversampleV = 1;
  fonts.AddFontDefault(&config);
  const std::string fallback = extra.empty() ? std::string() : FindFontFile(FallbackFontFile);
  if (!fallback.empty()) {
    ImFontGlyphRangesBuilder builder;
    for (const char32_t character : extra) builder.AddChar(static_cast<ImWchar>(character));
    extraRanges.clear();
    builder.BuildRanges(&extraRanges);
    ImFontConfig merged = config;
    merged.MergeMode = true;
    // The atlas reads the ranges when it is built, so they live as long as it.
    fonts.AddFontFromFileTTF(fallback.c_str(), GuiSurface::FontSize, &merged, extraRanges.Data);
  }
  // Baked lines and cursors would not survive the sprite atlas's resampling.
  fonts.Flags |= ImFontAtlasFlags_NoBakedLines | ImFontAtlasFlags_NoMouseCursors;
  unsigned char* coverage = nullptr;
  int width = 0, height = 0;
  fonts.GetTexDataAsAlpha8(&coverage, &width, &height);
  Bitmap bitmap(width, height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x, ++coverage) bitmap.At(x, y) = {*coverage, *coverage, *coverage, *coverage};
  }
  return Sprite::FromBitmap(std::move(bitmap));
}

/// A triangle, which gains at most one corner for each side of the rectangle that cuts it.
struct Polygon {
  /// Keeps the part where `side * (coordinate - limit)` is not negative.
  void Cut(Axis axis, float limit, float side) {
    Polygon kept;
    for (int i = 0; i < Count; ++i) {
      const MeshVertex& a = Corners[i];
      const MeshVertex& b = Corners[(i + 1) % Count];
      const float aInside = side * (Along(axis, a.Position) - limit);
      const float bInside = side * (Along(axis, b.Position) - limit);
      if (aInside >= 0) kept.Add(a);
      if (aInside * bInside >= 0) continue;
      const float t = aInside / (aInside - bInside);
      kept.Add({Math::Lerp(a.Position, b.Position, t), Math::Lerp(a.Tint, b.Tint, t), Math::Lerp(a.Uv, b.Uv, t)});
    }
    *this = kept;
  }
  void Add(const MeshVertex& corner) {
    if (Count < std::ssize(Corners)) Corners[Count++] = corner;
  }

  std::array<MeshVertex, 7> Corners;
  int Count = 0;
};

}  // namespace

GuiSurface::GuiSurface() : _context(ImGui::CreateContext()) {
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.ConfigWindowsMoveFromTitleBarOnly = true;
  _font = BakeFont(*io.Fonts, _extraGlyphs, _extraRanges);
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowPadding = {0, 0};
  style.ItemSpacing = {4, 4};
  style.WindowBorderSize = 0;
  style.ScrollbarSize = 40;
  style.Colors[ImGuiCol_Button] = {0.16f, 0.2f, 0.28f, 0.9f};
}

GuiSurface::~GuiSurface() { ImGui::DestroyContext(_context); }

Ref<GuiSurface> GuiSurface::Create() {
  const Ref<SceneObject> root = SceneObject::Create("[Gui]");
  root->KeepAcrossScenes();
  const Ref<Canvas> canvas = root->AddComponent<Canvas>();
  canvas->SetSortingLayer(EnumValues<SortingLayer>().back());
  canvas->SetSortingOrder(INT_MAX);
  return root->AddComponent<GuiSurface>();
}

void GuiSurface::BeginPass() {
  ImGui::SetCurrentContext(_context);
  ImGuiIO& io = ImGui::GetIO();
  const Vector2 pointer = FlipY(Input::PointerPosition());
  io.DisplaySize = {Screen::Size().x, Screen::Size().y};
  io.DeltaTime = std::max(FrameTime::UnscaledDelta(), 0.001f);
  io.MousePos = {pointer.x, pointer.y};
  io.MouseDown[0] = _pressed;
  _claimed.clear();
  // Between frames, since the atlas may not change while one is being declared.
  if (std::exchange(_glyphsWanted, false)) _font = BakeFont(*io.Fonts, _extraGlyphs, _extraRanges);
  ImGui::NewFrame();
}

void GuiSurface::WantGlyphs(std::string_view text) {
  // Only characters past the built-in font's Latin ones are looked up, and text is nearly always plain.
  if (std::ranges::all_of(text, [](char c) { return static_cast<unsigned char>(c) < 0x80; })) return;
  while (!text.empty()) {
    const char32_t character = Strings::PopCodePoint(text);
    if (character > 0xFF && character <= 0xFFFF && _extraGlyphs.insert(character).second) _glyphsWanted = true;
  }
}

void GuiSurface::EndPass() {
  ImGui::Render();
  _vertices.clear();
  _triangles.clear();
  const ImDrawData& data = *ImGui::GetDrawData();
  for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
    for (const ImDrawCmd& command : list->CmdBuffer) AddTriangles(*list, command);
  }
}

// The painter has no scissors, so the triangles are cut here.
void GuiSurface::AddTriangles(const ImDrawList& list, const ImDrawCmd& command) {
  const ImVec4& clip = command.ClipRect;
  for (unsigned first = 0; first < command.ElemCount; first += 3) {
    Polygon polygon;
    for (unsigned corner = 0; corner < 3; ++corner) {
      const ImDrawVert& from = list.VtxBuffer[command.VtxOffset + list.IdxBuffer[command.IdxOffset + first + corner]];
      const ImVec4 tint = ImGui::ColorConvertU32ToFloat4(from.col);
      polygon.Add({{from.pos.x, from.pos.y}, {tint.x, tint.y, tint.z, tint.w}, {from.uv.x, 1 - from.uv.y}});
    }
    polygon.Cut(Axis::Horizontal, clip.x, 1);
    polygon.Cut(Axis::Vertical, clip.y, 1);
    polygon.Cut(Axis::Horizontal, clip.z, -1);
    polygon.Cut(Axis::Vertical, clip.w, -1);
    const int base = static_cast<int>(_vertices.size());
    for (int i = 0; i < polygon.Count; ++i) {
      _vertices.push_back(polygon.Corners[i]);
      _vertices.back().Position = FlipY(_vertices.back().Position);
      if (i >= 2) _triangles.insert(_triangles.end(), {base, base + i - 1, base + i});
    }
  }
}

void GuiSurface::Draw(Painter& painter) {
  painter.SetMatrix({});
  // Asks for the font at its own resolution whatever the window's, which keeps its one white texel white.
  painter.DrawMesh(_vertices, _triangles, _font, _font.Size() / painter.PixelScale());
}

bool GuiSurface::IsRaycastLocationValid(Vector2 screenPoint, const Ref<Camera>&) {
  return std::ranges::any_of(_claimed, [&](const Rect& area) { return area.Contains(FlipY(screenPoint)); });
}

bool GuiSurface::OnWheel(float notches) {
  ImGui::GetIO().MouseWheel += notches;
  return true;
}
