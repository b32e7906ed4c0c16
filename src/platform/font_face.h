#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "base/geometry.h"
#include "platform/bitmap.h"

/// A rasterised glyph, and where its top left corner lies from the pen on the baseline (y up).
struct GlyphImage {
  Bitmap Pixels;
  int Left = 0;
  int Top = 0;
};

/// One installed font file. Lengths are fractions of the font size.
class FontFace {
 public:
  /// Looks for a file of that name in the system's font folders; none if it is not there.
  static std::unique_ptr<FontFace> Open(std::string_view fileName);
  /// From a font file's bytes, such as one that came in a bundle; none if they are not a font.
  static std::unique_ptr<FontFace> Read(std::string bytes);
  ~FontFace();

  bool Has(char32_t character) const;
  float Advance(char32_t character) const;
  /// The top left corner of its ink, from the pen on the baseline.
  Vector2 Bearing(char32_t character) const;
  /// What the pair adds to the first one's advance.
  float Kerning(char32_t first, char32_t second) const;
  /// In white, grown by `outline` pixels on every side. It has a transparent margin, or is empty for a space.
  GlyphImage Render(char32_t character, int size, int outline);

  /// For a font of coloured pictures: one emoji, which may be several characters, at the size the font stores.
  /// Empty unless the font has it as a single picture.
  Bitmap RenderEmoji(const std::string& emoji) const;

 private:
  struct Handles;
  explicit FontFace(std::unique_ptr<Handles> handles);

  std::unique_ptr<Handles> _handles;
};
