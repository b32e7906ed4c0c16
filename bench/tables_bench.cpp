/*
 * Times the loading of the game's tables, and a look-up by key in tables of 100 and 10,000 rows.
 */
#include <benchmark/benchmark.h>

#include "base/format.h"
#include "base/singleton.h"
#include "economy/data_load.h"
#include "lobby/data/rows/base_rows.h"

namespace {

/// From the source files. The budget is 50 ms.
void LoadTables(benchmark::State& state) {
  for (auto _ : state) {
    DataLoad::InitFromResources();
    // Drops the loaded tables, so that the next iteration starts from nothing. This is timed too.
    ResetGlobals();
  }
}
BENCHMARK(LoadTables)->Unit(benchmark::kMillisecond);

/// Must not grow with the table.
void FindRow(benchmark::State& state) {
  const int rows = state.range(0);
  std::string json = R"({"Level": [{"Key": 0})";
  for (int key = 1; key < rows; ++key) json += Format(R"(, {{"Key": {0}}})", key);
  GameData::Load(json + "]}");
  int key = 0;
  // The key walks through the whole table: with 100 rows it runs 1 to 99, then 0, and starts over.
  for (auto _ : state) benchmark::DoNotOptimize(GameData::Find<GameData::LevelData>(++key % rows));
  ResetGlobals();
}
BENCHMARK(FindRow)->Arg(100)->Arg(10'000);

}  // namespace
