#pragma once

#include <optional>
#include <string>
#include <string_view>

/// The standard alphabet with padding and no line breaks.
namespace Base64 {
std::string Encode(std::string_view bytes);
/// White space is skipped; anything else that does not belong gives none.
std::optional<std::string> TryDecode(std::string_view text);
/// Throws `FormatException`.
std::string Decode(std::string_view text);
bool IsDigit(char c);
}  // namespace Base64

/// The alphabet for addresses and tokens, without padding.
namespace Base64Url {
std::string Encode(std::string_view bytes);
std::optional<std::string> TryDecode(std::string_view text);
}  // namespace Base64Url

namespace Hex {
/// Two upper-case digits a byte.
std::string Encode(std::string_view bytes);
/// Ignores an odd last character. Throws `FormatException`.
std::string Decode(std::string_view text);
}  // namespace Hex

/// Percent-encoding of one path segment or query value.
namespace UrlText {
std::string Escape(std::string_view text);
/// Leaves a malformed escape as it stands.
std::string Unescape(std::string_view text);
/// The form of a path that signed requests sign: a blank as '+', reserved and unprintable bytes as lower-case
/// escapes, but the slash as "%2F". Both ends of a signature must escape alike.
std::string EscapeForSignature(std::string_view text);
}  // namespace UrlText
