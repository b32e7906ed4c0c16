/*
 * Wraps an ordered map and reports its changes through the streams of the base class. `Set` falls
 * back to `Add` for a new key, and `Clear` and assignment go through `Assign`, so each change is
 * published by one method. Events own copies of the key and values and do not depend on the map
 * while subscribers run.
 */
#pragma once

#include <initializer_list>
#include <utility>

#include "base/ordered_map.h"
#include "base/reactive_container.h"

/// An entry that came or went.
template <class K, class V>
struct DictionaryEvent {
  K Key;
  V Value;
};

template <class K, class V>
struct DictionaryReplaceEvent {
  K Key;
  V OldValue;
  V NewValue;
};

/// An `OrderedMap` that publishes its changes after making them. In `Describe` it is a plain map; loading notifies
/// nobody.
template <class K, class V>
class ReactiveDictionary final : public ReactiveContainer {
 public:
  using Map = OrderedMap<K, V>;
  using Lookup = typename Map::Lookup;
  using Event = DictionaryEvent<K, V>;
  using ReplaceEvent = DictionaryReplaceEvent<K, V>;

  ReactiveDictionary() = default;
  ReactiveDictionary(std::initializer_list<std::pair<K, V>> items) : _items(items) {}
  ReactiveDictionary(const ReactiveDictionary&) = default;
  // Replaces the content but keeps this dictionary's own subscribers, who get one reset and no
  // event for each entry.
  ReactiveDictionary& operator=(const ReactiveDictionary& other) {
    Assign(other._items);
    return *this;
  }

  const Map& Items() const { return _items; }
  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  int Count() const override { return static_cast<int>(_items.size()); }

  bool Contains(const Lookup& key) const { return _items.Contains(key); }
  const V* Find(const Lookup& key) const { return _items.Find(key); }
  const V& At(const Lookup& key) const { return _items.At(key); }
  V GetOr(const Lookup& key, V fallback = V()) const { return _items.GetOr(key, std::move(fallback)); }
  std::vector<K> Keys() const { return _items.Keys(); }
  std::vector<V> Values() const { return _items.Values(); }

  /// Throws if the key is there.
  void Add(K key, V value) {
    // Passes copies, since the event below takes the originals. A duplicate key throws here,
    // before anything is published.
    _items.Add(key, value);
    const Event event{std::move(key), std::move(value)};
    Notify(Change::Add, &event, Count() - 1);
  }
  /// Adds, or replaces; an equal value is still published.
  void Set(K key, V value) {
    V* existing = _items.Find(key);
    if (!existing) return Add(std::move(key), std::move(value));
    // The braces fix the order from left to right: `std::exchange` copies `value` into the map and
    // yields the old one before `value` is moved away. Setting 1 to 2 stores 2 and publishes 1 as
    // old and 2 as new.
    const ReplaceEvent event{std::move(key), std::exchange(*existing, value), std::move(value)};
    Notify(Change::Replace, &event, Count());
  }
  bool Remove(const Lookup& key) {
    const V* existing = _items.Find(key);
    if (!existing) return false;
    // Must be built before the removal, which ends the entry that `existing` points to.
    const Event event{K(key), *existing};
    // The event's key is used because `key` may refer to the entry being removed.
    _items.Remove(event.Key);
    Notify(Change::Remove, &event, Count() + 1);
    return true;
  }
  void Assign(Map items) {
    std::swap(_items, items);
    // After the swap `items` is the old map, so going from 3 entries to 3 others publishes a reset
    // without a count. The old entries live until the subscribers have run.
    NotifyReset(static_cast<int>(items.size()));
  }
  void Clear() { Assign({}); }

  // Each stream's type has to be the one passed to `Notify` under the same `Change`, as the event
  // is handed over untyped.
  Observable<Event> ObserveAdd() const { return Observe<Event>(Change::Add); }
  Observable<Event> ObserveRemove() const { return Observe<Event>(Change::Remove); }
  Observable<ReplaceEvent> ObserveReplace() const { return Observe<ReplaceEvent>(Change::Replace); }

  /// For serialisers.
  Map& StoredValue() { return _items; }

 private:
  Map _items;
};
