#pragma once

#include <optional>
#include <string>
#include <string_view>

/// AES-128 in CBC mode, as bytes, Base64 or hex. The key doubles as the vector unless one is given.
///
/// A cipher error is logged and gives none. Text that is not Base64 or hex throws `FormatException`.
/// The keys are service settings, which only the main thread may be the first to read.
namespace CryptoUtil {

/// The key of files on the device, cut from the joined pieces of its settings and reversed.
std::string Key();
/// The key of the service channel.
std::string NetworkKey();

std::optional<std::string> EncryptAes128(std::string_view data, std::string_view key);
std::optional<std::string> EncryptAes128ToBase64(std::string_view data, std::string_view key = Key());
std::optional<std::string> EncryptAes128ToHex(std::string_view text, std::string_view key);

std::optional<std::string> DecryptAes128(std::string_view data, std::string_view key);
std::optional<std::string> DecryptAes128(std::string_view data, std::string_view key, std::string_view iv);
std::optional<std::string> DecryptAes128FromBase64ToBytes(std::string_view data, std::string_view key = Key());
/// Throws `ArgumentNullException` where the others give none.
std::string DecryptAes128FromBase64(std::string_view data, std::string_view key = Key());
std::optional<std::string> DecryptAes128FromBase64(std::string_view data, std::string_view key, std::string_view iv);
std::optional<std::string> DecryptAes128FromHex(std::string_view data, std::string_view key);

/// The guild bingo's own key and vector. These log nothing, and throw every error.
std::string EncryptAES_Bingo(std::string_view plainText);
std::string DecryptAES_Bingo(std::string_view encrypted);

/// By characters, not bytes.
std::string Reverse(std::string_view text);

std::string ByteToHex(std::string_view bytes);
std::string HexToByte(std::string_view text);
bool IsBase64(std::string_view text);

}  // namespace CryptoUtil
