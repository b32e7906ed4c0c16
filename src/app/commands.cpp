// The script commands that concern the program as a whole.

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <fstream>

#include "app/run_record.h"
#include "base/date_time.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "engine/driver/script.h"
#include "engine/scene/application.h"
#include "engine/scene/scene_object.h"
#include "platform/crash_points.h"
#include "platform/device.h"

namespace {

/// "90m", "1.5h", "1d12h".
std::optional<TimeSpan> ParseSpan(std::string_view text) {
  // A letter's position here is its index in `UnitSeconds`, so both must keep the same order.
  constexpr std::string_view Units = "smhd";
  constexpr double UnitSeconds[] = {1, 60, 60 * 60, 24 * 60 * 60};
  constexpr double Century = 100 * 365 * UnitSeconds[3];
  double seconds = 0;
  // Each pass takes one number and its unit off the front. "1d12h" gives 86400, then 12 * 3600 =
  // 43200, together 129600 seconds.
  do {
    const size_t unit = text.find_first_of(Units);
    const std::optional<double> count = Strings::TryParseDouble(text.substr(0, unit));
    // Refuses the empty text, and digits with no unit after them, as in "90" or "1d5".
    if (unit == text.npos || !count) return std::nullopt;
    seconds += *count * UnitSeconds[Units.find(text[unit])];
    text.remove_prefix(unit + 1);
  } while (!text.empty());
  // The limit holds in both directions. A sum that is not a number fails the comparison and is
  // refused as well.
  return std::abs(seconds) <= Century ? std::optional(TimeSpan::FromSeconds(seconds)) : std::nullopt;
}

void SkipTime(Script& script) {
  const std::optional<TimeSpan> span = ParseSpan(script.Text(0));
  if (!span) script.Fail("\"" + script.Text(0) + "\" is not a time such as 30s, 90m, 2h or 1d12h");
  // The calendar clock and the frame clock jump by the same span, so that timers on either agree.
  // No frame runs here; the effects show once later commands step some.
  Clock::Advance(*span);
  FrameTime::SkipRealTime(span->TotalSeconds());
}

// Focus goes before the pause, and `ReturnToGame` undoes the two in reverse. While paused,
// `MainLoop` slows a window to ten frames a second.
void LeaveGame(Script&) {
  Application::SetFocused(false);
  Application::SetPaused(true);
}

void ReturnToGame(Script&) {
  Application::SetPaused(false);
  Application::SetFocused(true);
}

double ResidentMegabytes() {
  double totalPages = 0, residentPages = 0;
  // The file counts in pages: 25600 resident pages of 4096 bytes make 100 MB. If it cannot be
  // read, the result is 0.
  std::ifstream("/proc/self/statm") >> totalPages >> residentPages;
  return residentPages * sysconf(_SC_PAGESIZE) / (1 << 20);
}

/// What the game holds of what it allocated; unlike the resident size, it leaves out what the allocator keeps back.
double HeapMegabytes() {
  const struct mallinfo2 heap = mallinfo2();
  return static_cast<double>(heap.uordblks + heap.hblkhd) / (1 << 20);
}

void PrintStats(Script& script) {
  std::vector<std::string> members;
  const auto add = [&](std::string_view name, double value) {
    // Names go in without escaping, so a stat's name must hold no quote or backslash.
    members.push_back(Format("\"{0}\":{1:0.###}", name, value));
  };
  add("frames", FrameTime::FrameCount());
  // `MainLoop` records only frames that a command steps, not those a window runs while waiting for
  // the next line.
  add("logic_ms_p50", Global<RunRecord>().LogicPercentile(0.5));
  add("logic_ms_p99", Global<RunRecord>().LogicPercentile(0.99));
  add("logic_ms_max", Global<RunRecord>().LogicPercentile(1));
  for (const ScriptStat& stat : ScriptStat::All()) add(stat.Name, stat.Read());
  add("objects", SceneObject::Count());
  add("heap_mb", HeapMegabytes());
  add("rss_mb", ResidentMegabytes());
  script.Print("{" + Strings::Join(",", members) + "}");
}

const ScriptCommand Commands[] = {
    {"wait", "SECONDS", [](Script& script) { script.RunFor(script.Number(0)); }},
    {"skip", "TIME", SkipTime},
    {"pause", "", LeaveGame},
    {"resume", "", ReturnToGame},
    {"stats", "", PrintStats},
    {"stats-reset", "", [](Script&) { Global<RunRecord>().ClearFrames(); }},
    {"allow-error", "TEXT...", [](Script& script) { Global<RunRecord>().AllowError(script.Rest()); }},
    // As a desktop hands over a link of the game's own while it runs.
    {"link", "URL", [](Script& script) { Device::Current().ReceiveDeepLink(script.Text(0)); }},
    {"quit", "", [](Script&) { Application::Quit(); }},
    // Where a crash test's path begins to pay: the writes to stores so far.
    {"writes", "", [](Script& script) { script.Print(Format("writes {0}", CrashPoints::Count())); }},
};

}  // namespace
