#pragma once

#include <string>
#include <vector>

#include "engine/render/rich_text.h"
#include "engine/render/text_style.h"

/// Breaks a text into lines and places its characters. It works only when what it is given has changed.
class TextLayout {
 public:
  /// How much thicker bold strokes are on each side, as a fraction of the size.
  static constexpr float BoldGrowth = 0.022f;
  /// From the baseline up to the middle of a line, as a fraction of the size.
  static constexpr float Midline = 0.34f;
  static constexpr float PictureHeight = 1.15f;

  void SetContent(std::string_view markup, bool hasTags, const TextStyle& style, std::span<const Sprite> sprites);
  const std::vector<TextCharacter>& Characters() const { return _characters; }
  /// At full size, wrapped to `width` if that is positive and the style wraps.
  Vector2 Measure(float width);

  /// Fits it into a rectangle. The operations below tell the result.
  void Place(const Rect& rect);
  /// How far it had to shrink.
  float Scale() const { return _scale; }
  int LineCount() const { return _lineCount; }
  /// Where each character starts on its baseline, and after them where the last one ends.
  const std::vector<Vector2>& Pens() const { return _pens; }

 private:
  struct Line {
    size_t Begin, End;
    /// Without trailing spaces.
    float Width;
    /// The size of its largest character.
    float Size;
  };
  struct Extent {
    float Width = 0;
    float Height = 0;
    bool HasSplitWord = false;
  };

  void MeasureAdvances();
  bool MayBreakBefore(size_t index) const;
  Extent BreakLines(float width);
  Line NextLine(size_t begin, float width, bool& splitsWord) const;
  bool Fits(Vector2 room, float scale);
  float FittingScale(Vector2 room);

  std::string _markup;
  bool _hasTags = true;
  TextStyle _style;
  std::vector<Sprite> _sprites;
  uint32_t _fontRevision = 0;
  bool _hasContent = false;
  std::vector<TextCharacter> _characters;
  std::vector<float> _advances;
  std::vector<Line> _lines;

  std::optional<Vector2> _unwrappedSize;
  std::optional<float> _measuredWidth;
  Vector2 _measuredSize;

  std::optional<Rect> _placedIn;
  float _scale = 1;
  int _lineCount = 0;
  std::vector<Vector2> _pens;
};
