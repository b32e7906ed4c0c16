#include <gtest/gtest.h>

#include "cooking/ui/marathon/marathon_windows.h"

// Steps of 3, 6 and 10 wins each take a third of the bar.
TEST(MarathonWindows, ProgressFillGivesEachStepAnEqualShare) {
  const std::vector<int> counts{3, 6, 10};
  struct Case {
    int progress;
    float fill;
  };
  for (const Case& c : {Case{0, 0}, Case{2, 2.f / 9}, Case{3, 1.f / 3}, Case{4, 1.f / 3 + 1.f / 9},
                        Case{8, 2.f / 3 + 0.5f / 3}, Case{10, 1}, Case{14, 1}}) {
    EXPECT_NEAR(MarathonWindows::ProgressFill(c.progress, counts), c.fill, 1e-5f) << c.progress;
  }
  EXPECT_EQ(MarathonWindows::ProgressFill(5, {}), 0);
}
