#include <benchmark/benchmark.h>

#include "base/singleton.h"
#include "cooking/state/core/game_state.h"
#include "engine/scene/application.h"
#include "services/connect.h"
#include "support/planned_kitchen.h"

namespace {

/// The longest tier of a level in the kitchen with the widest menu. The budget is 5 ms.
void GenerateSubLevel(benchmark::State& state) {
  ConnectServices("local");
  GameState::TryCreateWithDocumentPath({});
  {
    const Group_Unsave noSaves = GameState::Instance()->BeginGroup_Unsave();
    const SubLevelId id("NewYork", 2, static_cast<int>(state.range(0)), 2);
    ReachLevel(id.LevelId());
    PlannedKitchen kitchen;
    for (auto _ : state) {
      if (!kitchen.Generate(id).IsValid()) state.SkipWithError("no orders");
    }
  }
  Application::Shutdown();
  ResetGlobals();
}

// Combo, likes, timed dishes and timed money.
BENCHMARK(GenerateSubLevel)->Arg(35)->Arg(37)->Arg(38)->Arg(39)->Unit(benchmark::kMillisecond);

}  // namespace
