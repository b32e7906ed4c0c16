/*
 * Looks up a key and stores the factory's result if it is missing, so even reading through `[]`
 * can add an entry.
 */
#pragma once

#include <functional>
#include <utility>

#include "base/ordered_map.h"

/// A map whose `[]` makes a missing value with a factory.
template <class Key, class Value>
class Dictionary_Default_Value : public OrderedMap<Key, Value> {
 public:
  // An empty function would throw at the first missing key.
  explicit Dictionary_Default_Value(std::function<Value()> getDefaultValue)
      : _getDefaultValue(std::move(getDefaultValue)) {}

  Value& operator[](const Key& key) {
    Value* value = this->Find(key);
    return value ? *value : this->Set(key, _getDefaultValue());
  }

 private:
  std::function<Value()> _getDefaultValue;
};
