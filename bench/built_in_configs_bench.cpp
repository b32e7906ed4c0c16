/*
 * Compares the game's loading of its built-in XML configs with a bare pugixml parse of the same
 * texts, which is the baseline for the budget. Both read the files before the timed loop, so
 * neither figure includes file access.
 */
#include <benchmark/benchmark.h>

#include <pugixml.hpp>

#include "base/singleton.h"
#include "cooking/state/core/built_in_configs.h"
#include "cooking/state/core/initializer_configs_loader.h"
#include "engine/content/content_files.h"
#include "framework/xml/xml_document.h"

namespace {

std::vector<std::pair<std::string, std::string>> ReadBuiltInConfigs() {
  std::vector<std::pair<std::string, std::string>> files;
  for (const std::string& file : ContentFiles::List("Configs", ".xml"))
    files.emplace_back(file, ContentFiles::Read(file));
  return files;
}

void BuiltInConfigsBareParse(benchmark::State& state) {
  const auto files = ReadBuiltInConfigs();
  for (auto _ : state) {
    // The document is a temporary, so freeing its tree is timed along with building it.
    for (const auto& [file, text] : files)
      benchmark::DoNotOptimize(pugi::xml_document().load_buffer(text.data(), text.size()));
  }
  ResetGlobals();
}
BENCHMARK(BuiltInConfigsBareParse)->Unit(benchmark::kMicrosecond);

/// The budget is five times the bare parse.
void BuiltInConfigsLoad(benchmark::State& state) {
  const auto files = ReadBuiltInConfigs();
  // Made once and reused by every iteration, so its creation is not timed. Parsing stays inside
  // the loop, since the budget is set against a parse.
  const auto utils = Initializer_Configs_Loader::CreateUtils();
  for (auto _ : state) {
    for (const auto& [file, text] : files) LoadBuiltInConfig(*utils, file, XmlDocument::Parse(text));
  }
  ResetGlobals();
}
BENCHMARK(BuiltInConfigsLoad)->Unit(benchmark::kMicrosecond);

}  // namespace
