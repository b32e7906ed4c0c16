/*
 * Filters, compares and excerpts texts for saves and logs. The sanitizer takes its input apart one
 * character at a time, joins surrogate halves that were encoded separately, and appends what XML
 * can carry to a new string. The comparison looks for the first differing byte and quotes both
 * sides through the excerpt functions, which clamp the range to the text and escape what they cut
 * out.
 */
#include "framework/text/text_tools.h"

#include <algorithm>

#include "base/console.h"
#include "base/math.h"
#include "framework/log/log.h"

namespace {

constexpr char32_t FirstHead = 0xD800;
constexpr char32_t FirstTail = 0xDC00;
constexpr char32_t ReplacementCharacter = 0xFFFD;

/// Sloppy encoders write half of a surrogate pair as three bytes. Gives that half, or 0.
char32_t LeadingSurrogate(std::string_view text) {
  // Goes through unsigned char because a plain char may be signed, and a sign-extended byte would
  // never equal 0xED.
  const auto byte = [&](size_t i) { return static_cast<char32_t>(static_cast<unsigned char>(text[i])); };
  if (text.size() < 3 || byte(0) != 0xED || (byte(1) & 0xE0) != 0xA0 || (byte(2) & 0xC0) != 0x80) return 0;
  // The bytes ED A0 BD give 0xD000 | 0x20 << 6 | 0x3D = 0xD83D.
  return 0xD000 | (byte(1) & 0x3F) << 6 | (byte(2) & 0x3F);
}

/// Takes one character off the text: a whole one, or half of a pair that stands alone.
char32_t PopCharacter(std::string_view& text) {
  const char32_t first = LeadingSurrogate(text);
  if (!first) return Strings::PopCodePoint(text);
  text.remove_prefix(3);
  const char32_t second = LeadingSurrogate(text);
  // A tail in front, or a head without a tail behind it, is returned alone. The second half is
  // still in the text then, so the next call can start a pair with it.
  if (first >= FirstTail || second < FirstTail) return first;
  text.remove_prefix(3);
  // 0xD83D and 0xDE00 give 0x10000 + 0xF400 + 0x200 = U+1F600.
  return 0x10000 + ((first - FirstHead) << 10) + (second - FirstTail);
}

/// The message for a character that XML cannot carry, or null.
const char* FaultOf(char32_t c) {
  if (!StringSanitizer::IsValidUnescapedXmlChar(c)) return "Invalid char with code point {0:X} at pos {1} found ({2}).";
  if (c < FirstHead || c > 0xDFFF) return nullptr;
  return c < FirstTail ? "Invalid char with code point {0:X} at pos {1} found: missing surrogate tail ({2})!"
                       : "Invalid char with code point {0:X} at pos {1} found: missing surrogate head ({2})!";
}

std::string Explain(std::string_view expected, std::string_view actual, bool ignoreCase) {
  // Both lengths count bytes. Once they are equal, one index serves both texts in the loop below.
  if (expected.size() != actual.size()) {
    return Format("expected value length is {0}, but actual length is {1}", expected.size(), actual.size());
  }
  for (size_t i = 0; i < expected.size(); ++i) {
    const std::string_view wanted = expected.substr(i, 1);
    const std::string_view found = actual.substr(i, 1);
    if (ignoreCase ? Strings::EqualsIgnoreCase(wanted, found) : wanted == found) continue;
    const auto around = [&](std::string_view text) {
      return StringFormatter::GetPartAround(text, static_cast<int>(i), 50);
    };
    return Format("at position {0} expected char is '{1}', but got '{2}' (expected {3}, actual {4})", i, wanted, found,
                  around(expected), around(actual));
  }
  return {};
}

}  // namespace

std::string StripQuotes(std::string_view text) {
  std::string stripped(text);
  std::erase_if(stripped, [](char c) { return c == '\'' || c == '"'; });
  return stripped;
}

std::string StringSanitizer::Sanitize(std::string_view unsafeInput, std::string_view context) {
  std::string clean;
  // Positions count UTF-16 units, so a character beyond the basic plane takes two.
  for (int position = 0; !unsafeInput.empty();) {
    const char32_t c = PopCharacter(unsafeInput);
    // A faulty character is left out of the result but still moves the position, so logged
    // positions refer to the input.
    if (const char* fault = FaultOf(c)) {
      Log::TraceErrorFormat(LogTag::Utils, fault, static_cast<int>(c), position, context);
    } else {
      // U+FFFE and U+FFFF would make the whole save unreadable as XML.
      Strings::AppendCodePoint(clean, c == 0xFFFE || c == 0xFFFF ? ReplacementCharacter : c);
    }
    position += c > 0xFFFF ? 2 : 1;
  }
  return clean;
}

StringComparator::Result StringComparator::Compare(std::string_view expectedValue, std::string_view actualValue,
                                                   bool ignoreCase) {
  std::string difference = Explain(expectedValue, actualValue, ignoreCase);
  // An empty explanation means that no difference was found, and the default result says equal.
  if (difference.empty()) return {};
  Console::Info(difference);
  return {false, std::move(difference)};
}

std::string StringFormatter::GetSpan(std::string_view source, int unsafeStartIndex, int unsafeEndIndex) {
  const int last = static_cast<int>(source.size()) - 1;
  const int start = std::max(unsafeStartIndex, 0);
  const int end = std::min(unsafeEndIndex, last);
  // An empty range is allowed, with the end just before the start, as for an empty source (0 to
  // -1). A start further beyond the text, or an end below -1, is logged and yields a fixed word
  // instead of an exception.
  if (end + 1 < start) {
    Log::TraceException(ArgumentOutOfRangeException(Format("No excerpt runs from {0} to {1}.", start, end)), true);
    return "internal_error";
  }
  return Format("[{0}-{1}]: '{2}{3}{4}'", start, end, start > 0 ? "..." : "",
                GetWriteSafeString(source.substr(start, end + 1 - start)), end < last ? "..." : "");
}

std::string StringFormatter::GetPartAround(std::string_view source, int centerIndex, int scopeSize) {
  // Computed in double, since adding two ints near their limits could overflow.
  const double center = centerIndex;
  return GetSpan(source, Math::ToInt(center - scopeSize), Math::ToInt(center + scopeSize));
}

std::string StringFormatter::GetWriteSafeString(std::string_view input) {
  using namespace std::string_view_literals;
  // Needs the `sv` suffix: the text begins with a zero byte, and a view made from a plain literal
  // would end there. `Letters` must keep the same order, as one index serves both.
  constexpr std::string_view Special = "\0\a\b\t\n\v\f\r\\"sv;
  constexpr std::string_view Letters = "0abtnvfr\\";
  std::string safe;
  for (const char c : input) {
    const size_t index = Special.find(c);
    if (index != std::string_view::npos) safe += '\\';
    safe += index == std::string_view::npos ? c : Letters[index];
  }
  return safe;
}
