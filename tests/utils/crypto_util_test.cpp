/*
 * Checks the AES-128, Base64 and hex helpers with keys cut from service settings that the test
 * overrides. Cipher failures are logged, while malformed text throws; LoggedErrors counts what was
 * logged.
 */
#include "utils/crypto_util.h"

#include <gtest/gtest.h>

#include "framework/context/service_settings.h"
#include "support/logged_errors.h"

namespace {

using namespace CryptoUtil;

TEST(CryptoUtil, KeysComeFromTheSettings) {
  ServiceSettings::Current().Override(R"({"shared_secret": "........fedcba9876543210...."})");
  EXPECT_EQ(NetworkKey(), "0123456789abcdef");
  // The pieces are joined with the separator, so fedcba98, 765 and 43210 make fedcba9876543210,
  // which is then reversed like the network key.
  ServiceSettings::Current().Override(R"({"file_key_pieces": ["..............................", "fedcba98",
    "43210........................."], "file_key_separator": "765"})");
  EXPECT_EQ(Key(), "0123456789abcdef");
  // Reversed by characters: turning the bytes around would break the two-byte é.
  EXPECT_EQ(Reverse("héllo"), "olléh");
  // From: printf hello | openssl enc -aes-128-cbc -a -K 30..66 -iv 30..66
  EXPECT_EQ(EncryptAes128ToBase64("hello", NetworkKey()), "MOfLtxzZ0YgS4+5cPylFYw==");
  EXPECT_EQ(DecryptAes128FromHex(*EncryptAes128ToHex("héllo", Key()), Key()), "héllo");
  EXPECT_EQ(DecryptAES_Bingo(EncryptAES_Bingo("\xEF\xBB\xBF{}")), "{}");
  const std::optional<std::string> empty = EncryptAes128ToBase64("", Key());
  ASSERT_TRUE(empty);
  // Padding fills even an empty text up to a block of 16 bytes, and 16 bytes are 24 characters of
  // Base64, the last two of them padding.
  EXPECT_EQ(empty->size(), 24u) << "one block";
  EXPECT_TRUE(empty->ends_with("=="));
  EXPECT_EQ(DecryptAes128FromBase64(*empty, Key()), "");
}

TEST(CryptoUtil, CipherErrorsAreLoggedAndFormatErrorsThrown) {
  const LoggedErrors errors;
  const std::string foreign = *EncryptAes128ToBase64("secret", "0123456789abcdef");
  EXPECT_FALSE(EncryptAes128("x", "fifteen letters"));
  EXPECT_FALSE(DecryptAes128FromBase64ToBytes(foreign));
  EXPECT_THROW(DecryptAes128FromBase64(foreign), ArgumentNullException);
  EXPECT_THROW(DecryptAes128FromBase64ToBytes("*"), FormatException);
  EXPECT_THROW(HexToByte("0g"), FormatException);
  // A last digit without a partner is dropped.
  EXPECT_EQ(HexToByte("0aF"), "\n");
  EXPECT_FALSE(EncryptAes128("x", "seventeen letters"));
  EXPECT_FALSE(EncryptAes128("x", "sixteen letters\xC3\xA9")) << "sixteen characters, seventeen bytes";
  EXPECT_FALSE(DecryptAes128FromBase64(foreign, Key(), Key())) << "the form with an IV answers null";
  EXPECT_EQ(ByteToHex("\x0A\xFF"), "0AFF");
  // One for each of the three keys of a wrong size; malformed Base64 and hex add nothing.
  EXPECT_EQ(errors.Count("EncryptAes128 "), 3);
  EXPECT_EQ(errors.Count("DecryptAes128 "), 3);

  for (const char* text : {"", "QUJDR", "QUJDRQ", "QU D", "QU*D"}) EXPECT_FALSE(IsBase64(text));
  EXPECT_TRUE(IsBase64("QUJD"));
  EXPECT_EQ(errors.Count("IsBase64 "), 1);
}

}  // namespace
