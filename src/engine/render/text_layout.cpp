/*
 * Turns markup into measured characters, breaks them greedily into lines and gives each character
 * a pen position. SetContent parses and measures the advances, so it has to come before Measure
 * and Place, which work from them. Measuring, trying a scale and placing all go through
 * BreakLines, which rewrites _lines each time. Advances stay at full size: shrinking means
 * breaking against a room enlarged by 1/scale and multiplying the result back down.
 */
#include "engine/render/text_layout.h"

#include <algorithm>
#include <limits>

#include "base/math.h"

namespace {

constexpr float NoLimit = std::numeric_limits<float>::infinity();
/// Lets a text fit the very size that it asked for, despite rounding.
constexpr float Slack = 1.0005f;

/// Chinese and Japanese, which break between any two characters.
bool IsIdeographic(char32_t code) { return (code >= 0x2E80 && code <= 0x9FFF) || (code >= 0xFF00 && code <= 0xFFEF); }

bool NeverStartsLine(char32_t code) {
  return std::u32string_view(U"、。，．！？：；）」』】ー…!?,.:;)").find(code) != std::u32string_view::npos;
}

}  // namespace

void TextLayout::SetContent(std::string_view markup, bool hasTags, const TextStyle& style,
                            std::span<const Sprite> sprites) {
  if (_hasContent && markup == _markup && hasTags == _hasTags && style == _style && _fontRevision == Font::Revision() &&
      std::ranges::equal(sprites, _sprites)) {
    return;
  }
  // Stays false until parsing has succeeded. If it throws, the next call with the same arguments
  // parses again instead of returning early.
  _hasContent = false;
  _markup = markup;
  _hasTags = hasTags;
  _style = style;
  _sprites.assign(sprites.begin(), sprites.end());
  _fontRevision = Font::Revision();
  // These answers belong to the old content; without the resets Place would return early for an
  // unchanged rectangle.
  _unwrappedSize.reset();
  _measuredWidth.reset();
  _placedIn.reset();
  ParseRichText({_markup, hasTags, style.Typeface ? style.Typeface : &Font::Default(), style.Size, _sprites},
                _characters);
  MeasureAdvances();
  _hasContent = true;
}

void TextLayout::MeasureAdvances() {
  _advances.clear();
  for (size_t i = 0; i < _characters.size(); ++i) {
    const TextCharacter& character = _characters[i];
    float advance = 0;
    if (character.Picture) {
      // Keeps the picture's proportions: one of 200 by 100 advances 1.15 * 2 = 2.3 times the size.
      advance = PictureHeight * character.Picture.Size().x / character.Picture.Size().y;
    } else if (character.Glyph) {
      const Font::Glyph* next = i + 1 < _characters.size() ? _characters[i + 1].Glyph : nullptr;
      advance = character.Glyph->Advance + (next ? Font::Kerning(*character.Glyph, *next) : 0) +
                (character.IsBold ? 2 * BoldGrowth : 0);
    }
    // A line break takes no room but still gets an entry, because _advances runs parallel to
    // _characters.
    _advances.push_back(character.Code == '\n' ? 0 : advance * character.Scale * _style.Size + _style.LetterSpacing);
  }
}

// The index must be at least 1. NextLine asks only once the line has some width, which guarantees
// a character before it.
bool TextLayout::MayBreakBefore(size_t index) const {
  const char32_t before = _characters[index - 1].Code, code = _characters[index].Code;
  if (before == ' ') return true;
  // A hyphen after a space is taken as a sign: "well-known" may break after it, " -5" may not.
  if (before == '-') return index > 1 && _characters[index - 2].Code != ' ';
  return (IsIdeographic(before) || IsIdeographic(code)) && !NeverStartsLine(code);
}

// With advances of 10 and a width of 35, "ab cd" reaches 40 at the "c" and returns "ab " with a
// Width of 20. The limit is tested only after something visible was taken, so a line holds at
// least one character and BreakLines moves on even when that one is too wide.
TextLayout::Line TextLayout::NextLine(size_t begin, float width, bool& splitsWord) const {
  Line line{begin, begin, 0, 0};
  std::optional<Line> atLastBreak;
  float pen = 0;
  while (line.End < _characters.size()) {
    const TextCharacter& character = _characters[line.End];
    const bool isBlank = character.Code == ' ' || character.Code == '\n';
    if (!isBlank && line.Width > 0) {
      if (MayBreakBefore(line.End)) atLastBreak = line;
      if (pen + _advances[line.End] > width) {
        splitsWord |= !atLastBreak;
        return atLastBreak.value_or(line);
      }
    }
    pen += _advances[line.End++];
    // Blanks move the pen but not Width, so trailing spaces neither overflow a line nor shift its
    // alignment.
    if (!isBlank) line.Width = pen;
    line.Size = std::max(line.Size, character.Scale * _style.Size);
    if (character.Code == '\n') break;
  }
  return line;
}

