/*
 * Wraps OpenSSL and zlib so that callers pass and receive raw bytes in strings. Both cipher
 * directions share one routine, which checks the lengths first and turns an OpenSSL failure into a
 * `CryptoException`; the plain hashes share another that sizes its result from the algorithm. No
 * state is kept between calls.
 */
#include "platform/crypto.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/hmac.h>
#include <openssl/rand.h>
#include <zlib.h>

#include <memory>

namespace {

constexpr size_t AesBlockSize = 16;

const unsigned char* In(std::string_view bytes) { return reinterpret_cast<const unsigned char*>(bytes.data()); }
unsigned char* Out(std::string& bytes) { return reinterpret_cast<unsigned char*>(bytes.data()); }

std::string RunAes(bool encrypt, std::string_view input, std::string_view key, std::string_view iv) {
  if (key.size() != AesBlockSize || iv.size() != AesBlockSize) {
    throw CryptoException("The key and the initialisation vector must be 16 bytes long.");
  }
  const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                                EVP_CIPHER_CTX_free);
  // Padding adds 1 to 16 bytes: 5 bytes encrypt to 16, and 16 bytes to 32. One block beyond the
  // input is therefore enough, and the resize below cuts off what was not used.
  std::string output(input.size() + AesBlockSize, '\0');
  int body = 0;
  int tail = 0;
  // The chain stops at the first failure, so the final step runs only once `body` is known. When
  // decrypting, that step checks the padding, which is where a wrong key usually shows.
  if (!EVP_CipherInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, In(key), In(iv), encrypt) ||
      !EVP_CipherUpdate(context.get(), Out(output), &body, In(input), static_cast<int>(input.size())) ||
      !EVP_CipherFinal_ex(context.get(), Out(output) + body, &tail)) {
    // OpenSSL queues errors per thread. Entries left behind could be taken for the failure of a
    // later call on this thread.
    ERR_clear_error();
    throw CryptoException("The data is damaged or belongs to another key.");
  }
  output.resize(static_cast<size_t>(body + tail));
  return output;
}

// Gives raw bytes, not hex: 16 for MD5, 32 for SHA-256.
std::string Digest(const EVP_MD* algorithm, std::string_view bytes) {
  std::string digest(static_cast<size_t>(EVP_MD_get_size(algorithm)), '\0');
  EVP_Digest(bytes.data(), bytes.size(), Out(digest), nullptr, algorithm, nullptr);
  return digest;
}

}  // namespace

std::string Crypto::EncryptAes128(std::string_view plain, std::string_view key, std::string_view iv) {
  return RunAes(true, plain, key, iv);
}

std::string Crypto::DecryptAes128(std::string_view cipher, std::string_view key, std::string_view iv) {
  return RunAes(false, cipher, key, iv);
}

std::string Crypto::Md5(std::string_view bytes) { return Digest(EVP_md5(), bytes); }

std::string Crypto::Sha256(std::string_view bytes) { return Digest(EVP_sha256(), bytes); }

std::string Crypto::HmacSha256(std::string_view key, std::string_view bytes) {
  std::string code(static_cast<size_t>(EVP_MD_get_size(EVP_sha256())), '\0');
  HMAC(EVP_sha256(), key.data(), static_cast<int>(key.size()), In(bytes), bytes.size(), Out(code), nullptr);
  return code;
}

uint32_t Crypto::Crc32(std::string_view bytes) { return static_cast<uint32_t>(crc32_z(0, In(bytes), bytes.size())); }

std::string Crypto::RandomBytes(size_t count) {
  std::string bytes(count, '\0');
  if (RAND_bytes(Out(bytes), static_cast<int>(count)) != 1) throw CryptoException("The system gives no random bytes.");
  return bytes;
}

// The lengths are compared openly; only the contents are compared in constant time.
bool Crypto::SecretsEqual(std::string_view first, std::string_view second) {
  return first.size() == second.size() && CRYPTO_memcmp(first.data(), second.data(), first.size()) == 0;
}
