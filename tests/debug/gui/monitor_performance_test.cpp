#include "debug/gui/monitor_performance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "support/engine_test.h"

namespace {

using MonitorPerformanceTest = EngineTest;

// The info lines the monitor writes when asked to dump its state.
std::vector<std::string> DumpedInfos(Monitor_Performance& monitor) {
  std::vector<std::string> infos;
  const ListenerToken listening = Console::Written().Add([&](Severity severity, std::string_view text) {
    if (severity == Severity::Info) infos.emplace_back(text);
  });
  monitor.DumpState();
  Console::Written().Remove(listening);
  return infos;
}

TEST_F(MonitorPerformanceTest, RatesRoundHalfToEvenIntoBandsAndTheLastBandTakesEveryRateFromThirty) {
  Monitor_Performance& monitor = Monitor_Performance::Instance();
  monitor.ResetState();
  EXPECT_EQ(monitor.BandLines(),
            (std::vector<std::string>{"00-04: 00.00%", "05-09: 00.00%", "10-14: 00.00%", "15-19: 00.00%",
                                      "20-24: 00.00%", "25-29: 00.00%", "30-xx: 00.00%"}));

  monitor.Count(1 / 4.5f);  // 4
  monitor.Count(1 / 5.5f);  // 6
  monitor.Count(1 / 60.f);
  monitor.Count(0);  // a stopped clock runs at an endless rate
  const std::vector<std::string> lines = monitor.BandLines();
  EXPECT_EQ(lines[0], "00-04: 25.00%");
  EXPECT_EQ(lines[1], "05-09: 25.00%");
  EXPECT_EQ(lines[6], "30-xx: 50.00%");
  EXPECT_EQ(monitor.TotalCount(), 4u);

  monitor.ResetState();
  monitor.Count(1 / 12.f);
  EXPECT_EQ(monitor.BandLines()[2], "10-14: 100.00%");
  EXPECT_EQ(monitor.BandLines()[0], "00-04: 00.00%");
}

TEST_F(MonitorPerformanceTest, TheOverlayDumpsTheBandsItLastDrewWithTheTotals) {
  Monitor_Performance& monitor = Monitor_Performance::Instance();
  monitor.ResetState();
  RunFrames(10);
  const std::vector<std::string> infos = DumpedInfos(monitor);
  ASSERT_EQ(infos.size(), 1u);
  // Fixed frames of 1/60 s: the dump reports the frames counted, and the top band holds them all.
  EXPECT_NE(infos[0].find(", frames: 10, avg. fps: 60.00\n"), std::string::npos) << infos[0];
  EXPECT_NE(infos[0].find("30-xx: 100.00%"), std::string::npos) << infos[0];
}

TEST_F(MonitorPerformanceTest, AResetStartsTheTimeAndTheFramesAgain) {
  Monitor_Performance& monitor = Monitor_Performance::Instance();
  monitor.Count(1);
  monitor.Count(1);
  monitor.ResetState();
  monitor.Count(0.5f);
  const std::vector<std::string> infos = DumpedInfos(monitor);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_TRUE(infos[0].starts_with("Time: 0.50 sec, frames: 1, avg. fps: 2.00")) << infos[0];
}

}  // namespace