TextLayout::Extent TextLayout::BreakLines(float width) {
  const float margin = 2 * _style.Outline;
  // The outline sticks out on both sides, so a width of 200 with an outline of 3 leaves about 194.
  const float limit = _style.Wrap && width > 0 ? width * Slack - margin : NoLimit;
  Extent extent;
  _lines.clear();
  for (size_t begin = 0; begin < _characters.size(); begin = _lines.back().End) {
    const Line& line = _lines.emplace_back(NextLine(begin, limit, extent.HasSplitWord));
    extent.Width = std::max(extent.Width, line.Width + margin);
    extent.Height += line.Size * _style.LineSpacing;
  }
  return extent;
}

Vector2 TextLayout::Measure(float width) {
  const auto measure = [&] {
    const Extent extent = BreakLines(width);
    return Vector2(extent.Width, extent.Height);
  };
  // Layout asks both questions in turn, so each has its own memory.
  if (width <= 0) return _unwrappedSize ? *_unwrappedSize : _unwrappedSize.emplace(measure());
  if (_measuredWidth != width) _measuredSize = measure();
  _measuredWidth = width;
  return _measuredSize;
}

bool TextLayout::Fits(Vector2 room, float scale) {
  const Extent extent = BreakLines(room.x / scale);
  // The gap above the first line and below the last may stick out.
  const float height = extent.Height - _style.Size * std::max(0.f, _style.LineSpacing - 1);
  return !extent.HasSplitWord && (room.x <= 0 || extent.Width * scale <= room.x * Slack) &&
         (room.y <= 0 || height * scale <= room.y * Slack);
}

float TextLayout::FittingScale(Vector2 room) {
  if (Fits(room, 1)) return 1;
  // The clamp keeps the scale above zero, as it is divided by. Six halvings narrow a range of 0.5
  // to 1 down to about 0.008. The minimum itself is not tried, so a text may still overflow at it.
  float fitting = Math::Clamp(_style.MinScale, 0.05f, 1.f), tooLarge = 1;
  for (int step = 0; step < 6; ++step) {
    const float middle = (fitting + tooLarge) / 2;
    (Fits(room, middle) ? fitting : tooLarge) = middle;
  }
  return fitting;
}

void TextLayout::Place(const Rect& rect) {
  if (_placedIn == rect) return;
  _placedIn = rect;
  _scale = FittingScale(rect.Size());
  // Breaks once more, since the last trial may have left the lines of a rejected scale.
  const float height = BreakLines(rect.width / _scale).Height * _scale;
  _lineCount = static_cast<int>(_lines.size());

  // Relies on the order of the enum values: 0, 1 and 2 become 0, 0.5 and 1, the share of free room
  // that goes before the text.
  const float across = static_cast<int>(_style.Align) / 2.f;
  const float down = static_cast<int>(_style.VerticalAlign) / 2.f;
  const float margin = _style.Outline * _scale;
  float top = rect.Max().y - (rect.height - height) * down;
  // An empty text has no height, so one line of the style's size is counted to put the caret where
  // typing would begin.
  if (_lines.empty()) top += _style.Size * _style.LineSpacing * down;
  const auto startOf = [&](const Line& line) {
    return Vector2(rect.x + margin + (rect.width - 2 * margin - line.Width * _scale) * across,
                   top - line.Size * _scale * (_style.LineSpacing / 2 + Midline));
  };

  _pens.clear();
  Vector2 pen = startOf({0, 0, 0, _style.Size});
  for (const Line& line : _lines) {
    pen = startOf(line);
    for (size_t i = line.Begin; i < line.End; ++i) {
      _pens.push_back(pen);
      pen.x += _advances[i] * _scale;
    }
    top -= line.Size * _scale * _style.LineSpacing;
  }
  // Makes _pens one longer than _characters, so it has an entry even for an empty text.
  _pens.push_back(pen);
}
