/*
 * Turns numbers into text by short patterns and fills the numbered items of a format string. Under
 * most patterns a number becomes a Decimal of plain digits, is scaled and rounded there, and is
 * laid out by Render, so integers and reals share one path once their digits are known. Plain,
 * zero-padded and hexadecimal output leaves before that path. FormatList cuts out each braced item
 * for FormatItem, which lets the argument write itself and then pads the result; an item that does
 * not fit comes back as an empty optional, which FormatList turns into the exception.
 */
#include "base/format.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <utility>

#include "base/strings.h"

namespace {

/// A number as its decimal digits. Rounding these rather than the binary value makes 2.675 show as 2.68.
struct Decimal {
  bool negative = false;
  std::string whole;  // No leading zeros, so empty below 1.
  std::string fraction;

  /// `digits` with the point after the first `point` of them, which may lie outside.
  static Decimal From(bool negative, std::string digits, int point) {
    // A negative point stands for zeros before the first digit: "25" with point -2 becomes "0025"
    // with point 0, or 0.0025. The point has to be reset because the substrings below take it as a
    // length.
    if (point < 0) digits.insert(0, -std::exchange(point, 0), '0');
    if (std::ssize(digits) < point) digits.resize(point, '0');
    Decimal number{negative, digits.substr(0, point), digits.substr(point)};
    // If every digit is zero the search gives npos, and the erase then clears the whole part.
    number.whole.erase(0, number.whole.find_first_not_of('0'));
    return number;
  }

  Decimal Times100() const { return From(negative, whole + fraction, whole.size() + 2); }

  /// Halves go away from zero.
  Decimal Rounded(size_t places) const {
    // The extra leading zero gives a carry somewhere to land, and ensures that a digit other than
    // 9 is found. 9.99 to one place is cut to "099", and the carry makes it "100", which reads as
    // 10.0.
    std::string digits = '0' + whole + fraction;
    digits.resize(1 + whole.size() + places, '0');
    if (fraction.size() > places && fraction[places] >= '5') {
      const size_t last = digits.find_last_not_of('9');
      ++digits[last];
      std::fill(digits.begin() + last + 1, digits.end(), '0');
    }
    // A value that rounds to nothing loses its sign, so -0.001 to two places is 0.00.
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    return From(negative && !zero, digits, 1 + whole.size());
  }
};

// The prefix and suffix may be views into the caller's pattern, so a Layout must not outlive it.
struct Layout {
  size_t minWhole = 1;
  size_t minFraction = 0;
  size_t maxFraction = 0;
  bool grouped = false;
  std::string_view prefix;
  std::string_view suffix;
};

std::string Render(const Decimal& exact, const Layout& layout) {
  auto [negative, whole, fraction] = exact.Rounded(layout.maxFraction);
  if (whole.size() < layout.minWhole) whole.insert(0, layout.minWhole - whole.size(), '0');
  // Works from the right so that a new comma does not move the positions still to come: "1234567"
  // gets one at 4, then one at 1. Zeros added by the padding above are grouped too.
  for (int i = std::ssize(whole) - 3; layout.grouped && i > 0; i -= 3) whole.insert(i, ",");
  while (fraction.size() > layout.minFraction && fraction.back() == '0') fraction.pop_back();
  return fmt::format("{}{}{}{}{}{}", negative ? "-" : "", layout.prefix, whole, fraction.empty() ? "" : ".", fraction,
                     layout.suffix);
}

std::string RenderPicture(const Decimal& number, std::string_view pattern) {
  const size_t first = pattern.find_first_of("0#.");
  if (first == std::string_view::npos) return std::string(pattern);
  // Without a later character outside the set the length is huge, and `substr` cuts it to what is
  // there.
  const std::string_view picture = pattern.substr(first, pattern.find_first_not_of("0#.,", first) - first);
  const std::string_view whole = picture.substr(0, picture.find('.'));
  const std::string_view fraction = picture.substr(std::min(picture.size(), whole.size() + 1));
  // A percent sign anywhere scales the number but stays in the prefix or suffix as text: 0.256
  // under "0.#%" gives "25.6%".
  return Render(Strings::Contains(pattern, "%") ? number.Times100() : number,
                {.minWhole = static_cast<size_t>(std::ranges::count(whole, '0')),
                 .minFraction = fraction.rfind('0') + 1,
                 .maxFraction = fraction.size(),
                 .grouped = Strings::Contains(whole, ","),
                 .prefix = pattern.substr(0, first),
                 .suffix = pattern.substr(first + picture.size())});
}

/// A pattern such as "F2". No pattern at all is 'G'; a picture has the letter 0.
struct StandardPattern {
  explicit StandardPattern(std::string_view pattern) {
    if (pattern.empty()) return;
    // An empty optional fails `>= 0`, so `digits` stays unset both for text that is no number and
    // for one outside 0 to 99.
    if (const auto number = Strings::TryParseInt(pattern.substr(1)); number >= 0 && number < 100) digits = *number;
    // A letter followed by anything but such a number makes the pattern a picture. The cast
    // matters because `isalpha` is undefined for negative values.
    const bool standard = std::isalpha(static_cast<unsigned char>(pattern[0])) && (digits || pattern.size() == 1);
    letter = standard ? std::toupper(pattern[0]) : 0;
  }

  bool IsPlain() const { return letter == 'G' || letter == 'R'; }

