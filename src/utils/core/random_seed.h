#pragma once

#include <array>
#include <iterator>
#include <span>
#include <type_traits>
#include <utility>
#include <vector>

/// A subtractive generator. Saved boards depend on its sequences bit for bit, so nothing here may change.
class SubtractiveRandom {
 public:
  static constexpr int MBIG = 2147483647;
  static constexpr int MSEED = 161803398;

  explicit SubtractiveRandom(int seed) { SetSeed(seed); }

  void SetSeed(int seed);
  /// From 0 to `MBIG` - 1.
  int InternalSample();
  /// In [0, 1), scaled as the seeded tools do.
  double Sample();
  /// In [0, 1), scaled as the selectors do: the two factors differ in their last digits.
  double NextDouble();
  double GetSampleForLargeRange();

 private:
  std::array<int, 56> _seedArray{};
  int _inext = 0;
  int _inextp = 0;
};

/// Cumulative distributions, for weighted choice.
namespace RandomSeedMath {

/// From this many entries on, a binary search is used.
inline constexpr int ListBreakpoint = 26;
inline constexpr int ArrayBreakpoint = 51;

/// Turns weights into running shares that end at exactly 1. Throws if there are none.
void BuildCumulativeDistribution(std::span<float> weights);
int SelectIndexLinearSearch(std::span<const float> distribution, float randomValue);
int SelectIndexBinarySearch(std::span<const float> distribution, float randomValue);
std::vector<float> IdentityList(int length);
/// Weights above 0 and up to 1.
std::vector<float> RandomWeightsList(SubtractiveRandom& generator, int length);

}  // namespace RandomSeedMath

/// Chooses a position by weight: the half of a selector that needs no item type.
class WeightTable {
 public:
  void Add(float weight) { _weights.push_back(weight); }
  void RemoveAt(int index) { _weights.erase(_weights.begin() + index); }
  void Clear();
  /// Needed after every change. Throws if there are no weights.
  void Build();
  int Select(float randomValue) const;
  /// Positions drawn without replacement, in the order drawn.
  std::vector<int> SelectSeveral(int count, SubtractiveRandom& generator) const;

 private:
  std::vector<float> _weights;
  std::vector<float> _distribution;
  bool _binary = false;
};

/// Choices that depend on nothing but their arguments: each is the first draw of its seed.
namespace RandomSeedTools {

int Next(int seed);
double NextDouble(int seed);
/// In [minValue, maxValue), or `minValue` when they are equal.
int Next(int seed, int minValue, int maxValue);

/// A default value for an empty sequence.
template <class Items>
auto RandomSelect(const Items& items, int seed) {
  using Item = std::remove_cvref_t<decltype(*std::begin(items))>;
  const int count = static_cast<int>(std::size(items));
  return count == 0 ? Item() : Item(*std::next(std::begin(items), Next(seed, 0, count)));
}

/// The emptied table that every weighted pick reuses.
WeightTable& ScratchWeights();

/// From pairs of item and weight, such as a map. Throws if no weight is other than 0.
template <class Pairs>
auto RandomSelectByWeight(const Pairs& pairs, int seed) {
  WeightTable& table = ScratchWeights();
  for (const auto& [item, weight] : pairs) {
    if (weight != 0) table.Add(static_cast<float>(weight));
  }
  table.Build();
  auto picked = std::begin(pairs);
  for (int skip = table.Select(static_cast<float>(NextDouble(seed))); picked->second == 0 || skip-- > 0;) ++picked;
  return picked->first;
}

}  // namespace RandomSeedTools

/// The seed that leaves a selector's sequence to chance, or at `Build` leaves it as it is.
inline constexpr int NoSelectorSeed = -1;
/// At `Build`, takes the new seed from the selector's own sequence.
inline constexpr int NextSelectorSeed = -2;

SubtractiveRandom MakeSelectorGenerator(int seed);

/// Weighted choice with a generator of its own. `Build` it after every change.
template <class T>
class RandomSeedSelector {
 public:
  explicit RandomSeedSelector(int seed = NoSelectorSeed) : _random(MakeSelectorGenerator(seed)) {}
  RandomSeedSelector(const std::vector<T>& items, const std::vector<float>& weights) : RandomSeedSelector() {
    for (size_t i = 0; i < items.size(); ++i) Add(items[i], weights.at(i));
    Build();
  }

  int Count() const { return static_cast<int>(_items.size()); }
  /// An item of weight 0 is left out.
  void Add(T item, float weight) {
    if (weight == 0) return;
    _items.push_back(std::move(item));
    _table.Add(weight);
  }
  void Remove(const T& item) {
    for (int i = 0; i < Count(); ++i) {
      if (_items[i] != item) continue;
      _items.erase(_items.begin() + i);
      return _table.RemoveAt(i);
    }
  }
  void Clear() {
    _items.clear();
    _table.Clear();
  }

  RandomSeedSelector& Build(int seed = NoSelectorSeed) {
    _table.Build();
    if (seed != NoSelectorSeed) _random.SetSeed(seed == NextSelectorSeed ? _random.InternalSample() : seed);
    return *this;
  }
  RandomSeedSelector& BuildBySeed(int seed) {
    _table.Build();
    _random.SetSeed(seed);
    return *this;
  }

  T SelectRandomItem(float randomValue) const { return _items.at(_table.Select(randomValue)); }
  T SelectRandomItem() { return SelectRandomItem(static_cast<float>(_random.NextDouble())); }
  /// Each entry at most once; none for a count of 0 or less.
  std::vector<T> SelectRandomItemCount(int count) {
    std::vector<T> picked;
    for (const int index : _table.SelectSeveral(count, _random)) picked.push_back(_items[index]);
    return picked;
  }

 private:
  SubtractiveRandom _random;
  std::vector<T> _items;
  WeightTable _table;
};
