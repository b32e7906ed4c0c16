/*
 * Lays out a text and draws it in up to three coats: shadow, outline and letters. Measures and
 * counts go through `Content`, which hands the current text and style to the layout, or through
 * `Layout`, which also places the characters in the local bounds; nothing else has to keep the
 * layout up to date. `Draw` makes a `Brush` for a single pass, which shrinks the style's sizes by
 * the layout's scale and chooses the raster for each glyph.
 */
#include "engine/render/text.h"

#include <algorithm>
#include <cmath>

#include "base/math.h"
#include "base/strings.h"
#include "engine/content/shorthand.h"
#include "engine/render/painter.h"
#include "engine/render/raster_cache.h"
#include "engine/render/text_layout.h"
#include "engine/scene/transform.h"

REGISTER_COMPONENT(Text);

namespace {

const ObjectShorthand TextShorthand{"text", {"Text.Text"}};
const ObjectShorthand StyleShorthand{"style", {"Text.Style"}};

/// The size to rasterise a glyph at that shows `pixels` large. There are three to an octave, so that text which grows
/// needs few; small text gets spare detail instead of being snapped to whole pixels.
int RasterSizeFor(float pixels) {
  // A glyph shown at 20 pixels wants 30 and gets 32, the next third of an octave; one at 100 wants
  // 100 and gets 102. Rounding up means that rasters are shrunk and hardly ever enlarged below the
  // upper limit.
  const float wanted = std::clamp(pixels * (pixels < 64 ? 1.5f : 1), 8.f, 512.f);
  return Math::RoundToInt(std::exp2(std::ceil(3 * std::log2(wanted)) / 3));
}

/// Draws the characters of a laid-out text, one coat at a time.
class Brush {
 public:
  Brush(Painter& painter, const TextLayout& layout, float size, size_t count)
      : _painter(painter), _layout(layout), _size(size * layout.Scale()), _count(count) {}

  /// The glyphs in one colour, thickened by `outline` and moved by `offset` (both before shrinking).
  void Coat(const Color& color, float outline, Vector2 offset) {
    for (size_t i = 0; i < _count; ++i) DrawGlyph(i, color, outline * _layout.Scale(), offset * _layout.Scale());
  }

  void Fill(const Color& color) {
    for (size_t i = 0; i < _count; ++i) {
      const TextCharacter& character = _layout.Characters()[i];
      // A character with its own ink keeps that colour but still fades with the whole text.
      DrawGlyph(i, character.Ink ? character.Ink->WithAlpha(character.Ink->a * color.a) : color, 0, {});
      // Pictures are drawn here alone, so they get no shadow or outline, and they take only the
      // alpha of the text's colour.
      if (character.Picture) DrawPicture(i, Color().WithAlpha(color.a));
    }
  }

 private:
  void DrawGlyph(size_t index, const Color& color, float outline, Vector2 offset) {
    const TextCharacter& character = _layout.Characters()[index];
    if (!character.Glyph || character.Code == ' ') return;
    const float size = _size * character.Scale;
    // Neighbouring characters mostly share a size, so the raster size is worked out again only
    // when it changes. This counts on the painter's scale staying the same while the brush is in
    // use.
    if (size != _rasterSizeIsFor) _rasterSize = RasterSizeFor((_rasterSizeIsFor = size) * _painter.PixelScale());
    // The length of one raster pixel in the text's units. A size of 24 with a raster of 40 gives
    // 0.6, so an outline of 1.2 becomes a stroke of 2 pixels. A thin outline gets at least 1 and
    // doesn't vanish.
    const float perPixel = size / _rasterSize;
    const float bold = character.IsBold ? size * TextLayout::BoldGrowth : 0;
    const int stroke =
        outline + bold > 0 ? std::clamp(Math::RoundToInt((outline + bold) / perPixel), 1, _rasterSize) : 0;

    const Raster& raster = Font::RasterOf(*character.Glyph, _rasterSize, stroke, _painter.Rasters());
    const PixelRect& box = raster.Placement;
    // Bold letters are thickened on both sides, so they move right by that much and their left
    // edge stays in place.
    const Vector2 pen = _layout.Pens()[index] + offset + character.Glyph->Shift * size + Vector2(bold, 0);
    _painter.DrawRaster(raster,
                        {pen.x + box.x * perPixel, pen.y + (box.y - box.height) * perPixel, box.width * perPixel,
                         box.height * perPixel},
                        color);
  }

