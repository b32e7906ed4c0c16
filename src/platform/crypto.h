#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "base/exception.h"

/// A key of the wrong length, or ciphertext that does not decrypt under its key.
class CryptoException : public Exception {
 public:
  using Exception::Exception;
};

/// Ciphers and hashes over raw bytes. Safe on any thread.
namespace Crypto {
/// AES-128 in CBC mode with PKCS#7 padding; the key and the vector are 16 bytes each.
std::string EncryptAes128(std::string_view plain, std::string_view key, std::string_view iv);
std::string DecryptAes128(std::string_view cipher, std::string_view key, std::string_view iv);

std::string Md5(std::string_view bytes);
std::string Sha256(std::string_view bytes);
std::string HmacSha256(std::string_view key, std::string_view bytes);
uint32_t Crc32(std::string_view bytes);

/// Unpredictable, and untouched by the game's seed.
std::string RandomBytes(size_t count);
/// Compares in a time that does not tell where the two differ.
bool SecretsEqual(std::string_view first, std::string_view second);
}  // namespace Crypto
