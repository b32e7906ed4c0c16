/*
 * Checks how a drive's progress becomes its icon's fill: 0.05 is lifted to 0.08, 1.4 capped at 1.
 */
#include <gtest/gtest.h>

#include "cooking/ui/charity/charity_windows.h"

TEST(CharityWindows, IconFillShowsASliverOfABarelyBegunDrive) {
  struct Case {
    float fraction, fill;
  };
  for (const Case& c :
       {Case{0, 0}, Case{0.05f, 0.08f}, Case{0.1f, 0.1f}, Case{0.5f, 0.5f}, Case{1.4f, 1}, Case{-1, 0}}) {
    EXPECT_FLOAT_EQ(CharityWindows::IconFill(c.fraction), c.fill) << c.fraction;
  }
}