  void DrawPicture(size_t index, const Color& color) {
    const TextCharacter& character = _layout.Characters()[index];
    const float size = _size * character.Scale;
    // All pictures get the same height in relation to the letters, and their width follows from
    // their proportions.
    const Vector2 extent = character.Picture.Size() * (size * TextLayout::PictureHeight / character.Picture.Size().y);
    const Vector2 centre = _layout.Pens()[index] + Vector2(extent.x / 2, size * TextLayout::Midline);
    _painter.DrawSprite(character.Picture, Rect::FromCenter(centre, extent), color);
  }

  Painter& _painter;
  const TextLayout& _layout;
  float _size;
  size_t _count;
  float _rasterSizeIsFor = 0;
  int _rasterSize = 1;
};

}  // namespace

// Texts lie on buttons and panels that catch the pointer themselves.
Text::Text() : Graphic(false) {}
// Defined here, where `TextLayout` is a complete type, as the `unique_ptr` needs that to delete
// it.
Text::~Text() = default;

void Text::Describe(Fields& f) {
  Graphic::Describe(f);
  f("Text", _text);
  f("Style", _named);
  _own.Describe(f);
  f("RichText", _richText);
  f("Sprites", _sprites);
  f("MaxVisibleCharacters", _maxVisible);
}

const NamedTextStyle& Text::Named() const { return _named ? *_named : TextStyles::Default(); }
Color Text::DefaultColor() const { return Named().Ink; }
// The text's own settings are laid over those of the named style.
TextStyle Text::Style() const { return _own.AppliedTo(Named().Look); }
// Keeps a pointer to the style, not a copy.
void Text::SetStyle(std::string_view name) { _named = &TextStyles::Get(name); }

Font& Text::GetFont() const {
  Font* font = Style().Typeface;
  return font ? *font : Font::Default();
}

TextLayout& Text::Content() {
  if (!_layout) _layout = std::make_unique<TextLayout>();
  _layout->SetContent(_text, _richText, Style(), _sprites);
  return *_layout;
}

TextLayout& Text::Layout() {
  TextLayout& layout = Content();
  layout.Place(LocalBounds());
  return layout;
}

std::string Text::PlainText() {
  std::string plain;
  // Goes by the characters of the layout, not by `_text`, and leaves out those that stand for
  // sprites.
  for (const TextCharacter& character : Content().Characters()) {
    if (character.Code != TextCharacter::SpriteCode) Strings::AppendCodePoint(plain, character.Code);
  }
  return plain;
}

float Text::PreferredWidth() { return PreferredSize(0).x; }
float Text::PreferredHeight() { return PreferredSize(LocalBounds().width).y; }
Vector2 Text::PreferredSize(float width) { return Content().Measure(width); }
float Text::FittedFontSize() { return FontSize() * Layout().Scale(); }
int Text::CharacterCount() { return static_cast<int>(Content().Characters().size()); }
int Text::LineCount() { return Layout().LineCount(); }

Rect Text::CaretRect(int index) {
  const std::vector<Vector2>& pens = Layout().Pens();
  // An index outside the text gives the nearest end. The pen is copied, because `FittedFontSize`
  // lays the text out again below.
  const Vector2 pen = pens[std::clamp<ptrdiff_t>(index, 0, std::ssize(pens) - 1)];
  const float size = FittedFontSize();
  return Rect::FromCenter(pen + Vector2(0, size * TextLayout::Midline), {0, size});
}

void Text::Draw(Painter& painter) {
  const TextStyle style = Style();
  // Written as a negation so that a size that is not a number is turned away too, along with text
  // of half a pixel or less.
  if (_text.empty() || !(style.Size * painter.PixelScale() > 0.5f)) return;
  const TextLayout& layout = Layout();
  // The whole text has been laid out by now and only the drawing stops early, so letters don't
  // move while a text is being revealed.
  const size_t count = std::min(layout.Characters().size(), static_cast<size_t>(_maxVisible));

  // The outline keeps its own colour, whatever the letters' is.
  const Color ink = GetColor();
  painter.SetTint({});
  // Coats overlap, so during a fade the lower ones must give way sooner or they would show through the letters.
  const auto undercoat = [&](const Color& color) {
    // With an ink alpha of 0.5 and full opacity the letters are at 0.5, but a solid outline under
    // them is at 0.25.
    return color.WithAlpha(color.a * ink.a * ink.a * painter.Opacity());
  };

  Brush brush(painter, layout, style.Size, count);
  // Thickened by the outline as well, so that it is the shadow of the outlined letters.
  if (style.Shadow != Vector2()) brush.Coat(undercoat(style.ShadowColor), style.Outline, style.Shadow);
  if (style.Outline > 0) brush.Coat(undercoat(style.OutlineColor), style.Outline, {});
  brush.Fill(ink);
}
