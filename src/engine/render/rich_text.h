#pragma once

#include <optional>
#include <span>
#include <string_view>
#include <vector>

#include "base/color.h"
#include "engine/render/font.h"
#include "engine/render/sprite.h"

/// One character or inline picture of a text, with what the tags around it say.
struct TextCharacter {
  static constexpr char32_t SpriteCode = 0xFFFC;

  char32_t Code = 0;
  /// None for pictures and line breaks.
  const Font::Glyph* Glyph = nullptr;
  Sprite Picture;
  std::optional<Color> Ink;
  /// Its size, as a multiple of the text's.
  float Scale = 1;
  bool IsBold = false;
};

/// What is needed to read a text.
struct RichTextSource {
  std::string_view Markup;
  /// Without tags, everything shows as it is written.
  bool HasTags = true;
  Font* Typeface = nullptr;
  float Size = 1;
  /// What `<sprite=N>` counts through.
  std::span<const Sprite> Sprites;
};

/// Replaces `characters`. Anything between angle brackets that is no known tag is shown, and an unknown sprite is not.
void ParseRichText(const RichTextSource& source, std::vector<TextCharacter>& characters);
