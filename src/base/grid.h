#pragma once

#include <algorithm>
#include <vector>

#include "base/exception.h"

/// A rectangle of cells, indexed [x, y]. In `Describe` it is a list of columns.
template <class T>
class Grid {
 public:
  Grid() = default;
  Grid(int width, int height) : _columns(std::max(width, 0), std::vector<T>(std::max(height, 0))) {}

  int Width() const { return static_cast<int>(_columns.size()); }
  int Height() const { return _columns.empty() ? 0 : static_cast<int>(_columns.front().size()); }
  /// Asks the column itself, since a damaged save may hold uneven ones.
  bool Contains(int x, int y) const { return x >= 0 && x < Width() && y >= 0 && y < std::ssize(_columns[x]); }

  /// Throws `ArgumentOutOfRangeException`.
  T& At(int x, int y) {
    if (!Contains(x, y)) throw ArgumentOutOfRangeException("The cell is outside the grid.");
    return _columns[x][y];
  }
  const T& At(int x, int y) const { return const_cast<Grid*>(this)->At(x, y); }

  /// For serialisers.
  std::vector<std::vector<T>>& StoredValue() { return _columns; }

 private:
  std::vector<std::vector<T>> _columns;
};
