#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "allocations.h"
#include "base/date_time.h"
#include "base/singleton.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/scene_name.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "services/connect.h"

namespace {

/// A player past the first hour: sixteen levels won and the garden open, as the busy lobby's play script has it.
std::string BusyProfile() {
  std::ifstream file(VORABELL_BENCH_DIR "/busy_lobby_profile.json");
  std::stringstream text;
  text << file.rdbuf();
  return text.str();
}

void Frames(float seconds) {
  for (int i = 0; i < seconds * 60; ++i) FrameLoop::Step(1.0 / 60);
}

/// One frame of the lobby on a day when every kind of event runs: its column full, the map walked, timers ticking.
/// Logic and drawing both count, as a player's frame does; start windows are closed first, as a player would.
void LobbyFrameOnABusyDate(benchmark::State& state) {
  Clock::Set(*DateTime::TryParse("2027-01-11T10:00:00"));
  ConnectServices("local");
  UserProfileSaveController::Save(BusyProfile(), true);
  Application::Boot(SceneName::StartScene);
  while (Scenes::Active().Name() != SceneName::GameScene) FrameLoop::Step(1.0 / 60);
  Frames(3);
  for (int i = 0; i < 5; ++i) {
    Input::Post({.Kind = InputEvent::Type::Key, .Pressed = Key::Back});
    Frames(1.5);
  }
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    FrameLoop::Step(1.0 / 60);
    Display::DrawFrame();
    allocations += AllocationCount() - before;
  }
  state.counters["objects"] = static_cast<double>(SceneObject::Count());
  state.counters["draw_calls"] = Display::CountDrawCalls();
  state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  Application::Shutdown();
  ResetGlobals();
}

BENCHMARK(LobbyFrameOnABusyDate)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace
