#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string_view>
#include <utility>

// Numbers in every style that documents and servers use: " 5 ", "5-", "(5)", "1,000", "1e3", and "12.0" for an
// integer. The locale plays no part.

/// A whole number as its sign and magnitude, so that the largest unsigned values read as well as the smallest signed.
struct WholeNumber {
  bool IsNegative = false;
  uint64_t Magnitude = 0;

  /// None when the type cannot hold it.
  template <class T>
  std::optional<T> As() const {
    if (!IsNegative || Magnitude == 0) {
      if (!std::in_range<T>(Magnitude)) return std::nullopt;
      return static_cast<T>(Magnitude);
    }
    if (Magnitude - 1 > static_cast<uint64_t>(std::numeric_limits<int64_t>::max())) return std::nullopt;
    const int64_t negative = -static_cast<int64_t>(Magnitude - 1) - 1;
    if (!std::in_range<T>(negative)) return std::nullopt;
    return static_cast<T>(negative);
  }
};

/// Exact to the last digit: "1.8e19" and "9007199254740993.0" are whole numbers, "1.5" and "1e-3" are not.
std::optional<WholeNumber> TrySafeParseToWhole(std::string_view text);
std::optional<int> TrySafeParseToInt(std::string_view text);
std::optional<int64_t> TrySafeParseToLong(std::string_view text);
std::optional<float> TrySafeParseToFloat(std::string_view text);
std::optional<double> TrySafeParseToDouble(std::string_view text);
