#pragma once

#include <span>
#include <string>
#include <vector>

#include "base/enum.h"
#include "base/geometry.h"

NAMED_ENUM(AreaType, NearHorizontalAndVertical, Near1x1, Near3x3);

/// A step from one cell to another.
struct Offset {
  Offset operator+(Offset other) const { return {x + other.x, y + other.y}; }

  int x = 0;
  int y = 0;
};

/// A cell of a merge board: column and row, from the corner of the stack.
struct Coord {
  static constexpr int MaxColumns = 7;
  static constexpr int MaxRows = 9;
  static const Coord Invalid;
  static const Coord Zero;

  /// Pairs of row, then column.
  static std::vector<Coord> FromArrayYX(std::span<const int> values);
  static constexpr Coord From(Vector2Int cell) { return {cell.x, cell.y}; }
  static int SqrMagnitude(Coord a, Coord b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }
  /// The column in the high half, the row in the low one.
  static constexpr int GetHashCode(int x, int y) { return static_cast<int>((static_cast<unsigned>(x) << 16) | y); }
  static constexpr Coord FromHashCode(int hash) { return {hash >> 16, hash & 0xFFFF}; }

  bool operator==(const Coord&) const = default;
  Coord operator+(Offset offset) const { return {x + offset.x, y + offset.y}; }
  std::string ToString() const;
  constexpr int GetHashCode() const { return GetHashCode(x, y); }
  constexpr Vector2 ToVector2() const { return {static_cast<float>(x), static_cast<float>(y)}; }
  constexpr Vector3 ToVector3() const { return {ToVector2(), 0}; }

  // The cells around this one, nearest ring first. The lists are made once and last for the whole run.
  const std::vector<Coord>& GetNearRange(int range) const;
  const std::vector<Coord>& GetNearAll() const { return GetNearRange(MaxRows); }
  const std::vector<Coord>& GetNear1x1() const { return GetNearRange(1); }
  const std::vector<Coord>& GetBoosterArea() const { return GetNearRange(1); }
  /// Three rings, not one.
  const std::vector<Coord>& GetNear3x3() const { return GetNearRange(3); }
  /// Never looks up or down into the last two rows.
  const std::vector<Coord>& GetNearHorizontalAndVertical() const;
  const std::vector<Coord>& GetNear(AreaType area) const;

  int x = 0;
  int y = 0;
};

inline constexpr Coord Coord::Invalid{-1, -1};
inline constexpr Coord Coord::Zero{0, 0};
