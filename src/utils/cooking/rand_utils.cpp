/*
 * Draws random numbers and indices on top of the shared generator, checking the range first and
 * answering a bad one with its lower bound.
 */
#include "utils/cooking/rand_utils.h"

#include <numeric>

#include "framework/log/log.h"

namespace RandUtils {
namespace {

template <class Number>
Number WrongRange(Number min) {
  Log::TraceError(LogTag::Utils, "RandUtils. GetRandom. Wrong diapason!");
  return min;
}

}  // namespace

bool GetRandomBool() { return Random::Range(0, 2) == 0; }

int GetRandomInt(int min, int max) { return max <= min ? WrongRange(min) : Random::Range(min, max); }

int GetRandomInt(int min, int max, const std::vector<int>& exclusions) {
  if (max <= min) return WrongRange(min);
  const auto isExcluded = [&](int value) { return std::ranges::find(exclusions, value) != exclusions.end(); };
  // Finding one free value first proves that the redraw loop below can end. If there is none,
  // firstFree reaches max and the first draw is returned as it is.
  int firstFree = min;
  while (firstFree < max && isExcluded(firstFree)) ++firstFree;
  if (firstFree == max) Log::TraceError(LogTag::Utils, "RandUtils. GetRandom. Wrong exclusions!");
  int value = Random::Range(min, max);
  while (firstFree < max && isExcluded(value)) value = Random::Range(min, max);
  return value;
}

float GetRandomFloat(float min, float max) { return min > max ? WrongRange(min) : Random::Range(min, max); }

int GetRandomIndex(const std::vector<float>& weights) {
  const float draw = Random::Range(0.f, std::accumulate(weights.begin(), weights.end(), 0.f));
  float total = 0;
  // Walks the running total until it passes the draw. With weights 1 and 3, a draw of 2 passes
  // over index 0 (total 1) and gives index 1 (total 4). The strict comparison keeps a zero weight
  // from being picked.
  for (size_t i = 0; i < weights.size(); ++i) {
    total += weights[i];
    if (total > draw) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace RandUtils
