#pragma once

#include <string>
#include <string_view>

#include "framework/results.h"

/// The decoded text, which is empty after a failure.
using EncodingResult = Result<std::string>;

/// Base64 of text. A `std::string` is its own UTF-8 bytes, so there is nothing else to convert.
namespace EncodingUtils {

std::string StringToBase64(std::string_view text);
EncodingResult TryToDecodeStringFromBase64(std::string_view base64);
std::string SafeDecodeStringFromBase64(std::string_view base64, std::string fallback);
/// The first character outside the alphabet, up to two "=" at the end aside; -1 if there is none, 0 for no text.
int GetInvalidBase64CharIndex(std::string_view value);
bool IsValidBase64Char(char c);

}  // namespace EncodingUtils
