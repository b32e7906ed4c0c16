/*
 * Covers the text helpers: Format with its patterns, the NAMED_ENUM tables that give enum values
 * their names, and the strict parsers, with numeric conversions at the end. Format throws on a
 * pattern that does not fit its argument, whereas the parsers return an empty result.
 */
#include "base/format.h"

#include <gtest/gtest.h>

#include "base/color.h"
#include "base/date_time.h"
#include "base/geometry.h"
#include "base/math.h"
#include "base/strings.h"

// Outside the unnamed namespace, as in a header, so that the declared marks have a linkage.
namespace declared_ahead {
// Weather gets no NAMED_ENUM here, so its names stay hidden, while Season is declared and then
// named.
DECLARE_NAMED_ENUM(Weather);
DECLARE_NAMED_ENUM(Season);
NAMED_ENUM(Season, Spring, Autumn);

// A value seen only by its declaration may be neither described nor written, since it would fall back to its number.
static_assert(EnumNamesHidden<Weather> && !EnumNamesHidden<Season>);
}  // namespace declared_ahead

namespace {

// Tries what the macro has to parse: an implicit value (Furious is 6), an alias (Cross is 5), an
// expression (Both is 16 + 32 = 48), a negative number and a trailing comma.
NAMED_ENUM(Mood, Calm, Angry = 5, Furious, Cross = Angry, Both = 1 << 4 | 0x20, Low = -1, );

struct Guest {
  NAMED_MEMBER_ENUM(Kind, Walker, Driver);
  std::string ToString() const { return "guest"; }
};

TEST(Format, ShowsNumbersByPattern) {
  // Halves round away from zero by the decimal digits as written: 2.675 gives 2.68 although its
  // binary value lies just below. A result of zero loses its minus sign, widths count characters
  // so that é takes one place, and an alias prints the first name of its value.
  const std::pair<std::string, const char*> cases[] = {
      {Format("{0:D2}:{1:d2}", 5, -7), "05:-07"},
      {Format("{0:F2} {1:F2} {2:F0} {3:F1}", 2.675, 0.995f, 2.5, -0.04), "2.68 1.00 3 0.0"},
      {Format("{0:N1} {1:n0} {2:N0}", 1234567.89, -123456, 999), "1,234,567.9 -123,456 999"},
      {Format("{0:x8} {1:X} {2:X2}", 48879, -1, uint8_t{10}), "0000beef FFFFFFFF 0A"},
      {Format("{0:00} {1:0.##} {2:0.##} {3:.00} {4:#,##0}", 7, 1.5f, 2.0, 0.5, 12345), "07 1.5 2 .50 12,345"},
      {Format("{0:0.#}K {1:0%} {2:0.###}", 9.96, 0.256, 0.00049), "10K 26% 0"},
      {Format("{0} {1} {2} {3}", 0.1f, 3.0, INT64_MIN, NAN), "0.1 3 -9223372036854775808 NaN"},
      {Format("[{0,4}|{0,-4}] {{{1}}}", "é", true), "[   é|é   ] {True}"},
      {Format("{0} {0:D} {1} {2}", Mood::Cross, Guest::Kind::Driver, Mood(99)), "Angry 5 Driver 99"},
      {Format("{0} {1} {2}{3}", Guest(), Vector2(1, 2), std::optional<int>(), 'c'), "guest (1, 2) c"},
      {Format("{0:mm}m {1:yyyy}", TimeSpan(0, 3, 0), DateTime(2027, 1, 4)), "03m 2027"},
      {Format("{0}", FormatException("bad")), "FormatException: bad"},
  };
  for (const auto& [actual, expected] : cases) EXPECT_EQ(actual, expected);
}

TEST(Format, RejectsPatternsThatDoNotFit) {
  // The one argument is the double 1.5, so index 1 does not exist and D, a pattern for whole
  // numbers, does not apply.
  for (const char* pattern : {"{1}", "{", "}", "{0", "{}", "{name}", "{-1}", "{0,x}", "{0:D}"}) {
    EXPECT_THROW(Format(pattern, 1.5), FormatException) << pattern;
  }
}

TEST(NamedEnum, TableAgreesWithTheCompiler) {
  // The order is that of the declaration, not of the numbers, and the alias keeps its own entry.
  EXPECT_EQ(EnumValues<Mood>(),
            (std::vector{Mood::Calm, Mood::Angry, Mood::Furious, Mood::Cross, Mood::Both, Mood::Low}));
  EXPECT_EQ(ParseEnum<Mood>("Furious"), Mood::Furious);
  EXPECT_EQ(ParseEnum<Mood>("furious"), std::nullopt);
  EXPECT_EQ(ParseEnum<Mood>("furious", true), Mood::Furious);
}

TEST(Parsing, TakesWholeValuesOnly) {
  EXPECT_EQ(Strings::TryParseInt(" +12 "), 12);
  for (const char* text : {"", "1.5", "12x", "+-1", "2147483648"}) EXPECT_FALSE(Strings::TryParseInt(text)) << text;
  // Each digit of the short form is doubled, so the final 8 becomes an alpha of 0x88.
  EXPECT_EQ(Color::TryParseHex("#f008"), Color::FromBytes(255, 0, 0, 0x88));
  for (const char* text : {"f00", "#", "#12345", "#gg0000"}) EXPECT_FALSE(Color::TryParseHex(text)) << text;
}

TEST(Strings, CountsCharactersRatherThanBytes) {
  std::string text;
  // These characters take 1, 2, 3 and 4 bytes, so a cut by bytes would give another result.
  for (char32_t c : U"aé€🍩") Strings::AppendCodePoint(text, c);
  EXPECT_EQ(Strings::Left(text, 4), "aé€🍩");
  // The sequence that breaks off after two bytes counts as one character.
  EXPECT_EQ(Strings::CountCodePoints("a\xF0\x9F"), 2u);
}

// Ties go to the even neighbour, unlike in Format, and values out of range stop at the limit. NaN
// becomes 0.
TEST(Math, ConversionsSaturateAndRoundToEven) {
  EXPECT_EQ(Math::RoundToInt(2.5f), 2);
  EXPECT_EQ(Math::RoundToInt(3.5f), 4);
  EXPECT_EQ(Math::ToInt(1e20), INT32_MAX);
  EXPECT_EQ(Math::ToLong(-1e30), INT64_MIN);
  EXPECT_EQ(Math::ToInt(NAN), 0);
}

}  // namespace
