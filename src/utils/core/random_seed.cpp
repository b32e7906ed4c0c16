/*
 * Produces repeatable pseudo-random numbers from a seed and uses them for weighted choice. The
 * generator keeps a ring of 55 numbers and each draw replaces one of them, so the number and order
 * of draws decide all later results. A weight table turns raw weights into running shares, in
 * which a draw between 0 and 1 is then looked up; it must be built before it can select.
 */
#include "utils/core/random_seed.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <numeric>

#include "base/exception.h"
#include "base/math.h"
#include "base/random.h"
#include "base/singleton.h"

namespace {

// Brings a negative difference back into range: 3 - 5 gives -2, then 2147483645. The subtraction
// wraps because a large seed leaves a negative number in slot 55, which can push the difference
// past the int range.
int SubtractModulo(int a, int b) {
  const int difference = Math::WrappingSubtract(a, b);
  return difference < 0 ? difference + SubtractiveRandom::MBIG : difference;
}

}  // namespace

void SubtractiveRandom::SetSeed(int seed) {
  // The smallest int has no positive counterpart, so it counts as `MBIG`. The sign is dropped: 7
  // and -7 give the same sequence.
  int mj = MSEED - (seed == std::numeric_limits<int>::min() ? MBIG : std::abs(seed));
  int mk = 1;
  _seedArray[55] = mj;
  for (int i = 1; i < 55; ++i) {
    // 21 and 55 share no factor, so slots 21, 42, 8 and so on are each filled once; slot 0 stays
    // unused.
    _seedArray[21 * i % 55] = mk;
    mj = std::exchange(mk, SubtractModulo(mj, mk));
  }
  for (int round = 0; round < 4; ++round) {
    for (int i = 1; i <= 55; ++i) _seedArray[i] = SubtractModulo(_seedArray[i], _seedArray[1 + (i + 30) % 55]);
  }
  _inext = 0;
  _inextp = 21;
}

int SubtractiveRandom::InternalSample() {
  _inext = _inext % 55 + 1;
  _inextp = _inextp % 55 + 1;
  const int sample = SubtractModulo(_seedArray[_inext], _seedArray[_inextp]);
  // `MBIG` itself is lowered by one so that scaled results stay below 1.
  return _seedArray[_inext] = sample == MBIG ? MBIG - 1 : sample;
}

double SubtractiveRandom::Sample() { return InternalSample() * 4.6566128752458e-10; }

double SubtractiveRandom::NextDouble() { return InternalSample() * (1.0 / MBIG); }

// The first draw is the size and the second only picks the sign. The sum runs from 0 to
// 4294967292, so the quotient stays below 1.
double SubtractiveRandom::GetSampleForLargeRange() {
  const double magnitude = InternalSample();
  const double value = InternalSample() % 2 == 0 ? -magnitude : magnitude;
  return (value + 2147483646.0) / 4294967293.0;
}

namespace RandomSeedMath {

void BuildCumulativeDistribution(std::span<float> weights) {
  if (weights.empty()) throw ArgumentOutOfRangeException("A distribution needs at least one weight.");
  const double scale = 1.0 / std::accumulate(weights.begin(), weights.end(), 0.0);
  double total = 0;
  for (float& weight : weights) {
    // Two statements, so that no compiler fuses them and rounds differently.
    const double share = scale * weight;
    total += share;
    weight = static_cast<float>(total);
  }
  // Weights 1 and 3 become 0.25 and 1. Rounding could leave the last share below 1, and a higher
  // draw would then find no entry.
  weights.back() = 1;
}

int SelectIndexLinearSearch(std::span<const float> distribution, float randomValue) {
  const auto found = std::ranges::find_if(distribution, [=](float share) { return share >= randomValue; });
  return static_cast<int>(found - distribution.begin());
}

int SelectIndexBinarySearch(std::span<const float> distribution, float randomValue) {
  // Not `lower_bound`: among equal shares this stops at another one.
  int low = 0;
  for (int high = static_cast<int>(distribution.size()) - 1; high >= low;) {
    const int middle = low + (high - low) / 2;
    if (distribution[middle] == randomValue) return middle;
    if (randomValue > distribution[middle]) {
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  // With no equal share, this is the first one above the value: 0.3 in 0.25, 0.5, 1 gives index 1.
  return low;
}

std::vector<float> IdentityList(int length) {
  std::vector<float> values(length);
  std::iota(values.begin(), values.end(), 0.f);
  return values;
}

std::vector<float> RandomWeightsList(SubtractiveRandom& generator, int length) {
  std::vector<float> weights(length);
  for (float& weight : weights) {
    while (weight == 0) weight = static_cast<float>(generator.NextDouble());
  }
  return weights;
}

}  // namespace RandomSeedMath

void WeightTable::Clear() {
  _weights.clear();
  _distribution.clear();
}

void WeightTable::Build() {
  if (_weights.empty()) throw Exception("Cannot build with no items.");
  _distribution = _weights;
  RandomSeedMath::BuildCumulativeDistribution(_distribution);
  _binary = std::ssize(_distribution) >= RandomSeedMath::ListBreakpoint;
}

int WeightTable::Select(float randomValue) const {
  if (_distribution.empty()) throw InvalidOperationException("The selector is not built.");
  return _binary ? RandomSeedMath::SelectIndexBinarySearch(_distribution, randomValue)
                 : RandomSeedMath::SelectIndexLinearSearch(_distribution, randomValue);
}

std::vector<int> WeightTable::SelectSeveral(int count, SubtractiveRandom& generator) const {
  if (count > std::ssize(_weights)) throw Exception("random list count < select count");
  // Draws from a copy, so this table keeps its weights. The positions shrink with the copy: once 0
  // is taken from 0, 1, 2, index 0 means position 1.
  WeightTable rest = *this;
  std::vector<int> positions(_weights.size());
  std::iota(positions.begin(), positions.end(), 0);
  std::vector<int> picked;
  while (std::ssize(picked) < count) {
    rest.Build();
    // The search stays the one chosen for the full table.
    rest._binary = _binary;
    const int index = rest.Select(static_cast<float>(generator.NextDouble()));
    picked.push_back(positions[index]);
    positions.erase(positions.begin() + index);
    rest.RemoveAt(index);
  }
  return picked;
}

namespace RandomSeedTools {

int Next(int seed) { return SubtractiveRandom(seed).InternalSample(); }

double NextDouble(int seed) { return SubtractiveRandom(seed).Sample(); }

int Next(int seed, int minValue, int maxValue) {
  if (minValue > maxValue) throw ArgumentOutOfRangeException("minValue' cannot be greater than maxValue");
  SubtractiveRandom generator(seed);
  // Widened, since the distance between two ints can exceed an int. From 5 to 8 the range is 3,
  // and a sample of 0.7 gives 2.1, cut to 2, hence 7.
  const int64_t range = int64_t{maxValue} - minValue;
  const double sample = range <= SubtractiveRandom::MBIG ? generator.Sample() : generator.GetSampleForLargeRange();
  return static_cast<int>(static_cast<int64_t>(sample * static_cast<double>(range)) + minValue);
}

// The next call empties the same table, so finish with the reference before then.
WeightTable& ScratchWeights() {
  WeightTable& table = Global<WeightTable>();
  table.Clear();
  return table;
}

}  // namespace RandomSeedTools

SubtractiveRandom MakeSelectorGenerator(int seed) {
  return SubtractiveRandom(seed == NoSelectorSeed ? static_cast<int>(Random::NextBits()) : seed);
}
