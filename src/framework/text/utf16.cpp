/*
 * Converts between UTF-8 and UTF-16 by splitting code points from U+10000 up into surrogate pairs
 * and joining them again.
 */
#include "framework/text/utf16.h"

#include "base/strings.h"

namespace {

constexpr char32_t FirstHead = 0xD800;
constexpr char32_t FirstTail = 0xDC00;
constexpr char32_t FirstPaired = 0x10000;

// Clearing the low ten bits maps 0xD800 to 0xDBFF onto the first head.
bool IsHead(char32_t unit) { return (unit & ~0x3FFu) == FirstHead; }
bool IsTail(char32_t unit) { return (unit & ~0x3FFu) == FirstTail; }

}  // namespace

std::u16string Utf16::FromUtf8(std::string_view text) {
  std::u16string units;
  while (!text.empty()) {
    const char32_t c = Strings::PopCodePoint(text);
    // U+1F600 becomes 0xD800 + 0x3D = 0xD83D, then 0xDC00 + 0x200 = 0xDE00.
    if (c >= FirstPaired) units += static_cast<char16_t>(FirstHead + ((c - FirstPaired) >> 10));
    units += static_cast<char16_t>(c >= FirstPaired ? FirstTail + (c & 0x3FF) : c);
  }
  return units;
}

std::string Utf16::ToUtf8(std::u16string_view units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    char32_t c = units[i];
    if (IsHead(c) && i + 1 < units.size() && IsTail(units[i + 1])) {
      // Steps over the tail too, or the next round would take it for a lone half.
      c = FirstPaired + ((c - FirstHead) << 10) + (units[++i] - FirstTail);
    }
    Strings::AppendCodePoint(text, IsHead(c) || IsTail(c) ? U'\uFFFD' : c);
  }
  return text;
}
