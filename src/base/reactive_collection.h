/*
 * Wraps a vector whose changing methods alter it first and then call `Notify` with an event and
 * the count from before the change. The event holds its own copies, so it stays valid when a
 * subscriber alters the list again. Nothing reads the members after `Notify`, because a subscriber
 * may have deleted the collection.
 */
#pragma once

#include <initializer_list>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "base/reactive_container.h"

/// An element that came or went.
template <class T>
struct CollectionEvent {
  int Index;
  T Value;
};

// An element overwritten in place; it is published even when both values are equal.
template <class T>
struct CollectionReplaceEvent {
  int Index;
  T OldValue;
  T NewValue;
};

template <class T>
struct CollectionMoveEvent {
  int OldIndex;
  int NewIndex;
  T Value;
};

/// A list that publishes its changes after making them. A bad index throws. Loop over a copy of `Items()` when the
/// body may change the list. In `Describe` it is a plain list; loading notifies nobody.
template <class T>
class ReactiveCollection final : public ReactiveContainer {
 public:
  ReactiveCollection() = default;
  ReactiveCollection(std::initializer_list<T> items) : _items(items) {}
  explicit ReactiveCollection(std::vector<T> items) : _items(std::move(items)) {}
  // Declaring the copy operations suppresses the implicit moves, so `std::move` on a collection
  // copies it.
  ReactiveCollection(const ReactiveCollection&) = default;
  // Keeps this list's own subscribers and sends them a reset. `Assign` gets a copy, so assigning a
  // list to itself leaves the items as they were.
  ReactiveCollection& operator=(const ReactiveCollection& other) {
    Assign(other._items);
    return *this;
  }

  const std::vector<T>& Items() const { return _items; }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  int Count() const override { return static_cast<int>(_items.size()); }
  // Returns `const_reference` because `std::vector<bool>` gives its elements by value.
  typename std::vector<T>::const_reference operator[](int index) const { return _items[Checked(index, Count())]; }

  /// -1 when it is not there.
  int IndexOf(const T& item) const {
    for (int i = 0; i < Count(); ++i) {
      if (_items[i] == item) return i;
    }
    return -1;
  }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }

  void Add(T item) { Insert(Count(), std::move(item)); }
  void Insert(int index, T item) {
    // The limit is one past the count so that the end is a valid position: in a list of 3, index 3
    // appends and 4 throws. `item` is copied because the event takes the original.
    _items.insert(_items.begin() + Checked(index, Count() + 1), item);
    const CollectionEvent<T> event{index, std::move(item)};
    Notify(Change::Add, &event, Count() - 1);
  }
  void Set(int index, T item) {
    const CollectionReplaceEvent<T> event{index, (*this)[index], item};
    _items[index] = std::move(item);
    Notify(Change::Replace, &event, Count());
  }
  /// Removes the first equal element.
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index >= 0) RemoveAt(index);
    return index >= 0;
  }
  void RemoveAt(int index) {
    const CollectionEvent<T> event{index, (*this)[index]};
    _items.erase(_items.begin() + index);
    Notify(Change::Remove, &event, Count() + 1);
  }
  void Move(int oldIndex, int newIndex) {
    // Both indexes are checked before the erase, so a bad one leaves the list untouched.
    // `newIndex` is the final position: moving 0 to 2 in a, b, c, d gives b, c, a, d.
    const CollectionMoveEvent<T> event{oldIndex, Checked(newIndex, Count()), (*this)[oldIndex]};
    _items.erase(_items.begin() + oldIndex);
    _items.insert(_items.begin() + newIndex, event.Value);
    Notify(Change::Move, &event, Count());
  }
  void Assign(std::vector<T> items) {
    _items.swap(items);
    // The swap left the old content in `items`, so its size is the old count. Clearing an empty
    // list publishes a reset but no count.
    NotifyReset(static_cast<int>(items.size()));
  }
  void Clear() { Assign({}); }

  // The event type must match what `Notify` passes for the same change: it travels as `const
  // void*`, so the compiler cannot check it.
  Observable<CollectionEvent<T>> ObserveAdd() const { return Observe<CollectionEvent<T>>(Change::Add); }
  Observable<CollectionEvent<T>> ObserveRemove() const { return Observe<CollectionEvent<T>>(Change::Remove); }
  Observable<CollectionReplaceEvent<T>> ObserveReplace() const {
    return Observe<CollectionReplaceEvent<T>>(Change::Replace);
  }
  Observable<CollectionMoveEvent<T>> ObserveMove() const { return Observe<CollectionMoveEvent<T>>(Change::Move); }

  /// For serialisers.
  std::vector<T>& StoredValue() { return _items; }

 private:
  static int Checked(int index, int limit) {
    if (index < 0 || index >= limit) throw ArgumentOutOfRangeException("The index is outside the collection.");
    return index;
  }

  std::vector<T> _items;
};
