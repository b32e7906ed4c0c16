#pragma once

#include <algorithm>
#include <iterator>
#include <string>
#include <type_traits>
#include <utility>

#include "base/exception.h"
#include "base/math.h"

// Forgiving access to lists, sets and maps: the standard ones and `OrderedMap` alike.

namespace detail {

template <class Map>
auto* FindValue(Map& map, const typename Map::key_type& key) {
  if constexpr (requires { map.Find(key); }) {
    return map.Find(key);
  } else {
    const auto found = map.find(key);
    return found == map.end() ? nullptr : &found->second;
  }
}

template <class Set>
bool AddToSet(Set& set, const typename Set::value_type& item) {
  if constexpr (requires { set.Add(item); }) {
    return set.Add(item);
  } else {
    return set.insert(item).second;
  }
}

}  // namespace detail

/// Throws `ArgumentOutOfRangeException` when even the clamped index has no element.
template <class List>
decltype(auto) FindByClampIndex(List& list, int index, int min, int max) {
  const int clamped = Math::Clamp(index, min, max);
  if (clamped < 0 || clamped >= std::ssize(list)) throw ArgumentOutOfRangeException("The list has no such element.");
  return list[clamped];
}
template <class List>
decltype(auto) FindByClampIndex(List& list, int index) {
  return FindByClampIndex(list, index, 0, static_cast<int>(list.size()) - 1);
}

template <class Collection>
Collection::value_type FirstOrDef(const Collection& items) {
  return items.empty() ? typename Collection::value_type() : *items.begin();
}

template <class List>
List::value_type GetAtOrElse(const List& list, int index, typename List::value_type fallback) {
  return index >= 0 && index < std::ssize(list) ? list[index] : fallback;
}
template <class List>
List::value_type GetAtOrDefault(const List& list, int index) {
  return GetAtOrElse(list, index, {});
}

/// Replaces the first element that meets the condition, or appends.
template <class List, class Condition>
void AddOrReplace(List& list, Condition condition, typename List::value_type element) {
  if (const auto found = std::find_if(list.begin(), list.end(), condition); found != list.end()) {
    *found = std::move(element);
  } else {
    list.push_back(std::move(element));
  }
}

/// A map refuses a key that it already has with `ArgumentException`; a set takes it quietly.
template <class Target, class Items>
void AddRange(Target& target, const Items& items) {
  for (const auto& item : items) {
    if constexpr (requires { typename Target::mapped_type; }) {
      if (detail::FindValue(target, item.first)) throw ArgumentException("The key is already present.");
      target[item.first] = item.second;
    } else {
      detail::AddToSet(target, item);
    }
  }
}

/// Whether it was added.
template <class Set>
bool AddIfNotEmpty(Set& set, const std::string& text) {
  return !text.empty() && detail::AddToSet(set, text);
}

template <class List>
bool HasDuplicates(List items) {
  std::sort(items.begin(), items.end());
  return std::adjacent_find(items.begin(), items.end()) != items.end();
}

template <class Map>
Map::mapped_type GetOrElse(const Map& map, const typename Map::key_type& key, typename Map::mapped_type fallback) {
  const auto* found = detail::FindValue(map, key);
  return found ? *found : fallback;
}
template <class Map>
Map::mapped_type GetOrDefault(const Map& map, const typename Map::key_type& key) {
  return GetOrElse(map, key, {});
}
template <class Map>
std::string GetOrEmpty(const Map& map, const typename Map::key_type& key) {
  return GetOrDefault(map, key);
}

template <class Map, class Factory>
Map::mapped_type& GetOrCreate(Map& map, const typename Map::key_type& key, Factory factory) {
  auto* found = detail::FindValue(map, key);
  return found ? *found : map[key] = factory();
}

template <class Map, class Create, class Update>
void AddOrUpdate(Map& map, const typename Map::key_type& key, Create create, Update update) {
  if (auto* found = detail::FindValue(map, key)) {
    update(*found);
  } else {
    map[key] = create();
  }
}

template <class Map>
void Increment(Map& map, const typename Map::key_type& key, int count) {
  int& value = map[key];
  value = Math::WrappingAdd(value, count);
}

/// The element, or null when there is none at that index.
template <class List>
auto* FindByIndex(List& list, int index) {
  return index >= 0 && index < std::ssize(list) ? &list[index] : nullptr;
}

/// A member of a record that may be missing: then an empty or zero one.
template <class Record, class Member>
const Member& MemberOrEmpty(const std::type_identity_t<Record>* record, Member Record::* member) {
  static const Member empty{};
  return record ? record->*member : empty;
}
