/*
 * Each draw adds a fixed odd step to a state that the caller owns and hashes the sum, so the saved
 * state alone decides every later draw.
 */
#include "lobby/board/records/board_chance.h"

namespace {

constexpr uint64_t Step = 0x9E3779B97F4A7C15ull;

uint64_t Mix(uint64_t z) {
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

}  // namespace

uint64_t BoardChance::FirstState(MergeBoardIdent board) {
  // Never 0, which a board saved before it had one reads as.
  return Mix(static_cast<uint64_t>(board) * Step + 1) | 1;
}

uint64_t BoardChance::NextBits() {
  _state += Step;
  return Mix(_state);
}

int BoardChance::NextSeed() {
  for (;;) {
    if (const auto seed = static_cast<int>(static_cast<uint32_t>(NextBits() >> 32))) return seed;
  }
}

double BoardChance::NextDouble() { return static_cast<double>(NextBits() >> 11) * 0x1.0p-53; }

// A float holds 24 bits exactly, so the highest draw divides to exactly 1.
float BoardChance::Value() { return static_cast<float>(NextBits() >> 40) / static_cast<float>((1u << 24) - 1); }

int BoardChance::Range(int min, int max) {
  // An empty range draws nothing and leaves the state as it was.
  if (max <= min) return min;
  // Widened first, as the difference may overflow an int. Range(2, 5) has a span of 3 and gives 2,
  // 3 or 4.
  const auto span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(NextBits() % span));
}
