/*
 * Finds the cells around a cell and reads cells from flat number lists. The area lookups end in
 * GetNearRange, which works out a neighbourhood on first request and keeps it in a cache shared by
 * all coordinates. Ring serves the square areas and Cross the four orthogonal neighbours. Both
 * leave out the centre and whatever falls off the grid.
 */
#include "ids/coord.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <tuple>

#include "base/exception.h"
#include "base/format.h"

namespace {

// Bounds Cross alone: from row 6 there is no neighbour below. Ring goes by MaxRows instead.
constexpr int OrthogonalRows = 7;
/// Stands for the orthogonal neighbours in the cache.
constexpr int Orthogonal = -1;

// Distance is the larger of the two offsets, so diagonals count as 1. Nearest cells come first,
// and the stable sort keeps equals in row order: range 1 around (0,0) gives (1,0), (0,1), (1,1).
std::vector<Coord> Ring(Coord centre, int range) {
  const auto distance = [centre](Coord cell) {
    return std::max(std::abs(cell.x - centre.x), std::abs(cell.y - centre.y));
  };
  std::vector<Coord> cells;
  for (int y = 0; y < Coord::MaxRows; ++y) {
    for (int x = 0; x < Coord::MaxColumns; ++x) {
      if (const Coord cell{x, y}; cell != centre && distance(cell) <= range) cells.push_back(cell);
    }
  }
  std::ranges::stable_sort(cells, {}, distance);
  return cells;
}

// The order is fixed: above, below, left, right. A corner such as (0,0) yields just (0,1) and
// (1,0).
std::vector<Coord> Cross(Coord centre) {
  std::vector<Coord> cells;
  for (const int y : {centre.y - 1, centre.y + 1}) {
    if (y >= 0 && y < OrthogonalRows) cells.push_back({centre.x, y});
  }
  for (const int x : {centre.x - 1, centre.x + 1}) {
    if (x >= 0 && x < Coord::MaxColumns) cells.push_back({x, centre.y});
  }
  return cells;
}

}  // namespace

std::vector<Coord> Coord::FromArrayYX(std::span<const int> values) {
  std::vector<Coord> cells;
  // Pairs come row first: 3, 5, 2, 1 gives (5,3) and (1,2). A leftover last value is ignored, and
  // an empty list gives no cells.
  for (size_t i = 0; i + 1 < values.size(); i += 2) cells.push_back({values[i + 1], values[i]});
  return cells;
}

std::string Coord::ToString() const { return Format("x:{0}, y{1}", x, y); }

// The returned reference stays valid, because a std::map does not move its entries and nothing
// here erases one. A range of -1 is taken by the orthogonal neighbours.
const std::vector<Coord>& Coord::GetNearRange(int range) const {
  static std::map<std::tuple<int, int, int>, std::vector<Coord>> cache;
  const auto [entry, isNew] = cache.try_emplace({x, y, range});
  if (isNew) entry->second = range == Orthogonal ? Cross(*this) : Ring(*this, range);
  return entry->second;
}

const std::vector<Coord>& Coord::GetNearHorizontalAndVertical() const { return GetNearRange(Orthogonal); }

const std::vector<Coord>& Coord::GetNear(AreaType area) const {
  switch (area) {
    case AreaType::NearHorizontalAndVertical: return GetNearHorizontalAndVertical();
    case AreaType::Near1x1: return GetNear1x1();
    case AreaType::Near3x3: return GetNear3x3();
  }
  // Reached by a value that matches no case, such as a number cast to AreaType.
  throw ArgumentException(Format("not found area {0}", static_cast<int>(area)));
}
