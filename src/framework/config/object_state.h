#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/enum.h"

NAMED_ENUM(ObjectMode, Invalid, Simple, Complex, Array, Dictionary, DictionaryEntry);

/// One node of a self-describing picture of a config record: the form in which config editors see and change it.
/// Nodes are immutable once made, so trees share them freely.
struct ObjectState {
  /// May be empty, also inside a list.
  using Ptr = std::shared_ptr<const ObjectState>;
  using List = std::vector<Ptr>;
  static constexpr float None = std::numeric_limits<float>::quiet_NaN();

  /// What an editor should offer for a value.
  struct Hints {
    std::string CustomFormat;
    float Min = None;
    float Max = None;
    float Default = None;
    bool AllowCustomValues = false;
  };

  static Ptr CreateSimple(std::string id, std::string type, std::optional<std::string> value, std::string format,
                          const Hints& hints);
  static Ptr CreateComplex(std::string id, std::string type, const Hints& hints, List props);
  static Ptr CreateArray(std::string id, std::string type, std::string elementType, std::string customFormat,
                         std::string elementCustomFormat, List items);
  static Ptr CreateDictionary(std::string id, std::string type, std::string keyType, std::string valueType,
                              std::string customFormat, std::string keyCustomFormat, std::string valueCustomFormat,
                              List entries);
  static Ptr CreateDictionaryEntry(std::string id, Ptr key, Ptr value);

  /// `updated` laid over `base`, which adds only the properties that `updated` lacks.
  static Ptr Override(const Ptr& base, const Ptr& updated);
  /// All of `updated`, then the nodes of `base` with other ids.
  static List Merge(const List& base, const List& updated);
  static Ptr FindById(const List& nodes, std::string_view id);

  std::string ToString() const;

  /// A field's name, an item's position, or "key" and "value" inside an entry.
  std::string Id;
  std::string Type;
  ObjectMode Mode = ObjectMode::Invalid;
  std::string Format;
  std::optional<std::string> Value;
  List Props;
  std::string ElementType;
  /// The items of an array, or the entries of a dictionary.
  List Items;
  std::string CustomValueFormat;
  std::string ElementCustomValueFormat;
  std::string DKeyCustomValueFormat;
  std::string DValueCustomValueFormat;
  std::string DKeyType;
  std::string DValueType;
  Ptr DKey;
  Ptr DValue;
  float MinValue = None;
  float MaxValue = None;
  float DefaultValue = None;
  bool AllowCustomValues = false;
};