  char letter = 'G';
  std::optional<size_t> digits;
};

std::string RenderPattern(const Decimal& number, std::string_view pattern) {
  const StandardPattern standard(pattern);
  const size_t places = standard.digits.value_or(2);
  switch (standard.letter) {
    case 0: return RenderPicture(number, pattern);
    case 'F': return Render(number, {1, places, places});
    case 'N': return Render(number, {1, places, places, true});
    case 'P': return Render(number.Times100(), {1, places, places, true, "", " %"});
    default: throw FormatException(fmt::format("'{}' is not a pattern for this kind of number", pattern));
  }
}

template <class Real>
std::string RealToText(Real value, std::string_view pattern) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value < 0 ? "-Infinity" : "Infinity";
  if (const StandardPattern standard(pattern); standard.IsPlain()) {
    // Catches negative zero as well, which would otherwise print with its sign.
    if (value == 0) return "0";
    return standard.digits ? fmt::format("{:.{}G}", value, *standard.digits) : Strings::ToUpper(fmt::to_string(value));
  }

  constexpr int SignificantDigits = sizeof(Real) == sizeof(float) ? 7 : 15;
  // Few enough digits to hide the binary error: the double nearest 2.675 lies just below it, yet
  // 15 digits give 2.67500000000000.
  const std::string scientific = fmt::format("{:.{}e}", std::abs(value), SignificantDigits - 1);
  const size_t e = scientific.find('e');
  const std::string digits = scientific[0] + scientific.substr(2, e - 2);
  // Scientific form has one digit before the point, hence the plus one: 250 is 2.5e+02, so its
  // point comes after three digits.
  return RenderPattern(Decimal::From(value < 0, digits, Strings::ParseInt(scientific.substr(e + 1)) + 1), pattern);
}

/// `item` is what stands between the braces.
std::optional<std::string> FormatItem(std::string_view item, std::span<const FormatArgument> arguments) {
  constexpr int MaxWidth = 1000;
  // Only the part before the colon is searched for a comma, so a picture such as "#,##0" keeps its
  // own.
  const std::string_view head = item.substr(0, item.find(':'));
  const size_t comma = head.find(',');
  const auto index = Strings::TryParseInt(head.substr(0, comma));
  const auto width = comma == std::string_view::npos ? 0 : Strings::TryParseInt(head.substr(comma + 1));
  // An empty optional compares less than any value, so an index or width that did not parse is
  // refused here, before either is dereferenced.
  if (index < 0 || *index >= std::ssize(arguments) || width < -MaxWidth || width > MaxWidth) return std::nullopt;

  std::string text = arguments[*index].Text(item.substr(std::min(item.size(), head.size() + 1)));
  // Counts code points rather than bytes, so accented text still lines up. A positive width pads
  // on the left, a negative one on the right.
  const int padding = std::abs(*width) - static_cast<int>(Strings::CountCodePoints(text));
  if (padding > 0) text.insert(*width > 0 ? 0 : text.size(), padding, ' ');
  return text;
}

}  // namespace

std::string detail::IntegerToText(bool negative, uint64_t magnitude, size_t bytes, std::string_view pattern) {
  const StandardPattern standard(pattern);
  const size_t width = std::max<size_t>(standard.digits.value_or(1), 1);
  const std::string digits = fmt::to_string(magnitude);
  if (standard.IsPlain()) return negative ? '-' + digits : digits;
  // The sign is not part of the width: -5 under "D3" is "-005".
  if (standard.letter == 'D') return fmt::format("{}{:0>{}}", negative ? "-" : "", digits, width);
  if (standard.letter == 'X') {
    // Rebuilds the two's complement and cuts it to the size of the original type, so -1 in one
    // byte gives "ff" and not sixteen digits. `bytes` must be 1 to 8, as a shift by 64 is
    // undefined.
    const uint64_t bits = (negative ? 0 - magnitude : magnitude) & ~uint64_t{0} >> (64 - 8 * bytes);
    const std::string hex = fmt::format("{:0{}x}", bits, width);
    return pattern[0] == 'X' ? Strings::ToUpper(hex) : hex;
  }
  return RenderPattern(Decimal::From(negative, digits, digits.size()), pattern);
}

std::string ToText(float value, std::string_view pattern) { return RealToText(value, pattern); }
std::string ToText(double value, std::string_view pattern) { return RealToText(value, pattern); }

std::string FormatList(std::string_view pattern, std::span<const FormatArgument> arguments) {
  std::string text;
  for (std::string_view rest = pattern; !rest.empty();) {
    const std::string_view literal = rest.substr(0, rest.find_first_of("{}"));
    text += literal;
    rest.remove_prefix(literal.size());

    // Doubled braces have to be tested before items, or "{{0}}" would not come out as "{0}".
    if (rest.starts_with("{{") || rest.starts_with("}}")) {
      text += rest.front();
      rest.remove_prefix(2);
    } else if (!rest.empty()) {
      const size_t close = rest.find('}');
      // A `close` of 0 means that the text starts with a lone closing brace.
      const bool closed = close != 0 && close != std::string_view::npos;
      const auto item = closed ? FormatItem(rest.substr(1, close - 1), arguments) : std::nullopt;
      if (!item) throw FormatException(fmt::format("'{}' does not fit {} argument(s)", pattern, arguments.size()));
      text += *item;
      rest.remove_prefix(close + 1);
    }
  }
  return text;
}
