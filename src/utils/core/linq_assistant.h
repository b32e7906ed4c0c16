#pragma once

#include <iterator>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/exception.h"
#include "base/random.h"
#include "engine/tween/jitter.h"

/// False for an empty pointer, reference or optional, and for a destroyed object. Plain values are always present.
template <class T>
bool IsPresent(const T& value) {
  if constexpr (std::is_pointer_v<T> || requires { value.operator->(); }) {
    return static_cast<bool>(value);
  } else {
    return true;
  }
}

/// For a collection, or a pointer to one or an optional one.
template <class Collection>
bool IsEmptyOrNull(const Collection& collection) {
  if constexpr (requires { collection->empty(); }) {
    return !collection || collection->empty();
  } else {
    return collection.empty();
  }
}

template <class Items>
using ItemOf = std::remove_cvref_t<decltype(*std::begin(std::declval<const Items&>()))>;

/// Random picks and mapping over any container.
namespace LinqAssistant {

/// A default value when there are no items.
template <class Items>
ItemOf<Items> Random(const Items& source) {
  if (std::size(source) == 0) return {};
  return *std::next(std::begin(source), ::Random::Index(std::size(source)));
}

/// Swaps random pairs, once for each element; the orders are not equally likely.
template <class List>
void Shuffle(List& list) {
  for (size_t i = 0; i < list.size(); ++i) {
    const int first = ::Random::Index(list.size());
    std::iter_swap(list.begin() + first, list.begin() + ::Random::Index(list.size()));
  }
}

template <class Items, class Selector>
auto SelectWhereNotNull(const Items& source, Selector selector) {
  std::vector<std::remove_cvref_t<std::invoke_result_t<Selector&, const ItemOf<Items>&>>> results;
  for (const auto& item : source) {
    if (auto result = selector(item); IsPresent(result)) results.push_back(std::move(result));
  }
  return results;
}

}  // namespace LinqAssistant

/// Random picks that refuse an empty list. They draw from the chance of looks, apart from the game's generator, so
/// that what they choose never shifts a seeded game.
namespace ListExtensions {

/// From different positions, in the order drawn: a position drawn again is drawn once more.
template <class T>
std::vector<T> GetRandomElements(const std::vector<T>& list, int count) {
  if (list.empty()) throw InvalidOperationException("列表为空.");
  const int size = static_cast<int>(list.size());
  if (count < 0 || count > size) throw ArgumentOutOfRangeException("元素数量超出范围.");
  std::vector<T> picked;
  std::vector<bool> taken(list.size());
  while (std::ssize(picked) < count) {
    const int index = Jitter::Index(size);
    if (taken[index]) continue;
    taken[index] = true;
    picked.push_back(list[index]);
  }
  return picked;
}

template <class T>
T GetRandomElement(const std::vector<T>& list) {
  return GetRandomElements(list, 1).front();
}

}  // namespace ListExtensions
