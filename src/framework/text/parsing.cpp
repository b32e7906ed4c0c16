/*
 * Reads loosely styled numbers by first bringing the text into one plain form and then converting
 * that. Floats and doubles go from there to the `Strings` parsers, while whole numbers are worked
 * out on the digits themselves, so that no precision is lost in a floating-point type. The 64-bit
 * and int readers narrow that one result and give none when it does not fit.
 */
#include "framework/text/parsing.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "base/strings.h"

namespace {

constexpr std::string_view CurrencySign = "¤";
/// Beyond this many digits no 64-bit number is left.
constexpr int64_t MostDigits = 20;
/// Keeps the count of digits from overflowing; no 64-bit whole number needs a longer shift.
constexpr int64_t MostExponent = 4096;

bool IsSign(char c) { return c == '-' || c == '+'; }

/// Rewrites a number as "[-]digits[.digits][e digits]", or gives the empty text.
std::string Normalize(std::string_view styled) {
  const std::string bare = Strings::Replace(styled, CurrencySign, "");
  std::string_view text = Strings::TrimView(bare);
  if (text.empty()) return {};

  bool isNegative = false;
  if (text.front() == '(' && text.back() == ')') {
    isNegative = true;
    text = text.substr(1, text.size() - 2);
  } else if (IsSign(text.front())) {
    isNegative = text.front() == '-';
    text.remove_prefix(1);
  } else if (IsSign(text.back())) {
    isNegative = text.back() == '-';
    text.remove_suffix(1);
  }
  // What is left must start with a digit or a point, which turns away a second sign, a bare "-",
  // "()" and words such as "inf".
  if (text.find_first_of("0123456789.") != 0) return {};

  // Commas group digits only in the whole part: "1,000.5" becomes "1000.5", while a comma after
  // the point stays in the text.
  const size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
  return (isNegative ? "-" : "") + Strings::Replace(text.substr(0, wholeEnd), ",", "") +
         std::string(text.substr(wholeEnd));
}

/// Digits with an optional sign, and nothing else.
std::optional<int64_t> ParseExponent(std::string_view text) {
  if (text.starts_with('+')) text.remove_prefix(1);
  if (text.starts_with('+') || text.starts_with("-+")) return std::nullopt;
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<WholeNumber> TrySafeParseToWhole(std::string_view text) {
  const std::string number = Normalize(text);
  std::string_view rest = number;
  WholeNumber whole;
  if (rest.starts_with('-')) {
    whole.IsNegative = true;
    rest.remove_prefix(1);
  }
  std::optional<int64_t> exponent = 0;
  if (const size_t mark = rest.find_first_of("eE"); mark != std::string_view::npos) {
    exponent = ParseExponent(rest.substr(mark + 1));
    rest = rest.substr(0, mark);
  }

  // The digits without their point, and how many of them stand before it.
  std::string digits(rest);
  int64_t wholeDigits = static_cast<int64_t>(digits.size());
  if (const size_t point = digits.find('.'); point != std::string::npos) {
    digits.erase(point, 1);
    wholeDigits = static_cast<int64_t>(point);
  }
  if (digits.empty() || !std::ranges::all_of(digits, [](char c) { return c >= '0' && c <= '9'; })) return std::nullopt;
  if (!exponent) return std::nullopt;
  const size_t first = digits.find_first_not_of('0');
  // Zero is settled before the exponent's limit is checked, so "0e5000" is still zero.
  if (first == std::string::npos) return whole;
  if (*exponent > MostExponent || *exponent < -MostExponent) return std::nullopt;
  digits.erase(0, first);
  // The exponent moves the point right, and the dropped zeros move it left. For "0.05e2" the
  // digits "005" become "5" and the count is 1 + 2 - 2 = 1, which gives 5.
  wholeDigits += *exponent - static_cast<int64_t>(first);
  if (wholeDigits <= 0 || wholeDigits > MostDigits) return std::nullopt;
  // Digits behind the point must be zeros: "12.50e1" splits into "125" and "0" and passes, "1.5"
  // does not.
  if (digits.find_first_not_of('0', static_cast<size_t>(wholeDigits)) != std::string::npos) return std::nullopt;
  // Cuts those zeros off, or adds the ones that the exponent asks for: "1e3" grows from "1" to
  // "1000".
  digits.resize(static_cast<size_t>(wholeDigits), '0');
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), whole.Magnitude);
  // A number of twenty digits can still exceed 64 bits.
  if (error != std::errc()) return std::nullopt;
  return whole;
}

std::optional<int64_t> TrySafeParseToLong(std::string_view text) {
  const std::optional<WholeNumber> whole = TrySafeParseToWhole(text);
  return whole ? whole->As<int64_t>() : std::nullopt;
}

std::optional<int> TrySafeParseToInt(std::string_view text) {
  const std::optional<int64_t> wide = TrySafeParseToLong(text);
  if (!wide || !std::in_range<int>(*wide)) return std::nullopt;
  return static_cast<int>(*wide);
}

std::optional<float> TrySafeParseToFloat(std::string_view text) { return Strings::TryParseFloat(Normalize(text)); }

std::optional<double> TrySafeParseToDouble(std::string_view text) { return Strings::TryParseDouble(Normalize(text)); }
