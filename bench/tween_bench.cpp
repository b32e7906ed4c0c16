#include <benchmark/benchmark.h>

#include "base/singleton.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

namespace {

/// The logic of a frame with 2,000 objects, of which so many are tweening.
void FrameWithTweens(benchmark::State& state) {
  {
    const Ref<SceneObject> root = SceneObject::Create("Root");
    for (int i = 0; i < 2000; ++i) {
      const Ref<SceneObject> object = SceneObject::Create("Object", &root->GetTransform());
      if (i < state.range(0)) Tween::LocalMove(object, {100, 50}, 1).SetLoops(-1, TweenLoop::Yoyo);
    }
    for (auto _ : state) FrameLoop::Step(1.0f / 60);
  }
  ResetGlobals();
}

BENCHMARK(FrameWithTweens)->Arg(0)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
