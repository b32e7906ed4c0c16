#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/color.h"

class FieldContext;

/// Pairs of colour names or codes to exchange in a drawing. Content writes "green=red #fff=cream".
struct ColorSwaps {
  std::vector<std::pair<std::string, std::string>> Pairs;
};

void ReadField(ColorSwaps& value, std::string_view text, FieldContext& context);

/// The named colours of content/art/palette.xml, and a few plain ones such as "white" and "red" that it may redefine.
class Palette {
 public:
  /// Reads "name" or "#hex", then optionally "+30" or "-30" (per cent towards white or black), then "/0.5" (opacity).
  /// Swapping "green" for "red" also turns "green_dark" into "red_dark".
  static std::optional<Color> TryParse(std::string_view text, const ColorSwaps& swaps = {});
  /// Throws if the text is no colour.
  static Color Get(std::string_view text);
};
