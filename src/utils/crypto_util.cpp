/*
 * Joins the AES cipher with the Base64 and hex encodings, using keys read from the service
 * settings. Encrypting runs the cipher first and encodes its result, while decrypting decodes the
 * text first. Outside the bingo pair, the cipher runs inside Logged, which turns an exception into
 * a log entry and none. Decoding happens before that guard, so malformed text still throws to the
 * caller.
 */
#include "utils/crypto_util.h"

#include <nlohmann/json.hpp>
#include <vector>

#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "framework/log/debug.h"
#include "platform/crypto.h"
#include "platform/encoding.h"

namespace {

constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr size_t FileKeyStart = 33;
constexpr size_t FileKeyLength = 16;

std::string Setting(const std::string& name) { return ServiceSettings::Current().GetString(name); }

// Passes none through unencoded, so a failed encryption stays distinct from an empty text.
std::optional<std::string> Encoded(const std::optional<std::string>& bytes, std::string (*encode)(std::string_view)) {
  return bytes ? std::optional(encode(*bytes)) : std::nullopt;
}

template <class Operation>
std::optional<std::string> Logged(std::string_view name, Operation operation) {
  try {
    return operation();
  } catch (const Exception& error) {
    Debug::LogErrorFormat("{0} {1}", name, ToText(error));
    return std::nullopt;
  }
}

}  // namespace

namespace CryptoUtil {

std::string Key() {
  // Never kept whole: cut from its pieces at every read.
  const ServiceSettings& settings = ServiceSettings::Current();
  const std::string separator = settings.GetString("file_key_separator");
  std::string joined;
  for (const JsonValue& piece : settings.Get("file_key_pieces")) {
    // The separator goes in only once some text has been joined, so empty pieces at the front add
    // none.
    if (!joined.empty()) joined += separator;
    joined += piece.get<std::string>();
  }
  // Takes characters 33 to 48 of the joined text, the 16 bytes that AES-128 needs. A joined text
  // shorter than 33 makes substr throw, and one shorter than 49 gives a key that is too short.
  return Reverse(joined.substr(FileKeyStart, FileKeyLength));
}

std::string NetworkKey() { return ServiceSettings::Current().NetworkKey(); }

std::string Reverse(std::string_view text) {
  std::vector<char32_t> characters;
  while (!text.empty()) characters.push_back(Strings::PopCodePoint(text));
  std::string reversed;
  for (auto character = characters.rbegin(); character != characters.rend(); ++character)
    Strings::AppendCodePoint(reversed, *character);
  return reversed;
}

std::optional<std::string> EncryptAes128(std::string_view data, std::string_view key) {
  return Logged("EncryptAes128", [&] { return Crypto::EncryptAes128(data, key, key); });
}

std::optional<std::string> EncryptAes128ToBase64(std::string_view data, std::string_view key) {
  return Encoded(EncryptAes128(data, key), Base64::Encode);
}

std::optional<std::string> EncryptAes128ToHex(std::string_view text, std::string_view key) {
  return Encoded(EncryptAes128(text, key), Hex::Encode);
}

std::optional<std::string> DecryptAes128(std::string_view data, std::string_view key) {
  return DecryptAes128(data, key, key);
}

std::optional<std::string> DecryptAes128(std::string_view data, std::string_view key, std::string_view iv) {
  return Logged("DecryptAes128", [&] { return Crypto::DecryptAes128(data, key, iv); });
}

std::optional<std::string> DecryptAes128FromBase64ToBytes(std::string_view data, std::string_view key) {
  return DecryptAes128FromBase64(data, key, key);
}

std::string DecryptAes128FromBase64(std::string_view data, std::string_view key) {
  std::optional<std::string> text = DecryptAes128FromBase64(data, key, key);
  if (!text) throw ArgumentNullException("The text could not be decrypted.");
  return std::move(*text);
}

std::optional<std::string> DecryptAes128FromBase64(std::string_view data, std::string_view key, std::string_view iv) {
  return DecryptAes128(Base64::Decode(data), key, iv);
}

std::optional<std::string> DecryptAes128FromHex(std::string_view data, std::string_view key) {
  return DecryptAes128(Hex::Decode(data), key);
}

std::string EncryptAES_Bingo(std::string_view plainText) {
  return Base64::Encode(Crypto::EncryptAes128(plainText, Setting("bingo_key"), Setting("bingo_iv")));
}

std::string DecryptAES_Bingo(std::string_view encrypted) {
  const std::string text = Crypto::DecryptAes128(Base64::Decode(encrypted), Setting("bingo_key"), Setting("bingo_iv"));
  // Drops a leading UTF-8 byte order mark, three bytes long, which would otherwise end up in the
  // caller's text.
  return text.substr(text.starts_with(ByteOrderMark) ? ByteOrderMark.size() : 0);
}

std::string ByteToHex(std::string_view bytes) { return Hex::Encode(bytes); }

std::string HexToByte(std::string_view text) { return Hex::Decode(text); }

bool IsBase64(std::string_view text) {
  // Padded Base64 comes in groups of four characters, so other lengths, blanks and empty text are
  // refused without a decode or a log entry.
  if (text.empty() || text.size() % 4 != 0 || text.find_first_of(" \t\r\n") != std::string_view::npos) return false;
  // Only the form is tested: a plain word such as "abcd" passes too. A text that fails here leaves
  // an entry in the log.
  return Logged("IsBase64", [&] { return Base64::Decode(text); }).has_value();
}

}  // namespace CryptoUtil
