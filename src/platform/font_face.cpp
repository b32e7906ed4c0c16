#include "platform/font_face.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <initializer_list>

#include "base/strings.h"
#include "platform/font_files.h"
#include "platform/sdl_surface.h"

namespace {

/// SDL measures in whole pixels, so it is asked about a very large font.
constexpr int MeasuringSize = 2048;
constexpr SDL_Color White{255, 255, 255, 255};

int WidthOf(TTF_Font* font, std::initializer_list<char32_t> characters) {
  // Between characters that no font has, so none kerns them: the width would otherwise count overhanging ink.
  const std::string fence = "\U0010FFF0";
  std::string text = fence;
  for (const char32_t character : characters) Strings::AppendCodePoint(text, character);
  int width = 0;
  TTF_SizeUTF8(font, (text + fence).c_str(), &width, nullptr);
  return width;
}

}  // namespace

struct FontFace::Handles {
  /// From the bytes of the file when they are given, else from the file at `path`. SDL reads glyphs from the bytes as
  /// it goes, so they are kept for as long as the fonts.
  Handles(const std::string& path, std::string bytes) : Bytes(std::move(bytes)) {
    TTF_Init();
    const auto open = [&](int size) {
      if (Bytes.empty()) return TTF_OpenFont(path.c_str(), size);
      return TTF_OpenFontRW(SDL_RWFromConstMem(Bytes.data(), static_cast<int>(Bytes.size())), 1, size);
    };
    Measuring = open(MeasuringSize);
    Drawing = open(DrawingSize);
    // Hinting would bend glyphs to a pixel grid that they are never shown on.
    for (TTF_Font* font : {Measuring, Drawing}) {
      if (font) TTF_SetFontHinting(font, TTF_HINTING_NONE);
    }
  }
  ~Handles() {
    TTF_CloseFont(Measuring);
    TTF_CloseFont(Drawing);
    TTF_Quit();
  }

  std::string Bytes;
  TTF_Font* Measuring = nullptr;
  TTF_Font* Drawing = nullptr;
  int DrawingSize = 64;
};

std::unique_ptr<FontFace> FontFace::Open(std::string_view fileName) {
  const std::string path = FindFontFile(fileName);
  if (path.empty()) return nullptr;
  auto handles = std::make_unique<Handles>(path, std::string());
  if (!handles->Measuring || !handles->Drawing) return nullptr;
  return std::unique_ptr<FontFace>(new FontFace(std::move(handles)));
}

std::unique_ptr<FontFace> FontFace::Read(std::string bytes) {
  if (bytes.empty()) return nullptr;
  auto handles = std::make_unique<Handles>(std::string(), std::move(bytes));
  if (!handles->Measuring || !handles->Drawing) return nullptr;
  return std::unique_ptr<FontFace>(new FontFace(std::move(handles)));
}

FontFace::FontFace(std::unique_ptr<Handles> handles) : _handles(std::move(handles)) {}
FontFace::~FontFace() = default;

bool FontFace::Has(char32_t character) const { return TTF_GlyphIsProvided32(_handles->Measuring, character) != 0; }

float FontFace::Advance(char32_t character) const {
  int advance = 0;
  TTF_GlyphMetrics32(_handles->Measuring, character, nullptr, nullptr, nullptr, nullptr, &advance);
  return static_cast<float>(advance) / MeasuringSize;
}

Vector2 FontFace::Bearing(char32_t character) const {
  Vector2Int corner;
  TTF_GlyphMetrics32(_handles->Measuring, character, &corner.x, nullptr, nullptr, &corner.y, nullptr);
  return corner.ToFloat() / MeasuringSize;
}

float FontFace::Kerning(char32_t first, char32_t second) const {
  // SDL's own kerning query reads only the old kind of table; measuring goes through the shaper.
  TTF_Font* font = _handles->Measuring;
  const int kerned = WidthOf(font, {first, second});
  const int plain = WidthOf(font, {first}) + WidthOf(font, {second}) - WidthOf(font, {});
  return static_cast<float>(kerned - plain) / MeasuringSize;
}

GlyphImage FontFace::Render(char32_t character, int size, int outline) {
  TTF_Font* font = _handles->Drawing;
  if (size != _handles->DrawingSize) TTF_SetFontSize(font, _handles->DrawingSize = size);

  const auto draw = [&](int stroke) {
    if (TTF_GetFontOutline(font) != stroke) TTF_SetFontOutline(font, stroke);
    const Bitmap line = TakeSurface(TTF_RenderGlyph32_Blended(font, character, White), SurfaceAlpha::Straight);
    return line.Cropped(line.InkBounds());
  };
  const Bitmap fill = draw(0);
  if (fill.IsEmpty()) return {};
  int left = 0, top = 0;
  TTF_GlyphMetrics32(font, character, &left, nullptr, nullptr, &top, nullptr);

  const int margin = outline + 2;
  GlyphImage image{Bitmap(fill.Width() + 2 * margin, fill.Height() + 2 * margin), left - margin, top + margin};
  image.Pixels.Blend(fill, margin, margin);
  // The stroke is a band along the contour, so the fill closes its middle.
  if (outline > 0) image.Pixels.Blend(draw(outline), margin - outline, margin - outline);
  return image;
}

Bitmap FontFace::RenderEmoji(const std::string& emoji) const {
  std::string_view rest = emoji;
  if (rest.empty() || !Has(Strings::PopCodePoint(rest))) return {};
  // Colour glyphs come premultiplied, and SDL passes them on as they are.
  Bitmap picture =
      TakeSurface(TTF_RenderUTF8_Blended(_handles->Measuring, emoji.c_str(), White), SurfaceAlpha::Premultiplied);
  const bool isSeveral = picture.Width() > picture.Height() * 3 / 2;
  return isSeveral || picture.InkBounds().IsEmpty() ? Bitmap() : picture;
}
