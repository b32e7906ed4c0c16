/*
 * Encodes and decodes Base64 text, offering a decoder that returns the exception and one that
 * returns a fallback, plus a check that locates the first bad character.
 */
#include "framework/text/encoding_utils.h"

#include <algorithm>

#include "platform/encoding.h"

std::string EncodingUtils::StringToBase64(std::string_view text) { return Base64::Encode(text); }

EncodingResult EncodingUtils::TryToDecodeStringFromBase64(std::string_view base64) {
  // No name is passed, so a failure isn't logged and is known only from the result.
  return SafeCallWrapper::Call([&] { return Base64::Decode(base64); });
}

std::string EncodingUtils::SafeDecodeStringFromBase64(std::string_view base64, std::string fallback) {
  return Base64::TryDecode(base64).value_or(std::move(fallback));
}

int EncodingUtils::GetInvalidBase64CharIndex(std::string_view value) {
  // At most two are removed: "==" becomes empty and gives 0, while an "=" further inside stays and
  // is tested like any other character.
  for (int padding = 0; padding < 2 && value.ends_with('='); ++padding) value.remove_suffix(1);
  if (value.empty()) return 0;
  const auto invalid = std::ranges::find_if_not(value, IsValidBase64Char);
  return invalid == value.end() ? -1 : static_cast<int>(invalid - value.begin());
}

bool EncodingUtils::IsValidBase64Char(char c) { return Base64::IsDigit(c); }
