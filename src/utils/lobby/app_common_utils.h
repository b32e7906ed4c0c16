#pragma once

#include <algorithm>
#include <initializer_list>
#include <iterator>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/enum.h"
#include "base/format.h"
#include "base/geometry.h"
#include "base/math.h"
#include "base/ordered_map.h"
#include "utils/core/linq_assistant.h"

template <class T>
class ReactiveCollection;
template <class K, class V>
class ReactiveDictionary;

/// The text and collection helpers of the lobby's views. A map here is an `OrderedMap` or a `ReactiveDictionary`.
namespace AppCommonUtils {

/// "999", "1.2k", "1.2m" or "2.1b": the tenth is cut off, never rounded.
std::string ToCostString(int amount);
/// "02:05", or "25:00:00" from one hour on.
std::string SecondsToStandTime(double seconds);
/// The tables write "0" for no key.
inline bool IsAvailableKey(std::string_view key) { return !key.empty() && key != "0"; }
/// From "(1.5, 2, 0)". Throws `FormatException`.
Vector3 ToVector3(std::string_view text);

/// The translation, or else the key itself.
std::string TermLoc(std::string_view key);
/// Unlike `AppUtils::TermFormat`, it throws when the arguments do not fit.
template <class... Args>
std::string TermLoc(std::string_view key, const Args&... args) {
  return Format(TermLoc(key), args...);
}

/// Adds the item unless the list has it.
template <class T>
bool TryAdd(std::vector<T>& list, const std::type_identity_t<T>& item) {
  if (std::find(list.begin(), list.end(), item) != list.end()) return false;
  list.push_back(item);
  return true;
}

template <class Map, class Key>
void TryAddInt(Map& map, const Key& key, int value) {
  map.Set(key, Math::WrappingAdd(map.GetOr(key), value));
}
template <class Map, class Key>
void TryAddInt(Map& map, const Key& key, std::pair<int, int> value) {
  const std::pair<int, int> old = map.GetOr(key);
  map.Set(key, {Math::WrappingAdd(old.first, value.first), Math::WrappingAdd(old.second, value.second)});
}

/// Inserts or overwrites.
template <class Map, class Key, class Value>
void TryAdd(Map& map, const Key& key, const Value& value) {
  map.Set(key, value);
}
/// For reactive counters it inserts or adds.
template <class K, class Key>
void TryAdd(ReactiveDictionary<K, int>& map, const Key& key, const int& value) {
  TryAddInt(map, key, value);
}

void LogMergeClash(const FormatArgument& key);

/// Copies the entries in until a key clashes; what was copied before then stays.
template <class Map, class... Sources>
bool Merge(Map& variable, const Sources&... sources) {
  const auto copyFrom = [&](const auto& source) {
    for (const auto& [key, value] : source) {
      if (variable.Contains(key)) return LogMergeClash(key), false;
      variable.Add(key, value);
    }
    return true;
  };
  return (copyFrom(sources) && ...);
}

template <class T>
std::vector<T> Clone(const std::vector<T>& list) {
  return list;
}

template <class Collection>
bool ContainsIndex(const Collection& collection, int index) {
  return index >= 0 && index < std::ssize(collection);
}

/// -1 when none matches.
template <class T, class Match>
int FindIndex(const ReactiveCollection<T>& collection, Match match) {
  for (int i = 0; i < collection.Count(); ++i) {
    if (match(collection[i])) return i;
  }
  return -1;
}
/// A default value when none matches.
template <class T, class Match>
T Find(const ReactiveCollection<T>& collection, Match match) {
  const int index = FindIndex(collection, match);
  return index < 0 ? T() : collection[index];
}
template <class T, class Match>
std::vector<T> FindAll(const ReactiveCollection<T>& collection, Match match) {
  std::vector<T> found;
  for (int i = 0; i < collection.Count(); ++i) {
    if (match(collection[i])) found.push_back(collection[i]);
  }
  return found;
}
/// Observers see one removal for each element.
template <class T, class Match>
void RemoveAll(ReactiveCollection<T>& collection, Match match) {
  for (const T& item : FindAll(collection, match)) collection.Remove(item);
}

using ::IsEmptyOrNull;

template <class List>
bool IsOnIndex(const List& list, int index) {
  return ContainsIndex(list, index) && IsPresent(list[index]);
}

/// Calls with the value if it is present, or with each present element of a list.
template <class T, class Call>
void CheckNoEmpty(const T& value, Call call) {
  if constexpr (requires { std::begin(value); } && !std::is_convertible_v<T, std::string_view>) {
    // A copy, since the call may change the list.
    for (const auto& item : std::vector<ItemOf<T>>(std::begin(value), std::end(value))) {
      if (IsPresent(item)) call(item);
    }
  } else if (IsPresent(value)) {
    call(value);
  }
}
template <class List, class Call>
void CheckNoEmpty(const List& list, int index, Call call) {
  if (IsOnIndex(list, index)) call(list[index]);
}

/// Every value of the enumeration, ascending as unsigned numbers.
template <NamedEnum E>
std::vector<E> ToEnumList(E = E()) {
  std::vector<E> values = EnumValues<E>();
  std::sort(values.begin(), values.end(), [](E a, E b) { return static_cast<unsigned>(a) < static_cast<unsigned>(b); });
  return values;
}

int ParseEnumValue(const EnumTable& table, std::string_view text);

/// From an exact name or a number. Throws `ArgumentException`.
template <NamedEnum E>
E ToEnumString(std::string_view text) {
  return static_cast<E>(ParseEnumValue(EnumTableOf(E()), text));
}

/// A value whose number lies in [from, to]; the default value if none does.
template <NamedEnum E>
E RandomRange(int from, int to) {
  std::vector<E> values = ToEnumList<E>();
  std::erase_if(values, [=](E value) { return static_cast<int>(value) < from || static_cast<int>(value) > to; });
  return LinqAssistant::Random(values);
}

}  // namespace AppCommonUtils
