#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <utility>

#include "base/geometry.h"
#include "base/grid.h"
#include "base/math.h"
#include "base/subject.h"

namespace Collection2DHash {

/// An empty cell hashes to 0.
template <class T>
int Of(const T& value) {
  return value ? static_cast<int>(std::hash<T>()(value)) : 0;
}
inline int Of(int value) { return value; }

/// The first field's hash, then each further one folded in as hash * 397 ^ field, wrapping at 32 bits.
template <class First, class... Rest>
int Combine(const First& first, const Rest&... rest) {
  int hash = Of(first);
  ((hash = Math::WrappingMultiply(hash, 397) ^ Of(rest)), ...);
  return hash;
}

}  // namespace Collection2DHash

template <class T>
struct Collection2DReplaceEvent {
  int X;
  int Y;
  T OldValue;
  T NewValue;
  bool operator==(const Collection2DReplaceEvent&) const = default;
  int GetHashCode() const { return Collection2DHash::Combine(X, Y, OldValue, NewValue); }
};

template <class T>
struct Collection2DRemoveEvent {
  int X;
  int Y;
  T Value;
  bool operator==(const Collection2DRemoveEvent&) const = default;
  int GetHashCode() const { return Collection2DHash::Combine(X, Y, Value); }
};

template <class T>
struct Collection2DMoveEvent {
  int OldX;
  int OldY;
  int NewX;
  int NewY;
  T Value;
  bool operator==(const Collection2DMoveEvent&) const = default;
  int GetHashCode() const { return Collection2DHash::Combine(OldX, OldY, NewX, NewY, Value); }
};

/// Publishes the changes made through it to a grid that it shares with its maker. `T` is a `Ref` or a smart pointer,
/// empty for an empty cell. A cell outside the grid throws before anything changes.
template <class T>
class Reactive2DCollections {
 public:
  explicit Reactive2DCollections(std::shared_ptr<Grid<T>> grid) : _grid(std::move(grid)) {}

  int Width() const { return _grid->Width(); }
  int Height() const { return _grid->Height(); }
  const T& GetItem(int x, int y) const { return _grid->At(x, y); }

  /// Published even when the cell held the same item.
  void SetItem(int x, int y, T item) {
    T old = std::exchange(_grid->At(x, y), item);
    _replaced.OnNext({x, y, std::move(old), std::move(item)});
  }
  void RemoveItem(int x, int y) {
    if (T old = std::exchange(_grid->At(x, y), T())) _removed.OnNext({x, y, std::move(old)});
  }
  /// Overwrites the target. Publishes the removal, the replacement, then the move.
  void MoveItem(int oldX, int oldY, int newX, int newY) {
    const T item = GetItem(oldX, oldY);
    // Checked first, or a bad target would lose the item.
    GetItem(newX, newY);
    RemoveItem(oldX, oldY);
    SetItem(newX, newY, item);
    _moved.OnNext({oldX, oldY, newX, newY, item});
  }
  /// Publishes two replacements, then two moves.
  void SwapItem(int oldX, int oldY, int newX, int newY) {
    const T first = GetItem(oldX, oldY);
    const T second = GetItem(newX, newY);
    SetItem(oldX, oldY, second);
    SetItem(newX, newY, first);
    _moved.OnNext({oldX, oldY, newX, newY, first});
    _moved.OnNext({newX, newY, oldX, oldY, second});
  }

  /// The first cell, row by row, that holds this very item.
  std::optional<Vector2Int> GetCoord(const T& item) const {
    for (int y = 0; item && y < Height(); ++y) {
      for (int x = 0; x < Width(); ++x) {
        if (GetItem(x, y) == item) return Vector2Int{x, y};
      }
    }
    return std::nullopt;
  }

  Observable<Collection2DReplaceEvent<T>> ObserveReplace() const { return _replaced; }
  Observable<Collection2DRemoveEvent<T>> ObserveRemove() const { return _removed; }
  Observable<Collection2DMoveEvent<T>> ObserveMove() const { return _moved; }

  /// Completes the streams; the grid can still be read and written.
  void Dispose() {
    _replaced.OnCompleted();
    _removed.OnCompleted();
    _moved.OnCompleted();
  }

 private:
  std::shared_ptr<Grid<T>> _grid;
  Subject<Collection2DReplaceEvent<T>> _replaced;
  Subject<Collection2DRemoveEvent<T>> _removed;
  Subject<Collection2DMoveEvent<T>> _moved;
};

namespace Reactive2DCollectionsAssistant {

template <class T>
Reactive2DCollections<T> ToReactiveCollection(std::shared_ptr<Grid<T>> grid) {
  return Reactive2DCollections<T>(std::move(grid));
}

}  // namespace Reactive2DCollectionsAssistant
