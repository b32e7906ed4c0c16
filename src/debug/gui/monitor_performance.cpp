#include "debug/gui/monitor_performance.h"

#include <limits>

#include "base/console.h"
#include "base/format.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "base/strings.h"
#include "engine/gui/gui.h"
#include "engine/render/screen.h"
#include "engine/scene/component_registry.h"

REGISTER_COMPONENT(Monitor_Performance);

namespace {

/// Bands of five frames a second; the last one is open upwards.
constexpr int BandWidth = 5;
constexpr int BandCount = 7;
constexpr Color Green{0.2f, 1, 0.2f, 1};

}  // namespace

void Monitor_Performance::OnEnable() {
  _pass = Gui::Pass().Add(this, [this] { OnGui(); });
}

void Monitor_Performance::OnDisable() { Gui::Pass().Remove(std::exchange(_pass, ListenerToken::None)); }

void Monitor_Performance::OnUpdate() { Count(FrameTime::Delta()); }

void Monitor_Performance::Count(float deltaTime) {
  // A frame of no time, as at a time scale of 0, runs at an endless rate and so lands in the top band.
  const int rate = deltaTime > 0 ? Math::RoundToInt(1.0 / deltaTime) : std::numeric_limits<int>::max();
  ++_fpsToCount[rate];
  ++_totalCount;
  _totalTime += deltaTime;
}

float Monitor_Performance::Percent(int from, int to) const {
  float percent = 0;
  if (_totalCount == 0) return percent;
  for (const auto& [rate, count] : _fpsToCount) {
    if (rate >= from && (to < 0 || rate <= to))
      percent += static_cast<float>(count) / static_cast<float>(_totalCount) * 100.f;
  }
  return percent;
}

std::string Monitor_Performance::BandLine(int from, int to, float percent) {
  return Format("{0}-{1}: {2}%", Format("{0:00}", from), to < 0 ? std::string("xx") : Format("{0:00}", to),
                Format("{0:00.00}", percent));
}

std::vector<std::string> Monitor_Performance::BandLines() const {
  std::vector<std::string> lines;
  for (int band = 0; band < BandCount; ++band) {
    const int from = band * BandWidth;
    const int to = band + 1 < BandCount ? from + BandWidth - 1 : -1;
    lines.push_back(BandLine(from, to, Percent(from, to)));
  }
  return lines;
}

void Monitor_Performance::DumpState() const {
  const float fps = _totalTime > 0 ? static_cast<float>(_totalCount) / _totalTime : 0;
  Console::Info(Format("Time: {0:.00} sec, frames: {1}, avg. fps: {2:.00}\n{3}", _totalTime, _totalCount, fps,
                       Strings::Join("\n", _output)));
}

void Monitor_Performance::ResetState() {
  _fpsToCount.clear();
  _totalCount = 0;
  _totalTime = 0;
}

void Monitor_Performance::OnGui() {
  if (!_inited) {
    // Measured from the screen's corner, not the safe area's, as the overlay always was.
    const Rect safe = Screen::SafeArea();
    _rect = {safe.width * 0.01f, safe.height * 0.25f, safe.width * 0.3f, safe.height * 0.6f};
    _inited = true;
  }
  Gui::BeginArea(_rect);
  const GuiStyle button{.Height = _rect.height * 0.15f};
  if (Gui::Button("Dump", button)) DumpState();
  Gui::Space(10);
  if (Gui::Button("Reset", button)) ResetState();
  Gui::Space(10);
  _output.clear();
  for (int band = 0; band < BandCount; ++band) {
    const int from = band * BandWidth;
    const int to = band + 1 < BandCount ? from + BandWidth - 1 : -1;
    const float percent = Percent(from, to);
    std::string line = BandLine(from, to, percent);
    // Half the area for an empty band, all of it for a band that holds every frame; small enough to stay on a line.
    Gui::Label(line, {.FontSize = 23,
                      .Width = _rect.width * 0.5f * (1 + percent / 100),
                      .Height = 32,
                      .TextColor = Green,
                      .Background = Color{0.1f, 0.1f, 0.12f, 0.8f}});
    _output.push_back(std::move(line));
  }
  Gui::EndArea();
}
