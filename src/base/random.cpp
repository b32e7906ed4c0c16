#include "base/random.h"

#include <random>

#include "base/singleton.h"

namespace Random {
namespace {

/// The standard fixes this engine's sequence but not its distributions, so those are done here.
struct Generator {
  std::mt19937_64 engine;
};

}  // namespace

void Seed(uint64_t seed) { Global<Generator>().engine.seed(seed); }

void SeedFromEntropy() {
  std::random_device device;
  std::seed_seq seeds{device(), device(), device(), device()};
  Global<Generator>().engine.seed(seeds);
}

uint64_t NextBits() { return Global<Generator>().engine(); }

double NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1p-53; }

float Value() { return static_cast<float>(NextBits() >> 40) / 0xFFFFFF; }

int Range(int min, int max) {
  const double span = static_cast<double>(max) - min;
  return static_cast<int>(min + static_cast<int64_t>(NextDouble() * span));
}

float Range(float min, float max) { return static_cast<float>(min + (static_cast<double>(max) - min) * Value()); }

}  // namespace Random
