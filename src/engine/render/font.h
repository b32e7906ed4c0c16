#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/geometry.h"
#include "engine/render/text_style.h"
#include "platform/font_face.h"

class RasterCache;
struct Raster;

/// A named typeface with its fallbacks. Fonts live as long as the game. Lengths are fractions of the font size.
class Font {
 public:
  struct Glyph {
    /// The font that has it: this one or a fallback.
    Font* Owner = nullptr;
    char32_t Character = 0;
    float Advance = 0;
    /// How far `SetBearing` has moved it.
    Vector2 Shift;
  };

  Font(std::string name, std::string fileName);

  static Font& Default();
  /// A built-in font, one of content/art/text_styles.xml or one added since, or none.
  static Font* Find(std::string_view name);
  /// Adds a font while the game runs, from a content file such as one of a bundle. A name that is known already
  /// keeps its font. Throws when the file cannot be read or is not a font.
  static Font& Add(std::string name, std::string_view file);
  /// Changes whenever any font does, so that layouts know they are out of date.
  static uint32_t Revision();
  /// Empty if the colour font has no single picture for it.
  static Bitmap RenderEmoji(const std::string& emoji);

  const std::string& Name() const { return _name; }
  bool IsInstalled() { return Face() != nullptr; }
  /// Whether its own file has the character.
  bool Has(char32_t character);
  /// Tried in order for what it lacks; after them comes a font with most scripts in it.
  const std::vector<Font*>& Fallbacks() const { return _fallbacks; }
  void SetFallbacks(std::vector<Font*> fallbacks);
  /// Puts the top left corner of a character's ink there, measured from the pen. One that it lacks is skipped.
  void SetBearing(char32_t character, Vector2 bearing);

  /// None if no font has the character.
  const Glyph* FindGlyph(char32_t character);
  /// A question mark if no font has the character.
  const Glyph& GlyphOf(char32_t character);
  static float Kerning(const Glyph& first, const Glyph& second);
  static GlyphImage Render(const Glyph& glyph, int size, int outline);
  static const Raster& RasterOf(const Glyph& glyph, int size, int outline, RasterCache& cache);

 private:
  FontFace* Face();
  Glyph* FindOwnGlyph(char32_t character);

  std::string _name;
  std::string _fileName;
  uint64_t _source;
  FontFace* _face = nullptr;
  std::vector<Font*> _fallbacks;
  std::unordered_map<char32_t, Glyph> _glyphs;
  std::map<std::pair<char32_t, char32_t>, float> _kerning;
};
