#include <benchmark/benchmark.h>

#include "base/frame_time.h"
#include "base/singleton.h"
#include "boot/profile/user_profile_save_controller.h"
#include "boot/scene_name.h"
#include "engine/render/display.h"
#include "engine/scene/application.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scenes.h"
#include "lobby/title/start_scene.h"
#include "platform/bitmap.h"
#include "services/connect.h"

namespace {

/// A returning player's start, with nothing cached.
void Start() {
  ConnectServices("local");
  UserProfileSaveController::Save(R"({"IsFirstPlay": 1})", false);
  Application::Boot(SceneName::StartScene);
}

void End(benchmark::State& state) {
  state.PauseTiming();
  Application::Shutdown();
  ResetGlobals();
  state.ResumeTiming();
}

/// Until the title is drawn, its pictures rasterised. The budget is 0.5 s.
void FirstFrame(benchmark::State& state) {
  for (auto _ : state) {
    Start();
    FrameLoop::Step(1.0 / 60);
    benchmark::DoNotOptimize(Display::Capture());
    End(state);
  }
}

/// The work up to the lobby, plus `added_wait`, the game time beyond the boot's one-second minimum. The budget for
/// both together is 1 s.
void BootToLobby(benchmark::State& state) {
  for (auto _ : state) {
    Start();
    while (Scenes::Active().Name() != SceneName::GameScene) FrameLoop::Step(1.0 / 60);
    state.counters["added_wait"] = FrameTime::Time() - StartScene::MinLoadDuration;
    End(state);
  }
}

BENCHMARK(FirstFrame)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BootToLobby)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
