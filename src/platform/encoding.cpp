#include "platform/encoding.h"

#include <openssl/evp.h>

#include <algorithm>
#include <cctype>
#include <charconv>

#include "base/exception.h"

namespace {

unsigned char* Unsigned(char* bytes) { return reinterpret_cast<unsigned char*>(bytes); }
const unsigned char* Unsigned(const char* bytes) { return reinterpret_cast<const unsigned char*>(bytes); }

std::optional<char> HexByte(std::string_view digits) {
  unsigned char value = 0;
  const char* end = digits.data() + digits.size();
  if (digits.size() != 2 || std::from_chars(digits.data(), end, value, 16).ptr != end) return std::nullopt;
  return static_cast<char>(value);
}

}  // namespace

std::string Base64::Encode(std::string_view bytes) {
  std::string text((bytes.size() + 2) / 3 * 4, '\0');
  EVP_EncodeBlock(Unsigned(text.data()), Unsigned(bytes.data()), static_cast<int>(bytes.size()));
  return text;
}

std::optional<std::string> Base64::TryDecode(std::string_view text) {
  std::string digits(text);
  std::erase_if(digits, [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; });
  const size_t padding = digits.ends_with("==") ? 2 : digits.ends_with('=') ? 1 : 0;
  const std::string_view body(digits.data(), digits.size() - padding);
  if (digits.size() % 4 != 0 || !std::ranges::all_of(body, IsDigit)) return std::nullopt;

  std::string bytes(digits.size() / 4 * 3, '\0');
  EVP_DecodeBlock(Unsigned(bytes.data()), Unsigned(digits.data()), static_cast<int>(digits.size()));
  bytes.resize(bytes.size() - padding);
  return bytes;
}

std::string Base64::Decode(std::string_view text) {
  std::optional<std::string> bytes = TryDecode(text);
  if (!bytes) throw FormatException("The text is not valid Base64.");
  return std::move(*bytes);
}

bool Base64::IsDigit(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '+' || c == '/';
}

std::string Base64Url::Encode(std::string_view bytes) {
  std::string text = Base64::Encode(bytes);
  std::ranges::replace(text, '+', '-');
  std::ranges::replace(text, '/', '_');
  std::erase(text, '=');
  return text;
}

std::optional<std::string> Base64Url::TryDecode(std::string_view text) {
  std::string standard(text);
  std::ranges::replace(standard, '-', '+');
  std::ranges::replace(standard, '_', '/');
  standard.resize((standard.size() + 3) / 4 * 4, '=');
  return Base64::TryDecode(standard);
}

std::string Hex::Encode(std::string_view bytes) {
  constexpr std::string_view Digits = "0123456789ABCDEF";
  std::string text;
  for (const unsigned char byte : bytes) text += {Digits[byte >> 4], Digits[byte & 15]};
  return text;
}

std::string Hex::Decode(std::string_view text) {
  std::string bytes;
  for (; text.size() >= 2; text.remove_prefix(2)) {
    const std::optional<char> byte = HexByte(text.substr(0, 2));
    if (!byte) throw FormatException("The text is not hexadecimal.");
    bytes += *byte;
  }
  return bytes;
}

std::string UrlText::Escape(std::string_view text) {
  std::string escaped;
  for (const char& c : text) {
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == '.' || c == '~') {
      escaped += c;
    } else {
      escaped += '%' + Hex::Encode({&c, 1});
    }
  }
  return escaped;
}

std::string UrlText::EscapeForSignature(std::string_view text) {
  static constexpr std::string_view Reserved = "\"\\`@&;:<>=?'/!#%+$,{}|^[]";
  static constexpr std::string_view Digits = "0123456789abcdef";
  std::string escaped;
  for (const char letter : text) {
    const auto byte = static_cast<unsigned char>(letter);
    if (letter == ' ') {
      escaped += '+';
    } else if (letter == '/') {
      escaped += "%2F";
    } else if (byte < 32 || byte > 126 || Reserved.find(letter) != std::string_view::npos) {
      escaped += {'%', Digits[byte >> 4], Digits[byte & 15]};
    } else {
      escaped += letter;
    }
  }
  return escaped;
}

std::string UrlText::Unescape(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const std::optional<char> byte = text[0] == '%' ? HexByte(text.substr(1, 2)) : std::nullopt;
    plain += byte.value_or(text[0]);
    text.remove_prefix(byte ? 3 : 1);
  }
  return plain;
}
