/*
 * Trims, splits, parses and recases text, and reads and writes UTF-8. Functions that return views
 * copy no characters: the views point into the caller's text, which must outlive them. Case
 * changes touch only ASCII letters and so leave multi-byte sequences whole. Parsing rests on
 * std::from_chars and does not depend on the locale. The code point functions all advance by
 * taking one code point off the front of a view.
 */
#include "base/strings.h"

#include <algorithm>
#include <charconv>

#include "base/exception.h"

namespace Strings {
namespace {

char Lower(char c) { return c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c; }
char Upper(char c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

template <class Piece>
std::vector<Piece> SplitInto(std::string_view text, std::string_view separator, Empty empty) {
  std::vector<Piece> pieces;
  while (true) {
    // An empty separator would be found at 0 each time and never advance, so the whole text counts
    // as one piece. Splitting "a,,b" at the comma gives "a", "" and "b", or just "a" and "b"
    // unless empty pieces are kept.
    const size_t end = separator.empty() ? std::string_view::npos : text.find(separator);
    const std::string_view piece = text.substr(0, end);
    if (!piece.empty() || empty == Empty::Keep) pieces.emplace_back(piece);
    if (end == std::string_view::npos) return pieces;
    text.remove_prefix(end + separator.size());
  }
}

template <class Number>
std::optional<Number> TryParse(std::string_view text) {
  text = TrimView(text);
  // from_chars accepts no leading plus, so "+5" loses it here. "+-5" keeps it and is refused
  // instead of being read as -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  Number number;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), number);
  // The number must fill the whole text, so "12px" fails, as do empty text and a value out of
  // range for the type.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return number;
}

template <class Number>
Number Parse(std::string_view text) {
  if (const auto number = TryParse<Number>(text)) return *number;
  throw FormatException("'" + std::string(text) + "' is not a valid number");
}

}  // namespace

std::string_view TrimView(std::string_view text, std::string_view characters) {
  const size_t first = text.find_first_not_of(characters);
  if (first == std::string_view::npos) return {};
  // Some character is known to stay, so the second search succeeds too. For "  ab " the ends are 2
  // and 3, which gives a length of 2.
  return text.substr(first, text.find_last_not_of(characters) - first + 1);
}

std::string Trim(std::string_view text, std::string_view characters) { return std::string(TrimView(text, characters)); }

bool IsBlank(std::string_view text) { return TrimView(text).empty(); }

std::vector<std::string_view> SplitViews(std::string_view text, char separator, Empty empty) {
  return SplitInto<std::string_view>(text, {&separator, 1}, empty);
}

std::vector<std::string> Split(std::string_view text, char separator, Empty empty) {
  return SplitInto<std::string>(text, {&separator, 1}, empty);
}

std::vector<std::string> Split(std::string_view text, std::string_view separator, Empty empty) {
  return SplitInto<std::string>(text, separator, empty);
}

std::vector<std::string_view> Words(std::string_view text) {
  std::vector<std::string_view> words;
  // Trimming before each word swallows runs of white space, so no word is empty. The last word has
  // no space after it, and substr then takes the rest.
  while (!(text = TrimView(text)).empty()) {
    words.push_back(text.substr(0, text.find_first_of(WhiteSpace)));
    text.remove_prefix(words.back().size());
  }
  return words;
}

std::string Join(std::string_view separator, std::span<const std::string> texts) {
  std::string joined;
  for (size_t i = 0; i < texts.size(); ++i) {
    if (i > 0) joined += separator;
    joined += texts[i];
  }
  return joined;
}

bool Contains(std::string_view text, std::string_view piece) { return text.find(piece) != std::string_view::npos; }

std::string Replace(std::string_view text, std::string_view from, std::string_view to) {
  // The inserted text is not searched again, and an empty `from` leaves the text as it is.
  return Join(to, Split(text, from));
}

std::string ToLower(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) c = Lower(c);
  return lower;
}

std::string ToUpper(std::string_view text) {
  std::string upper(text);
  for (char& c : upper) c = Upper(c);
  return upper;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) { return std::ranges::equal(a, b, {}, Lower, Lower); }

std::optional<int> TryParseInt(std::string_view text) { return TryParse<int>(text); }
std::optional<int64_t> TryParseLong(std::string_view text) { return TryParse<int64_t>(text); }
std::optional<float> TryParseFloat(std::string_view text) { return TryParse<float>(text); }
std::optional<double> TryParseDouble(std::string_view text) { return TryParse<double>(text); }

std::optional<bool> TryParseBool(std::string_view text) {
  if (EqualsIgnoreCase(TrimView(text), "true")) return true;
  if (EqualsIgnoreCase(TrimView(text), "false")) return false;
  return std::nullopt;
}

int ParseInt(std::string_view text) { return Parse<int>(text); }
int64_t ParseLong(std::string_view text) { return Parse<int64_t>(text); }
float ParseFloat(std::string_view text) { return Parse<float>(text); }
double ParseDouble(std::string_view text) { return Parse<double>(text); }

char32_t PopCodePoint(std::string_view& text) {
  constexpr char32_t Malformed = 0xFFFD;
  // The text must not be empty. At least one byte is always removed, so loops over this function
  // end even on malformed input.
  const auto lead = static_cast<unsigned char>(text.front());
  text.remove_prefix(1);
  if (lead < 0x80) return lead;
  // Refuses stray continuation bytes, leads that could only start overlong forms, and leads beyond
  // the Unicode range.
  if (lead < 0xC2 || lead > 0xF4) return Malformed;

  const int following = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
  // The mask keeps the payload bits of the lead: 0x1F, 0x0F or 0x07 for one, two or three
  // following bytes. E2 82 AC starts with 2, becomes 0x82 and ends as 0x20AC.
  char32_t codePoint = lead & (0x3F >> following);
  for (int i = 0; i < following; ++i) {
    // The offending byte stays in the text to start the next code point, so C3 41 gives the
    // replacement character and then 'A'.
    if (text.empty() || (text.front() & 0xC0) != 0x80) return Malformed;
    codePoint = codePoint << 6 | (text.front() & 0x3F);
    text.remove_prefix(1);
  }
  return codePoint;
}

void AppendCodePoint(std::string& text, char32_t codePoint) {
  constexpr unsigned char Leads[] = {0x00, 0xC0, 0xE0, 0xF0};
  const int following = codePoint >= 0x10000 ? 3 : codePoint >= 0x800 ? 2 : codePoint >= 0x80 ? 1 : 0;
  // For 0x20AC two bytes follow: the lead is 0xE0 | 2 = 0xE2, and the loop adds 0x82 and 0xAC,
  // high bits first.
  text += static_cast<char>(Leads[following] | codePoint >> 6 * following);
  for (int i = following; i-- > 0;) text += static_cast<char>(0x80 | (codePoint >> 6 * i & 0x3F));
}

size_t CountCodePoints(std::string_view text) {
  size_t count = 0;
  for (; !text.empty(); ++count) PopCodePoint(text);
  return count;
}

std::string_view Left(std::string_view text, size_t count) {
  std::string_view rest = text;
  for (; count > 0 && !rest.empty(); --count) PopCodePoint(rest);
  // What was popped is the difference in size, so the cut falls between code points. A count
  // beyond the end returns the whole text.
  return text.substr(0, text.size() - rest.size());
}

}  // namespace Strings
