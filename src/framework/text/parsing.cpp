#include "framework/text/parsing.h"

#include <cmath>
#include <string>
#include <utility>

#include "base/strings.h"

namespace {

constexpr std::string_view CurrencySign = "¤";
/// Up to here a double holds every whole number.
constexpr double ExactLimit = 9'007'199'254'740'992.0;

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
  if (text.find_first_of("0123456789.") != 0) return {};

  const size_t wholeEnd = std::min(text.find_first_of(".eE"), text.size());
  return (isNegative ? "-" : "") + Strings::Replace(text.substr(0, wholeEnd), ",", "") +
         std::string(text.substr(wholeEnd));
}

}  // namespace

std::optional<int64_t> TrySafeParseToLong(std::string_view text) {
  const std::string number = Normalize(text);
  if (const std::optional<int64_t> plain = Strings::TryParseLong(number)) return plain;
  const std::optional<double> real = Strings::TryParseDouble(number);
  if (!real || std::trunc(*real) != *real || std::abs(*real) > ExactLimit) return std::nullopt;
  return static_cast<int64_t>(*real);
}

std::optional<int> TrySafeParseToInt(std::string_view text) {
  const std::optional<int64_t> wide = TrySafeParseToLong(text);
  if (!wide || !std::in_range<int>(*wide)) return std::nullopt;
  return static_cast<int>(*wide);
}

std::optional<float> TrySafeParseToFloat(std::string_view text) { return Strings::TryParseFloat(Normalize(text)); }

std::optional<double> TrySafeParseToDouble(std::string_view text) { return Strings::TryParseDouble(Normalize(text)); }
