#pragma once

#include <string>
#include <string_view>

#include "engine/ui/axis.h"

class FieldContext;

/// Room left free inside a rectangle. Content writes "all", "sides ends" or "left top right bottom".
struct Insets {
  float Left = 0;
  float Top = 0;
  float Right = 0;
  float Bottom = 0;

  /// At the left or the top, where layouts begin.
  float Start(Axis axis) const { return axis == Axis::Horizontal ? Left : Top; }
  float Total(Axis axis) const { return axis == Axis::Horizontal ? Left + Right : Top + Bottom; }
};

void ReadField(Insets& value, std::string_view text, FieldContext& context);
std::string WriteField(const Insets& value, FieldContext& context);
