#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "allocations.h"
#include "base/date_time.h"
#include "base/singleton.h"
#include "bench_window.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/scene_name.h"
#include "engine/input/input.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "services/connect.h"
#include "views/ui_view_controller.h"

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

bool IsAnyViewOpen() {
  const Ref<UIViewController> views = UIViewController::Instance();
  return views && !views->IsEmpty();
}

/// One frame of the lobby on a day when every kind of event runs: its column full, the map walked, timers ticking.
/// Logic and drawing both count, as a player's frame does; start windows are closed first, as a player would.
void LobbyFrameOnABusyDate(benchmark::State& state) {
  if (!OpenBenchWindow(state, {540, 960})) return;
  Clock::Set(*DateTime::TryParse("2027-01-11T10:00:00"));
  ConnectServices("local");
  UserProfileSaveController::Save(BusyProfile(), true);
  Application::Boot(SceneName::StartScene);
  while (Scenes::Active().Name() != SceneName::GameScene) FrameLoop::Step(1.0 / 60);
  Frames(3);
  // However many the day opens, one after another: a back more than they are would ask to quit the game.
  for (int calm = 0, closed = 0; calm < 3 && closed < 20; Frames(1.5)) {
    if (!IsAnyViewOpen()) {
      ++calm;
      continue;
    }
    calm = 0;
    ++closed;
    Input::Post({.Kind = InputEvent::Type::Key, .Pressed = Key::Back});
  }
  if (IsAnyViewOpen()) state.SkipWithError("the day's windows did not close");
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    // With the window open, the step draws too.
    FrameLoop::Step(1.0 / 60);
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
