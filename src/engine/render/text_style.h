#pragma once

#include <string>
#include <string_view>

#include "base/color.h"
#include "base/enum.h"
#include "base/geometry.h"

class Fields;

NAMED_ENUM(TextAlign, Left, Center, Right);
NAMED_ENUM(TextVerticalAlign, Top, Middle, Bottom);

/// How a text looks. Lengths are in canvas units at `Size`, and shrink along with the text.
struct TextStyle {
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
  Vector2 Shadow{0, 0};
  Color ShadowColor{0, 0, 0, 0.35f};

  void Describe(Fields& f);
};
