/*
 * Times the frame step for an idle screen and for many updating components, and the making of a
 * list row. The first two just fill the scene and hand over to `MeasureFrames`, which warms up,
 * measures, unloads the scenes and resets the globals.
 */
#include <benchmark/benchmark.h>

#include "allocations.h"
#include "base/singleton.h"
#include "engine/content/content_files.h"
#include "engine/content/resources.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scenes.h"

namespace {

// Changes its angle in every frame, so that each object has an update to run and a transform that
// is never at rest.
class Spinner final : public Component {
  void OnUpdate() override { GetTransform().SetLocalAngle(GetTransform().LocalAngle() + 1); }
};

void MeasureFrames(benchmark::State& state) {
  // Two seconds of frames let start-up work end before allocations are counted.
  for (int i = 0; i < 120; ++i) FrameLoop::Step(1.0 / 60);
  size_t allocations = 0;
  for (auto _ : state) {
    const size_t before = AllocationCount();
    FrameLoop::Step(1.0 / 60);
    allocations += AllocationCount() - before;
  }
  // The library divides the sum by the iterations: 30 allocations over 10 frames are reported as
  // 3.
  state.counters["allocations"] = benchmark::Counter(allocations, benchmark::Counter::kAvgIterations);
  Scenes::UnloadAll();
  ResetGlobals();
}

/// A screen full of widgets that nobody touches. It must allocate nothing.
void IdleFrame(benchmark::State& state) {
  Scenes::LoadNow("Kit");
  MeasureFrames(state);
}

void FrameWithUpdates(benchmark::State& state) {
  for (int i = 0; i < state.range(0); ++i) SceneObject::Create("Object")->AddComponent<Spinner>();
  MeasureFrames(state);
}

/// Makes and destroys a list row of eleven objects.
void InstantiateRow(benchmark::State& state) {
  ContentFiles::Mount("row.xml", R"(<Object><Object name="Cell$n" repeat="10" text="Tea"/></Object>)");
  for (auto _ : state) {
    Instantiate(Resources::Get("row"))->Destroy();
    // Timed with the row, so that work left over for the next frame counts too.
    FrameLoop::Step(1.0 / 60);
  }
  ResetGlobals();
}

BENCHMARK(IdleFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(FrameWithUpdates)->Arg(2000)->Unit(benchmark::kMicrosecond);
BENCHMARK(InstantiateRow)->Unit(benchmark::kMicrosecond);

}  // namespace
