#pragma once

#include <benchmark/benchmark.h>

#include "base/exception.h"
#include "base/geometry.h"
#include "engine/render/display.h"

/// Opens the game's window with sync off, as the game does once it boots: with it on, a benchmark would time the
/// display's refresh. Without a display the benchmark is skipped; xvfb-run will do.
inline bool OpenBenchWindow(benchmark::State& state, Vector2Int size) {
  Display::SetVSyncCount(0);
  try {
    Display::OpenWindow("Benchmark", size);
    return true;
  } catch (const Exception& error) {
    state.SkipWithError(error.what());
    return false;
  }
}
