/*
 * Checks the text and byte codecs, the cipher and hashes, and what Device reads from its
 * surroundings. The codec tests turn known input into its packed or escaped form, often back
 * again, and then hand over malformed input that has to be refused: TryDecode reports it in its
 * result, while the unpackers throw FormatException. The time zone test changes TZ for the whole
 * process and puts it back at its end.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/compression.h"
#include "platform/crypto.h"
#include "platform/device.h"
#include "platform/encoding.h"

namespace {

TEST(Codecs, Base64TakesOnlyWellFormedText) {
  for (const auto& [bytes, text] : {std::pair{"", ""}, {"f", "Zg=="}, {"fo", "Zm8="}, {"foo\xFF\xFE", "Zm9v//4="}}) {
    EXPECT_EQ(Base64::Encode(bytes), text);
    EXPECT_EQ(Base64::Decode(text), bytes);
    EXPECT_EQ(Base64Url::TryDecode(Base64Url::Encode(bytes)), bytes);
  }
  EXPECT_EQ(Base64::Decode("Zm\r\n8=\n"), "fo");
  // Refused in turn: padding cut short, a lone character that carries only six bits, data after
  // the padding, characters outside the alphabet, and padding with nothing before it.
  for (const char* text : {"Zg=", "Z===", "Zg==Zg==", "%%%%", "===="}) EXPECT_FALSE(Base64::TryDecode(text)) << text;
}

// Both ends of a signed request escape with this one function; a difference would refuse every code.
TEST(Codecs, SignedPathsEscapeAsTheServiceSigns) {
  // The slash escapes in upper case (%2F) but the two UTF-8 bytes of the accented letter in lower
  // case (%c3%a9), and a space becomes a plus.
  EXPECT_EQ(UrlText::EscapeForSignature("/v1/promo/AB c'\"\xC3\xA9"), "%2Fv1%2Fpromo%2FAB+c%27%22%c3%a9");
  EXPECT_EQ(UrlText::EscapeForSignature("plain-Text_0.~*()"), "plain-Text_0.~*()");
}

TEST(Codecs, CiphersAndHashesMatchPublishedVectors) {
  const std::string cipher = Crypto::EncryptAes128(Hex::Decode("6bc1bee22e409f96e93d7e117393172a"),
                                                   Hex::Decode("2b7e151628aed2a6abf7158809cf4f3c"),
                                                   Hex::Decode("000102030405060708090a0b0c0d0e0f"));
  EXPECT_EQ(Hex::Encode(cipher.substr(0, 16)), "7649ABAC8119B246CEE98E9B12E9197D");
  EXPECT_TRUE(Hex::Encode(Crypto::Sha256("abc")).starts_with("BA7816BF8F01CFEA"));
  EXPECT_TRUE(Hex::Encode(Crypto::HmacSha256("Jefe", "what do ya want for nothing?")).starts_with("5BDCC146BF60754E"));
}

TEST(Codecs, GzipRefusesAnythingButAWholeMember) {
  for (const std::string& plain : {std::string(), Crypto::RandomBytes(200'000), std::string(1 << 20, 'x')}) {
    std::string packed = Gzip::Compress(plain);
    EXPECT_TRUE(Gzip::Decompress(packed) == plain);
    EXPECT_THROW(Gzip::Decompress(packed.substr(0, packed.size() - 1)), FormatException);
    // A gzip member ends in four bytes of CRC-32 and four of length, so the sixth byte from the
    // end belongs to the checksum. The packed data stays intact and only the comparison of
    // checksums can notice the change.
    packed[packed.size() - 6] ^= 1;
    EXPECT_THROW(Gzip::Decompress(packed), FormatException);
  }
  EXPECT_THROW(Gzip::Decompress(""), FormatException);
  // Deflate of nothing in a zlib wrapping: the right stream without the gzip magic.
  EXPECT_THROW(Gzip::Decompress(std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8)), FormatException);
}

TEST(Codecs, ZipRefusesDamageAndNamesThatEscape) {
  const std::vector<ZipEntry> entries{{"b/one.xml", std::string(5000, '1')}, {"a.txt", ""}};
  const std::string archive = Zip::Pack(entries);
  EXPECT_EQ(Zip::Unpack(archive), entries);
  EXPECT_TRUE(Zip::Unpack(Zip::Pack({})).empty());

  std::string flipped = archive;
  // A local header takes 30 bytes and the name "b/one.xml" 9 more, so without extra fields the
  // first entry's data starts at 39 and byte 45 lies inside it.
  flipped[45] ^= 0x10;
  for (const std::string& bad : {flipped, archive.substr(0, archive.size() / 2), std::string(),
                                 Zip::Pack({{"a/../../x", "x"}}), Zip::Pack({{"/etc/x", "x"}})}) {
    EXPECT_THROW(Zip::Unpack(bad), FormatException);
  }
}

TEST(Device, ReadsTheLanguageOfALocaleAndKeepsItsId) {
  using enum SystemLanguage;
  for (const auto& [locale, language] : {std::pair{"C.UTF-8", English},
                                         {"vi_VN", Vietnamese},
                                         {"pt_BR.UTF-8", Portuguese},
                                         {"zh_TW", ChineseTraditional},
                                         {"fil_PH", Unknown}}) {
    EXPECT_EQ(Device::LanguageOfLocale(locale), language) << locale;
  }
  EXPECT_EQ(Device().UniqueId(), Device().UniqueId());
}

// The zone's standard offset, east positive: summer time is left out, north and south of the equator alike.
TEST(Device, TellsItsZonesStandardOffsetWithoutSummerTime) {
  const char* before = std::getenv("TZ");
  // Copied because setenv may invalidate the pointer from getenv; afterwards the pointer only
  // tells an unset TZ from an empty one.
  const std::string kept = before ? before : "";
  // POSIX zone strings count west as positive, the reverse of the result: "IST-5:30" gives 5 * 60
  // + 30 = 330, and "NST3:30NDT" gives -210.
  for (const auto& [zone, minutes] : {std::pair{"IST-5:30", 330},
                                      {"NST3:30NDT,M3.2.0,M11.1.0", -210},
                                      {"EST5EDT,M3.2.0,M11.1.0", -300},
                                      {"AEST-10AEDT,M10.1.0,M4.1.0/3", 600},
                                      {"UTC0", 0}}) {
    setenv("TZ", zone, 1);
    EXPECT_EQ(Device().StandardOffsetMinutes(), minutes) << zone;
  }
  if (before) {
    setenv("TZ", kept.c_str(), 1);
  } else {
    unsetenv("TZ");
  }
}

}  // namespace
