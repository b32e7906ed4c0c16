#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "base/grid.h"
#include "ids/coord.h"
#include "lobby/board/records/board_chance.h"

struct MergeItemLocal;

/// The saved grid of a board, by cell and by record.
class MergeBoardItems {
 public:
  using Record = std::shared_ptr<MergeItemLocal>;

  explicit MergeBoardItems(Grid<Record>& grid) : _grid(grid) {}

  int Columns() const { return _grid.Width(); }
  int Rows() const { return _grid.Height(); }
  bool Contains(Coord cell) const { return _grid.Contains(cell.x, cell.y); }
  /// None for a cell that is empty or outside.
  Record Get(Coord cell) const { return Contains(cell) ? _grid.At(cell.x, cell.y) : nullptr; }
  void SetItem(Record item, Coord cell) { _grid.At(cell.x, cell.y) = std::move(item); }
  std::optional<Coord> GetCoord(const Record& item) const;
  /// Grows in row order; -1 for a record that is not there.
  int GetIndex(const Record& item) const;
  bool Remove(const Record& item);

 private:
  Grid<Record>& _grid;
};

/// How many rows are in play, counted from the first.
class MergeBoardAreaLockController {
 public:
  int GetPossibleRow() const { return _possibleRow; }
  void SetRow(int rows) { _possibleRow = rows; }
  bool IsUnlock(int row) const { return row < _possibleRow; }
  bool IsUnlock(Coord cell) const { return IsUnlock(cell.y); }

 private:
  int _possibleRow = 8;
};

/// Finds free cells: those in play that hold no record. A search around a cell never offers that cell.
class MergeBoardSlotController {
 public:
  MergeBoardSlotController(const MergeBoardItems& items, const MergeBoardAreaLockController& area)
      : _items(items), _area(area) {}

  bool IsEmpty(Coord cell) const { return _area.IsUnlock(cell) && _items.Contains(cell) && !_items.Get(cell); }
  int GetEmptyCount() const { return static_cast<int>(EmptyCells().size()); }
  std::optional<Coord> GetEmptyAny() const;
  /// Drawn with the board's own chance.
  std::optional<Coord> GetEmptyAnyRandom(BoardChance chance) const;
  std::optional<Coord> GetEmptyNearestFromStack() const;
  std::optional<Coord> GetEmptyCoord(Coord centre, AreaType area) const { return FirstEmpty(centre.GetNear(area)); }
  std::optional<Coord> GetEmptyAnyCoord(Coord centre) const { return FirstEmpty(centre.GetNearAll()); }
  std::optional<Coord> GetEmptyAnyCoordExcept(Coord centre, Coord except) const {
    return FirstEmpty(centre.GetNearAll(), except);
  }

 private:
  /// Row by row.
  std::vector<Coord> EmptyCells() const;
  std::optional<Coord> FirstEmpty(const std::vector<Coord>& cells, Coord except = Coord::Invalid) const;

  const MergeBoardItems& _items;
  const MergeBoardAreaLockController& _area;
};
