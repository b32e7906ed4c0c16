#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "base/color.h"
#include "base/enum.h"
#include "base/geometry.h"

class FieldContext;
class Fields;
class Font;

/// Content gives the font's name.
void ReadField(Font*& value, std::string_view text, FieldContext& context);
std::string WriteField(Font* const& value, FieldContext& context);

NAMED_ENUM(TextAlign, Left, Center, Right);
NAMED_ENUM(TextVerticalAlign, Top, Middle, Bottom);

/// How a text looks. Lengths are in canvas units at `Size`, and shrink along with the text.
struct TextStyle {
  /// None is the default font.
  Font* Typeface = nullptr;
  float Size = 40;
  /// A text that does not fit its rectangle shrinks, down to this fraction of its size.
  float MinScale = 0.5f;
  bool Wrap = true;
  TextAlign Align = TextAlign::Center;
  TextVerticalAlign VerticalAlign = TextVerticalAlign::Middle;
  /// From one baseline to the next, as a multiple of the size.
  float LineSpacing = 1.2f;
  float LetterSpacing = 0;
  float Outline = 0;
  Color OutlineColor{0, 0, 0, 1};
  Vector2 Shadow;
  Color ShadowColor{0, 0, 0, 0.35f};

  bool operator==(const TextStyle&) const = default;
};

/// What a text, or a style that uses another, says differently.
struct TextStyleChanges {
  Font* Typeface = nullptr;
  std::optional<float> Size, MinScale, LineSpacing, LetterSpacing, Outline;
  std::optional<bool> Wrap;
  std::optional<TextAlign> Align;
  std::optional<TextVerticalAlign> VerticalAlign;
  std::optional<Color> OutlineColor, ShadowColor;
  std::optional<Vector2> Shadow;

  void Describe(Fields& f);
  TextStyle AppliedTo(const TextStyle& base) const;
};

/// An entry of content/art/text_styles.xml.
struct NamedTextStyle {
  std::string Name;
  TextStyle Look;
  Color Ink;
};

/// Content gives the style's name.
void ReadField(const NamedTextStyle*& value, std::string_view text, FieldContext& context);
std::string WriteField(const NamedTextStyle* const& value, FieldContext& context);

/// The styles and added fonts of content/art/text_styles.xml. They live as long as the game.
class TextStyles {
 public:
  static const NamedTextStyle& Default();
  /// Throws if there is none of that name.
  static const NamedTextStyle& Get(std::string_view name);
  static Font* FindFont(std::string_view name);
};
