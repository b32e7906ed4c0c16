#pragma once

#include <algorithm>
#include <utility>
#include <vector>

/// The cells of one row of a list. `T` is a pointer or an optional, and an empty one pads the row.
template <class T>
class VirtualScrollerCellRow {
 public:
  T& operator[](int index) { return _data.at(index); }
  const T& operator[](int index) const { return _data.at(index); }
  int Count() const { return static_cast<int>(_data.size()); }

  void Add(T data, float size) {
    _data.push_back(std::move(data));
    CurrentSize += size;
  }
  /// The condition sees the padding too. -1 when nothing matches.
  template <class Condition>
  int FindIndex(Condition condition) const {
    const auto found = std::find_if(_data.begin(), _data.end(), condition);
    return found == _data.end() ? -1 : static_cast<int>(found - _data.begin());
  }
  template <class Condition>
  T Find(Condition condition) const {
    const int index = FindIndex(condition);
    return index < 0 ? T() : _data[index];
  }

  float CurrentSize = 0;

 private:
  std::vector<T> _data;
};

/// Packs cells of different widths into the rows of a virtual list.
template <class T>
class VirtualScrollerCellDataSet {
 public:
  using Row = VirtualScrollerCellRow<T>;

  /// With that many cells in a row.
  explicit VirtualScrollerCellDataSet(int rowCount) : _rowCount(rowCount) {}

  Row& operator[](int index) { return _datas.at(index); }
  const Row& operator[](int index) const { return _datas.at(index); }
  int Count() const { return static_cast<int>(_datas.size()); }
  void Clear() { _datas.clear(); }
  Row& Add() { return _datas.emplace_back(); }

  /// The last row that is not full, or else a new one.
  Row& GetLastOrAdd() {
    const auto open =
        std::find_if(_datas.rbegin(), _datas.rend(), [&](const Row& row) { return row.Count() != _rowCount; });
    return open != _datas.rend() ? *open : Add();
  }

  /// A cell that is too wide for what is left of the row pads it, and goes into the next.
  void SetLastOrAdd(T data, float dataSize) {
    if (Row& row = GetLastOrAdd(); row.CurrentSize + dataSize > _rowCount) {
      while (row.Count() < _rowCount) row.Add(T(), 1);
    }
    GetLastOrAdd().Add(std::move(data), dataSize);
  }

 private:
  std::vector<Row> _datas;
  int _rowCount;
};
