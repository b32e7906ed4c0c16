/*
 * Pins the texts and stack traces of the framework's exceptions, using patterns only where the
 * content varies between runs.
 */
#include "framework/exceptions.h"

#include <gmock/gmock.h>

namespace {

TEST(WrapperException, CarriesAStackEvenWhenNeverThrown) {
  // The exception is built but never thrown, so it has no trace of its own; wrapping records the
  // current frames, and the message says so.
  const WrapperException wrapped = WrapperException::Wrap(FormatException("burnt"));
  EXPECT_STREQ(wrapped.what(), "Exception of type 'FormatException' with missing stacktrace (trace frames recorded).");
  EXPECT_THAT(wrapped.InnerText(), testing::HasSubstr("burnt"));
  // Addresses differ from run to run, so only their form is checked, with at least one frame
  // required.
  EXPECT_THAT(wrapped.StackTrace(), testing::MatchesRegex("at( 0x[0-9a-f]+)+"));

  // A trace that came from elsewhere is kept as it is; nothing of this call is added.
  EXPECT_EQ(WrapperException::Wrap("lost", "at 0x10").StackTrace(), "at 0x10");
  EXPECT_THAT(FullText(WrapperException::Wrap("lost", "at 0x10")), testing::EndsWith("lost\n  at 0x10"));
}

TEST(WrapperException, ArgumentMessagesNameTheContextOnlyWhenGiven) {
  EXPECT_STREQ(InvalidArgumentException::Null("recipe").what(), "Argument 'recipe' is null.");
  EXPECT_STREQ(InvalidArgumentException::Empty("recipe", "Oven").what(), "Argument 'recipe' is empty for 'Oven'.");
  EXPECT_STREQ(InvocationException("Oven.Bake", FormatException("cold")).what(), "Failed to call 'Oven.Bake'");
  EXPECT_STREQ(MalformedBase64Exception("save.xml", 3, "[0-5]: 'QU%'", FormatException("bad")).what(),
               "Invalid base64 string at 3 [0-5]: 'QU%' in 'save.xml', exception: FormatException: bad");
  // The names are joined by line breaks, with none after the last and the closing quote straight
  // behind it.
  EXPECT_STREQ(ImageValidateException({"a.png", "b.png"}).what(),
               "Image validation failed! \n'Invalid Images: \na.png\nb.png'");
}

}  // namespace
