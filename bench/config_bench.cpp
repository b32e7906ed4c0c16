/*
 * Compares a bare pugixml parse with the full load into `SampleDish`, over the same generated text
 * of 2,000 records. The gap between the two is the cost of turning XML into fields.
 */
#include <benchmark/benchmark.h>

#include <pugixml.hpp>
#include <string>

#include "base/format.h"
#include "framework/config/sample_config.h"
#include "framework/xml/xml_document.h"

namespace {

/// Many small records with most fields left at their defaults, as the cities' configs are.
std::string Menu() {
  std::string text = "<dish cfg_ver=\"1\">\n  <sides>\n";
  for (int i = 0; i < 2000; ++i) {
    // The values vary with the record: side 95 gets time 595 and gold 95 % 90 = 5.
    text += Format(R"(    <side cfg_ver="1" time="{0}" scale="1.25" course="Main" gold="{1}">
      <parts>
        <part name="Starter" min="1" max="{1}"/>
        <part name="Dessert" min="2" max="{0}"/>
      </parts>
      <tip gold="{1}"/>
    </side>
)",
                   500 + i, i % 90);
  }
  return text + "  </sides>\n</dish>\n";
}

void ConfigBareParse(benchmark::State& state) {
  const std::string text = Menu();
  for (auto _ : state) {
    pugi::xml_document document;
    benchmark::DoNotOptimize(document.load_buffer(text.data(), text.size()));
  }
}
BENCHMARK(ConfigBareParse);

void ConfigLoad(benchmark::State& state) {
  const std::string text = Menu();
  for (auto _ : state) {
    // A new object for each iteration, so that no load finds the sides of the one before. Making
    // and destroying it is timed too.
    SampleDish menu;
    benchmark::DoNotOptimize(CustomXmlParser::ParseConfig(menu, XmlDocument::Parse(text)));
  }
}
BENCHMARK(ConfigLoad);

}  // namespace
