#pragma once

#include <string>
#include <string_view>

/// For the few formats that count in UTF-16 code units.
namespace Utf16 {
std::u16string FromUtf8(std::string_view text);
/// Half of a pair that stands alone becomes U+FFFD.
std::string ToUtf8(std::u16string_view units);
}  // namespace Utf16
