#include "utils/compress_tool.h"

#include <gtest/gtest.h>

#include <string>

#include "base/exception.h"

namespace {

// Our members are plain gzip that any gzip reader takes, and a member that another gzip writer made reads back here:
// the table cache's files are written and read in this form.
TEST(CompressTool, TextGoesIntoOneGzipMemberAndComesBackWhole) {
  const std::string text = "h\xc3\xa9llo \xf0\x9f\x98\x80";  // beyond the basic plane too
  const std::string packed = CompressTool::CompressGZipFromString(text);
  ASSERT_GE(packed.size(), 18u);
  EXPECT_EQ(packed.substr(0, 3), std::string("\x1f\x8b\x08", 3)) << "the gzip magic and deflate";
  EXPECT_EQ(CompressTool::DecompressGZipToString(packed), text);

  const std::string elsewhere(
      "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\xcb\x38\xbc\x32\x27\x27\x5f\xe1\xc3\xfc\x19\x0d\x00\x32\x2c\x27\x8d"
      "\x0b\x00\x00\x00",
      31);
  EXPECT_EQ(CompressTool::DecompressGZipToString(elsewhere), text);

  EXPECT_EQ(CompressTool::DecompressGZipToString(CompressTool::CompressGZip("")), "");
  EXPECT_THROW(CompressTool::DecompressGZip("not a member"), FormatException);
}

}  // namespace
