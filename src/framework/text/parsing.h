#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

// Numbers in every style that documents and servers use: " 5 ", "5-", "(5)", "1,000", "1e3", and "12.0" for an
// integer. The locale plays no part.

std::optional<int> TrySafeParseToInt(std::string_view text);
std::optional<int64_t> TrySafeParseToLong(std::string_view text);
std::optional<float> TrySafeParseToFloat(std::string_view text);
std::optional<double> TrySafeParseToDouble(std::string_view text);
