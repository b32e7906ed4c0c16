#pragma once

#include <string>
#include <string_view>

/// Between our UTF-8 texts and bytes in other character sets. An unknown set throws `NotSupportedException`.
namespace Charset {

inline constexpr const char* Utf8 = "UTF-8";
inline constexpr const char* Utf16 = "UTF-16LE";
inline constexpr const char* Latin1 = "ISO-8859-1";
inline constexpr const char* EucKr = "EUC-KR";

/// A character that the set lacks becomes "?".
std::string Encode(std::string_view text, const char* charset);
/// A malformed byte, or a character cut short by the end, becomes U+FFFD.
std::string Decode(std::string_view bytes, const char* charset);

}  // namespace Charset
