/*
 * Draws random numbers, list positions and texts from `Random`. The weighted picks share one
 * running-sum template, and the two min-max overloads of `GetNewIndex` share one redraw loop. The
 * other overloads go through `GetNewT`, which collects the allowed positions and leaves the draw
 * to `PickPosition`.
 */
#include "utils/lobby/app_random.h"

#include <cmath>
#include <numeric>
#include <string_view>

#include "base/format.h"
#include "base/math.h"
#include "utils/lobby/app_utils.h"

namespace AppUtils {
namespace {

template <class Weight>
int PickByWeight(const std::vector<Weight>& weights) {
  const double total = std::accumulate(weights.begin(), weights.end(), 0.0);
  const double draw = Random::NextDouble() * total;
  double sum = 0;
  for (size_t i = 0; i < weights.size(); ++i) {
    sum += weights[i];
    // Strictly greater, so a weight of 0 is passed over: with {0, 3} and a draw of 0, index 0
    // fails on 0 > 0 and index 1 is picked.
    if (sum > draw) return static_cast<int>(i);
  }
  return static_cast<int>(weights.size()) - 1;
}

template <class Number>
Number DrawAvoiding(Number min, Number max, const std::vector<Number>& excluded) {
  Number value = Random::Range(min, max);
  // With every value excluded the loop below would never end: 0 to 3 without {0, 1, 2} gives 3 >=
  // 3, hence `min`.
  if (static_cast<double>(excluded.size()) >= std::abs(std::abs(double(min)) - std::abs(double(max)))) return min;
  while (std::ranges::find(excluded, value) != excluded.end()) value = Random::Range(min, max);
  return value;
}

}  // namespace

int RandomRange(int min, int max) { return Random::Range(min, max); }

float RandomRange(float min, float max) { return static_cast<float>(Random::NextDouble() * (max - min) + min); }

bool RandomBoolFromPercent(float ratio) { return Random::NextDouble() <= ratio; }

int RandomWeightedList(const std::vector<int>& weights) { return PickByWeight(weights); }

int RandomWeightedList(const std::vector<float>& weights) { return PickByWeight(weights); }

int PickPosition(const std::vector<int>& candidates, size_t excludedCount, size_t poolSize) {
  if (candidates.empty()) Error(Format("GetNewIndex NotThisIndex Error {0} >= {1}", excludedCount, poolSize));
  return RandomItem(candidates);
}

int GetNewIndex(const std::vector<int>& pools, const std::vector<int>& excluded) { return GetNewT(pools, excluded); }

int GetNewIndex(int range, const std::vector<int>& excluded) {
  if (range == std::ssize(excluded)) return 0;
  // A negative range would turn into a huge size here. Each value equals its position, so the
  // position that `GetNewT` returns is also the value.
  std::vector<int> pool(std::max(range, 0));
  std::iota(pool.begin(), pool.end(), 0);
  return GetNewT(pool, excluded);
}

int GetNewIndex(int minRange, int maxRange, const std::vector<int>& excluded) {
  return DrawAvoiding(minRange, maxRange, excluded);
}

float GetNewIndex(float minRange, float maxRange, const std::vector<float>& excluded) {
  return DrawAvoiding(minRange, maxRange, excluded);
}

std::vector<int> GetRandomList(int range) {
  // Shorter than `range` at each call, so the early 0 of `GetNewIndex` cannot slip in as a
  // duplicate.
  std::vector<int> drawn;
  while (std::ssize(drawn) < range) drawn.push_back(GetNewIndex(range, drawn));
  return drawn;
}

std::string GetRandomString(int length) {
  constexpr std::string_view Alphabet = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string text;
  for (int i = 0; i < length; ++i) text += RandomItem(Alphabet);
  return text;
}

std::string GenerateUniqueID() {
  // Drawn in its own statement because C++ leaves the evaluation order of arguments open.
  const uint64_t high = Random::NextBits();
  return Format("{0:x16}{1:x16}", high, Random::NextBits());
}

}  // namespace AppUtils
