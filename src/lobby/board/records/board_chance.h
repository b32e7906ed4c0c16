#pragma once

#include <cstdint>
#include <vector>

#include "ids/merge_board_ident.h"

/// A board's own source of chance, saved with the board. What a board draws (the seeds of its items, the cells its
/// drops land on, its orders) follows from the board and what was done on it, never from the windows, walkers and
/// effects that drew from the game's shared source before it, nor from the moment it was opened.
class BoardChance {
 public:
  /// A board's first state, the same for every new board of its kind.
  static uint64_t FirstState(MergeBoardIdent board);

  explicit BoardChance(uint64_t& state) : _state(state) {}

  uint64_t NextBits();
  /// Never 0, which an item's record keeps for "drawn from its creation time".
  int NextSeed();
  /// In [0, 1).
  double NextDouble();
  /// In [0, 1], both included.
  float Value();
  /// From `min` towards `max`, which is excluded; `min` when they are equal.
  int Range(int min, int max);
  /// A position in a list of `count` elements; 0 for an empty one.
  int Index(uint64_t count) { return Range(0, static_cast<int>(count)); }
  /// A position by weight; the last one when the draw passes them all.
  template <class Weight>
  int Pick(const std::vector<Weight>& weights) {
    double total = 0;
    for (const Weight weight : weights) total += weight;
    const double draw = NextDouble() * total;
    double sum = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
      sum += weights[i];
      if (sum > draw) return static_cast<int>(i);
    }
    return static_cast<int>(weights.size()) - 1;
  }

 private:
  uint64_t& _state;
};
