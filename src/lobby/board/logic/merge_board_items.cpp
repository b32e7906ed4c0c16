/*
 * Looks up records and free cells by scanning the saved grid, so no second index has to be kept in
 * step with it. The slot searches gather candidate cells in a fixed order and choose the first,
 * the nearest or a random one.
 */
#include "lobby/board/logic/merge_board_items.h"

#include <algorithm>

// Compares pointers, not contents. A null item skips the loop, since it would otherwise match the
// first empty cell.
std::optional<Coord> MergeBoardItems::GetCoord(const Record& item) const {
  const auto& columns = _grid.StoredValue();
  for (int x = 0; item && x < Columns(); ++x) {
    const auto found = std::find(columns[x].begin(), columns[x].end(), item);
    if (found != columns[x].end()) return Coord{x, static_cast<int>(found - columns[x].begin())};
  }
  return {};
}

int MergeBoardItems::GetIndex(const Record& item) const {
  const auto cell = GetCoord(item);
  return cell ? cell->y * Rows() + cell->x : -1;
}

bool MergeBoardItems::Remove(const Record& item) {
  const auto cell = GetCoord(item);
  if (cell) SetItem(nullptr, *cell);
  return cell.has_value();
}

std::optional<Coord> MergeBoardSlotController::GetEmptyAny() const { return FirstEmpty(EmptyCells()); }

std::optional<Coord> MergeBoardSlotController::GetEmptyAnyRandom(BoardChance chance) const {
  const auto cells = EmptyCells();
  if (cells.empty()) return {};
  return cells[chance.Index(cells.size())];
}

std::optional<Coord> MergeBoardSlotController::GetEmptyNearestFromStack() const {
  const auto cells = EmptyCells();
  if (cells.empty()) return {};
  // Distance is measured from cell (0, 0): (1, 1) at 2 beats (2, 0) at 4. On a tie the earlier
  // cell in row order wins, so (1, 0) comes before (0, 1).
  return std::ranges::min(cells, {}, [](Coord cell) { return Coord::SqrMagnitude(cell, Coord::Zero); });
}

std::vector<Coord> MergeBoardSlotController::EmptyCells() const {
  std::vector<Coord> cells;
  for (int y = 0; y < _items.Rows(); ++y) {
    for (int x = 0; x < _items.Columns(); ++x) {
      if (IsEmpty({x, y})) cells.push_back({x, y});
    }
  }
  return cells;
}

// The order of the given cells decides. The default exception, Invalid, is there to rule out no
// real cell.
std::optional<Coord> MergeBoardSlotController::FirstEmpty(const std::vector<Coord>& cells, Coord except) const {
  for (const Coord cell : cells) {
    if (cell != except && IsEmpty(cell)) return cell;
  }
  return {};
}
