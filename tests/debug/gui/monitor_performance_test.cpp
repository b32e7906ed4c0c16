#include "debug/gui/monitor_performance.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/console.h"
#include "base/format.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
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
  // No time yet: a rate of none, rather than of a division by zero.
  EXPECT_TRUE(DumpedInfos(monitor).at(0).starts_with("Time: .00 sec, frames: 0, avg. fps: .00\n"));
  monitor.Count(0.5f);
  const std::vector<std::string> infos = DumpedInfos(monitor);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_TRUE(infos[0].starts_with("Time: .50 sec, frames: 1, avg. fps: 2.00")) << infos[0];
  EXPECT_EQ(Format("{0:.00}", 0.5f), ".50");
}

// The overlay stands at a fixed share of the safe area; an empty band is half its width and a full one all of it; its
// buttons dump the bands as last drawn and start the count again.
TEST_F(MonitorPerformanceTest, TheOverlaysButtonsDumpWhatItLastDrewAndStartAgain) {
  Monitor_Performance& monitor = Monitor_Performance::Instance();
  monitor.ResetState();
  RunFrames(3);
  const Rect safe = Screen::SafeArea();
  const std::optional<Rect> dump = Gui::LastPassArea("Dump");
  ASSERT_TRUE(dump);
  EXPECT_NEAR(dump->x, safe.width * 0.01f, 1);
  EXPECT_NEAR(dump->y, safe.height * 0.25f, 1);
  EXPECT_NEAR(dump->height, safe.height * 0.6f * 0.15f, 1);
  const float area = safe.width * 0.3f;
  const std::optional<Rect> empty = Gui::LastPassArea("00-04: 00.00%"), full = Gui::LastPassArea("30-xx: 100.00%");
  ASSERT_TRUE(empty && full);
  EXPECT_NEAR(empty->width, area * 0.5f, 1);
  EXPECT_NEAR(full->width, area, 1);
  const std::optional<Rect> reset = Gui::LastPassArea("Reset");
  ASSERT_TRUE(reset);
  EXPECT_GE(reset->y - dump->Max().y, 10) << "ten units apart";

  // A frame counted since the last drawing is not in the dump's bands.
  monitor.Count(0.5f);
  const std::vector<std::string> drawn = DumpedInfos(monitor);
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_NE(drawn[0].find("30-xx: 100.00%"), std::string::npos) << drawn[0];
  std::vector<std::string> infos;
  const ListenerToken listening = Console::Written().Add([&](Severity severity, std::string_view text) {
    if (severity == Severity::Info) infos.emplace_back(text);
  });
  RunScript("tap-gui Dump");
  Console::Written().Remove(listening);
  ASSERT_EQ(infos.size(), 1u);
  EXPECT_NE(infos[0].find("00-04: "), std::string::npos) << infos[0];

  RunScript("tap-gui Reset");
  EXPECT_LT(monitor.TotalCount(), 3u) << "only the frames since the press";
  EXPECT_LT(monitor.TotalTime(), 0.05f);
}

}  // namespace
