#include "app/run_record.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

/// What sorting every frame and picking one gives, in whole microseconds.
double SortedPercentile(std::vector<double> times, double fraction) {
  std::ranges::sort(times);
  const double picked = times[static_cast<size_t>(fraction * (times.size() - 1) + 0.5)];
  return std::round(picked * 1000) / 1000;
}

TEST(RunRecordTest, PercentilesAreThoseOfTheSortedFramesToTheMicrosecond) {
  // Mostly quick frames, a few slow ones past the counted range, and one very slow.
  std::vector<double> times;
  for (int i = 0; i < 997; ++i) times.push_back(0.0042 + (i * 37 % 101) * 0.0107);
  for (double slow : {5.25, 12.5, 480.0}) times.push_back(slow);
  RunRecord record;
  for (double each : times) record.AddFrame(each);

  for (double fraction : {0.0, 0.25, 0.5, 0.99, 0.998, 1.0}) {
    EXPECT_DOUBLE_EQ(record.LogicPercentile(fraction), SortedPercentile(times, fraction)) << fraction;
  }
  EXPECT_DOUBLE_EQ(record.LogicPercentile(1), 480);
}

TEST(RunRecordTest, ClearedFramesNoLongerCount) {
  RunRecord record;
  EXPECT_EQ(record.LogicPercentile(0.5), 0);
  for (int i = 0; i < 100; ++i) record.AddFrame(30);
  record.ClearFrames();
  record.AddFrame(0.002);
  EXPECT_DOUBLE_EQ(record.LogicPercentile(0), 0.002);
  EXPECT_DOUBLE_EQ(record.LogicPercentile(1), 0.002);
}

}  // namespace
