#pragma once

#include <concepts>
#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace detail {

/// Finds positions by hash for the ordered containers. Compiled once, which keeps their templates small.
class HashIndex {
 public:
  static constexpr size_t None = -1;

  /// Gives the next position to an entry with this hash.
  void Append(size_t hash);
  /// Later positions move down by one.
  void Erase(size_t position);
  void Clear();

  /// The positions with this hash, one after the other until `None`.
  size_t First(size_t hash) const;
  size_t Next(size_t position) const;

 private:
  struct Entry {
    size_t hash;
    size_t next;
  };

  size_t Bucket(size_t hash) const;
  size_t Matching(size_t position, size_t hash) const;
  void Link(size_t position);
  void Relink();

  std::vector<Entry> _entries;
  std::vector<size_t> _buckets;
};

[[noreturn]] void ThrowKeyNotFound(std::string_view key);
[[noreturn]] void ThrowDuplicateKey(std::string_view key);

/// What `OrderedMap` and `OrderedSet` share.
template <class Key, class Item>
class OrderedTable {
 public:
  using key_type = Key;
  using value_type = Item;
  /// Text keys are looked up without making a string.
  using Lookup = std::conditional_t<std::same_as<Key, std::string>, std::string_view, Key>;

  auto begin() const { return _items.begin(); }
  auto end() const { return _items.end(); }
  size_t size() const { return _items.size(); }
  bool empty() const { return _items.empty(); }
  bool operator==(const OrderedTable& other) const { return _items == other._items; }

  bool Contains(const Lookup& key) const { return PositionOf(key) != HashIndex::None; }

  /// Keeps the order of the rest, so it takes linear time.
  bool Remove(const Lookup& key) {
    const size_t position = PositionOf(key);
    if (position != HashIndex::None) Erase(position);
    return position != HashIndex::None;
  }
  template <class Predicate>
  void RemoveIf(Predicate predicate) {
    for (size_t i = _items.size(); i-- > 0;) {
      if (predicate(_items[i])) Erase(i);
    }
  }
  void Clear() {
    _items.clear();
    _index.Clear();
  }

 protected:
  size_t PositionOf(const Lookup& key) const {
    size_t position = _index.First(Hash(key));
    while (position != HashIndex::None && !(KeyOf(_items[position]) == key)) position = _index.Next(position);
    return position;
  }

  Item& Append(Item item) {
    _index.Append(Hash(KeyOf(item)));
    return _items.emplace_back(std::move(item));
  }

  std::vector<Item> _items;

 private:
  static const Key& KeyOf(const Item& item) {
    if constexpr (std::same_as<Key, Item>) {
      return item;
    } else {
      return item.first;
    }
  }

  /// A key without a `std::hash` still works, by linear search.
  static size_t Hash(const Lookup& key) {
    if constexpr (requires { std::hash<Lookup>()(key); }) {
      return std::hash<Lookup>()(key);
    } else {
      return 0;
    }
  }

  void Erase(size_t position) {
    // The item goes last, when the table is whole again, in case its destructor looks in.
    [[maybe_unused]] const Item erased = std::move(_items[position]);
    _items.erase(_items.begin() + position);
    _index.Erase(position);
  }

  HashIndex _index;
};

}  // namespace detail

/// A hash map that iterates in the order of insertion. As with a vector, adding or removing moves the entries.
template <class Key, class Value>
class OrderedMap : public detail::OrderedTable<Key, std::pair<Key, Value>> {
  using Base = detail::OrderedTable<Key, std::pair<Key, Value>>;

 public:
  using mapped_type = Value;
  using typename Base::Lookup;

  OrderedMap() = default;
  OrderedMap(std::initializer_list<std::pair<Key, Value>> items) {
    for (const auto& [key, value] : items) Set(key, value);
  }

  using Base::begin;
  using Base::end;
  /// Values may be changed through these, keys may not.
  auto begin() { return this->_items.begin(); }
  auto end() { return this->_items.end(); }

  /// Null if the key is missing.
  const Value* Find(const Lookup& key) const {
    const size_t position = this->PositionOf(key);
    return position == detail::HashIndex::None ? nullptr : &this->_items[position].second;
  }
  Value* Find(const Lookup& key) { return const_cast<Value*>(std::as_const(*this).Find(key)); }

  /// Throws `KeyNotFoundException`.
  const Value& At(const Lookup& key) const {
    if (const Value* value = Find(key)) return *value;
    detail::ThrowKeyNotFound(NameOf(key));
  }
  Value& At(const Lookup& key) { return const_cast<Value&>(std::as_const(*this).At(key)); }

  Value GetOr(const Lookup& key, Value fallback = Value()) const {
    const Value* value = Find(key);
    return value ? *value : std::move(fallback);
  }

  /// Adds a default value if the key is missing.
  Value& operator[](const Lookup& key) {
    Value* value = Find(key);
    return value ? *value : this->Append({Key(key), Value()}).second;
  }

  /// A key that is there keeps its place.
  Value& Set(Key key, Value value) {
    Value* existing = Find(key);
    return existing ? *existing = std::move(value) : this->Append({std::move(key), std::move(value)}).second;
  }
  /// Throws `ArgumentException` if the key is there.
  Value& Add(Key key, Value value) {
    if (this->Contains(key)) detail::ThrowDuplicateKey(NameOf(key));
    return this->Append({std::move(key), std::move(value)}).second;
  }
  bool TryAdd(Key key, Value value) {
    if (this->Contains(key)) return false;
    this->Append({std::move(key), std::move(value)});
    return true;
  }

  /// Copies, which stay good while the map changes.
  std::vector<Key> Keys() const {
    std::vector<Key> keys;
    for (const auto& item : *this) keys.push_back(item.first);
    return keys;
  }
  std::vector<Value> Values() const {
    std::vector<Value> values;
    for (const auto& item : *this) values.push_back(item.second);
    return values;
  }

 private:
  static std::string NameOf(const Lookup& key) {
    if constexpr (std::same_as<Lookup, std::string_view>) {
      return std::string(key);
    } else if constexpr (std::is_integral_v<Key> || std::is_enum_v<Key>) {
      return std::to_string(static_cast<long long>(key));
    } else {
      return "?";
    }
  }
};

/// A hash set that iterates in the order of insertion.
template <class Key>
class OrderedSet : public detail::OrderedTable<Key, Key> {
 public:
  OrderedSet() = default;
  OrderedSet(std::initializer_list<Key> keys) {
    for (const Key& key : keys) Add(key);
  }

  /// False if the key was there already.
  bool Add(Key key) {
    if (this->Contains(key)) return false;
    this->Append(std::move(key));
    return true;
  }

  const std::vector<Key>& Items() const { return this->_items; }
};
