#include "utils/gzip_util.h"

#include <gtest/gtest.h>

#include "support/logged_errors.h"

namespace {

// The cloud keeps a profile as Base64 of gzip; saves from before that are plain text and must read as they are.
TEST(GzipUtil, PlainTextPassesAndOnlyDamagedGzipFails) {
  EXPECT_EQ(GzipUtil::Decompress("hello"), "hello");
  EXPECT_EQ(GzipUtil::Decompress(GzipUtil::Compress("hello")), "hello");
  // "aGVsbG8=" is Base64 of plain text, which is no gzip either.
  EXPECT_EQ(GzipUtil::Decompress("aGVsbG8="), "aGVsbG8=");

  const LoggedErrors errors;
  const std::string packed = GzipUtil::Compress(std::string(200, 'x'));
  EXPECT_EQ(GzipUtil::Decompress(packed.substr(0, 24)), std::nullopt);
  EXPECT_GE(errors.Count("gzip"), 1);
}

}  // namespace
