/*
 * Checks the text form of single values by reading a text into a fresh value and writing that
 * value out again. Reading takes a FieldContext, through which a loader can pass its own data to a
 * type's ReadField. Text that does not fit its type throws FormatException.
 */
#include "base/fields.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>

#include "base/color.h"
#include "base/exception.h"
#include "base/geometry.h"

namespace {

// The values are separate bits, so that several names can be combined in one text.
NAMED_ENUM(Topping, None, Cream = 1, Nuts = 2, Cherry = 4);

// Starts from a default value, so the result shows what the text set and what it left alone.
template <class T>
std::string Reread(std::string_view text) {
  T value = T();
  FieldContext context;
  FieldRefOf(value).ReadText(text, context);
  return FieldRefOf(value).WriteText(context).value();
}

TEST(Fields, SingleValuesSurviveTheirTextForm) {
  EXPECT_EQ(Reread<float>("0.1"), "0.1");
  EXPECT_EQ(Reread<float>("-Infinity"), "-Infinity");
  EXPECT_EQ(Reread<std::int8_t>("-128"), "-128");
  EXPECT_EQ(Reread<std::uint64_t>("18446744073709551615"), "18446744073709551615");
  EXPECT_EQ(Reread<std::optional<bool>>("True"), "true");
  EXPECT_EQ(Reread<Topping>("Nuts"), "Nuts");
  // Cream and Cherry make 1 + 4 = 5, which has no name of its own and is written as a number.
  EXPECT_EQ(Reread<Topping>("Cream, Cherry"), "5");
  EXPECT_EQ(Reread<Vector2>("1.5"), "1.5 1.5");
  // Extra spaces are skipped and the component not given is 0; Vector2 instead repeats a single
  // number.
  EXPECT_EQ(Reread<Vector3>("1  -2"), "1 -2 0");
  EXPECT_EQ(Reread<Color>("1 0 0"), "#FF0000FF");
  EXPECT_EQ(Reread<DateTime>("2027-01-10T10:00:00"), "2027-01-10T10:00:00");
  EXPECT_EQ(Reread<DateTime>("2027-01-10T10:00:00.25"), "2027-01-10T10:00:00.25");
  EXPECT_EQ(Reread<TimeSpan>("1.02:03:04"), "1.02:03:04");
}

TEST(Fields, BadTextIsAnError) {
  EXPECT_THROW(Reread<int>("1.5"), FormatException);
  // One more than the largest int, so it must not wrap round.
  EXPECT_THROW(Reread<int>("2147483648"), FormatException);
  EXPECT_THROW(Reread<unsigned>("-1"), FormatException);
  EXPECT_THROW(Reread<bool>("1"), FormatException);
  EXPECT_THROW(Reread<Topping>("nuts"), FormatException);
  EXPECT_THROW(Reread<Vector2>("1 2 3"), FormatException);
  EXPECT_THROW(Reread<Color>("#12"), FormatException);
}

// A loader with data of its own to offer to the fields it reads.
struct Pantry : FieldContext {
  int shelf = 7;
};

struct Jar {
  int shelf = 0;
};

// Ignores the text and takes the value from the loader. As throws if the context is not a Pantry.
void ReadField(Jar& jar, std::string_view, FieldContext& context) { jar.shelf = context.As<Pantry>().shelf; }

TEST(Fields, ATextFormReachesItsLoaderAndNoOther) {
  Jar jar;
  Pantry pantry;
  FieldRefOf(jar).ReadText("", pantry);
  EXPECT_EQ(jar.shelf, 7);

  FieldContext plain;
  EXPECT_THROW(FieldRefOf(jar).ReadText("", plain), InvalidOperationException);
}

}  // namespace
