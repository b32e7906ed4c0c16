#pragma once

#include <algorithm>
#include <vector>

#include "base/random.h"
#include "utils/core/linq_assistant.h"

/// The cooking mode's draws. A bad range is logged and answered with `min`; an empty collection gives a default value.
namespace RandUtils {

inline void Init(int seed) { Random::Seed(static_cast<uint32_t>(seed)); }

bool GetRandomBool();
/// In [min, max).
int GetRandomInt(int min, int max);
/// Ignores the exclusions, with an error in the log, when they leave nothing.
int GetRandomInt(int min, int max, const std::vector<int>& exclusions);
/// In [min, max].
float GetRandomFloat(float min, float max);

template <class Number>
Number GetSameOrNegative(Number value, float sameChance) {
  return Random::Value() < sameChance ? value : -value;
}

/// By weight; -1 when all are 0.
int GetRandomIndex(const std::vector<float>& weights);

template <class Items>
ItemOf<Items> GetRandomItem(const Items& items) {
  return LinqAssistant::Random(items);
}

template <class T>
T GetRandomItem(const std::vector<T>& items, const std::vector<float>& weights) {
  const int index = items.size() == weights.size() ? GetRandomIndex(weights) : -1;
  return index < 0 ? T() : items[index];
}

/// Each different value that is not excluded is equally likely.
template <class E>
E GetRandomEnum(const std::vector<E>& values, std::vector<E> exclusions) {
  std::vector<E> candidates;
  for (const E value : values) {
    if (std::find(exclusions.begin(), exclusions.end(), value) != exclusions.end()) continue;
    candidates.push_back(value);
    exclusions.push_back(value);
  }
  return GetRandomItem(candidates);
}

template <class E>
E GetRandomEnum(const std::vector<E>& values) {
  return GetRandomItem(values);
}

/// Swaps each position with any other; the orders are not equally likely.
template <class List>
void ShuffleList(List& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const size_t other = Random::Index(list.size());
    if (other != i) std::iter_swap(list.begin() + i, list.begin() + other);
  }
}

}  // namespace RandUtils
