#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "utils/core/linq_assistant.h"

// The lobby's unseeded choices. For those that must repeat after a reload, see `RandomSeedTools`.
namespace AppUtils {

/// These exclude `max`.
int RandomRange(int min, int max);
float RandomRange(float min, float max);
/// `ratio` is the chance from 0 to 1.
bool RandomBoolFromPercent(float ratio);
inline bool RandomBool() { return RandomBoolFromPercent(0.5f); }

/// An index by weight; the last one when all are 0, so -1 for no weights.
int RandomWeightedList(const std::vector<int>& weights);
int RandomWeightedList(const std::vector<float>& weights);

/// A default value when there are no items.
template <class Items>
ItemOf<Items> RandomItem(const Items& items) {
  return LinqAssistant::Random(items);
}

/// Logs and gives 0 when there are no `candidates`.
int PickPosition(const std::vector<int>& candidates, size_t excludedCount, size_t poolSize);

/// The first position of a random element of `pools` that is not excluded; 0, with an error, when all are.
template <class T>
int GetNewT(const std::vector<T>& pools, const std::vector<T>& excluded) {
  std::vector<int> candidates;
  for (const T& item : pools) {
    if (std::find(excluded.begin(), excluded.end(), item) != excluded.end()) continue;
    candidates.push_back(static_cast<int>(std::find(pools.begin(), pools.end(), item) - pools.begin()));
  }
  return PickPosition(candidates, excluded.size(), pools.size());
}

int GetNewIndex(const std::vector<int>& pools, const std::vector<int>& excluded);
/// A value below `range` that is not excluded; 0 when as many are excluded as there are.
int GetNewIndex(int range, const std::vector<int>& excluded);
/// A value between the bounds that is not excluded; `minRange` when too many are.
int GetNewIndex(int minRange, int maxRange, const std::vector<int>& excluded);
float GetNewIndex(float minRange, float maxRange, const std::vector<float>& excluded);
/// The numbers below `range`, in random order.
std::vector<int> GetRandomList(int range);

template <class List>
List& ShuffleList(List& list) {
  LinqAssistant::Shuffle(list);
  return list;
}

/// Lower-case letters and digits.
std::string GetRandomString(int length);
/// 32 lower-case hexadecimal digits.
std::string GenerateUniqueID();

}  // namespace AppUtils
