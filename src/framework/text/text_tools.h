#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/format.h"
#include "base/strings.h"

/// Without any single or double quote.
std::string StripQuotes(std::string_view text);
constexpr std::string_view ToStringLowerCase(bool value) { return value ? "true" : "false"; }

/// Cleans texts that come from players and servers before they go into an XML save.
namespace StringSanitizer {
/// Drops, and logs, control characters and halves of surrogate pairs. `context` names the text in the log.
std::string Sanitize(std::string_view unsafeInput, std::string_view context);
constexpr bool IsValidUnescapedXmlChar(char32_t c) { return c >= ' ' || c == '\t' || c == '\n' || c == '\r'; }
}  // namespace StringSanitizer

namespace StringComparator {
struct Result {
  bool Equal = true;
  /// Explains the first difference.
  std::string Message = {};
};
Result Compare(std::string_view expectedValue, std::string_view actualValue, bool ignoreCase);
}  // namespace StringComparator

/// Short, printable excerpts of long texts for the log. Positions count bytes.
namespace StringFormatter {
/// "[2-9]: '...excerpt'". Both ends are included, and may lie outside the text.
std::string GetSpan(std::string_view source, int unsafeStartIndex, int unsafeEndIndex);
std::string GetPartAround(std::string_view source, int centerIndex, int scopeSize);
inline std::string GetPartAtStart(std::string_view source, int length) { return GetSpan(source, 0, length); }
/// Spells control characters out with backslashes.
std::string GetWriteSafeString(std::string_view input);
}  // namespace StringFormatter

namespace CollectionFormat {
/// A title with the count, then the items on the next line.
template <class Items>
std::string Write(std::string_view prefixMessage, const Items& items, std::string_view separator) {
  std::vector<std::string> texts;
  for (const auto& item : items) texts.push_back(ToText(item));
  return Format("{0} ({1}):\n{2}", prefixMessage, texts.size(), Strings::Join(separator, texts));
}
}  // namespace CollectionFormat
