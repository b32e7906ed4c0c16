#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "base/fields.h"
#include "base/ordered_map.h"
#include "framework/xml/xml_text.h"

namespace pugi {
struct xml_node_struct;
}

class XmlChildren;
struct Vector2;

/// A handle to an element of an XmlDocument, passed by value and valid while the document lives.
///
/// An absent node tests false and reads as one with no attributes and no children, so lookups chain:
/// `node.SelectFirstNode("items").LoadNodeList<Item>("item")`. Attribute text forms are those of xml_text.h.
/// An object that stores itself has `void Load(XmlNode)` and `void Save(XmlNode) const`; the list and dictionary
/// operations take such objects by value, in an optional or behind a pointer.
class XmlNode {
 public:
  XmlNode() = default;
  explicit XmlNode(pugi::xml_node_struct* node) : _node(node) {}

  explicit operator bool() const { return _node != nullptr; }
  bool operator==(const XmlNode&) const = default;
  pugi::xml_node_struct* Native() const { return _node; }

  // Structure

  std::string_view Name() const;
  std::string InnerText() const;
  /// Compact text of the element and all it holds.
  std::string OuterXml() const;
  std::string IndentedXml() const;
  XmlNode Parent() const;
  /// The child elements with that name, or all of them, in document order.
  XmlChildren Children(std::string_view name = {}) const;
  XmlNode SelectFirstNode(std::string_view name) const;
  XmlNode SelectFirstNode(std::string_view parentName, std::string_view name) const;
  XmlNode NextSibling(std::string_view name = {}) const;
  /// The elements that an XPath expression selects. Throws FormatException for a bad expression.
  std::vector<XmlNode> SelectNodes(std::string_view xpath) const;
  void ForEachAttr(FunctionRef<void(std::string_view name, std::string_view value)> visit) const;

  /// Appends a new element. Like every change, it throws on an absent node.
  XmlNode AddChild(std::string_view name) const;
  /// Appends a deep copy of an element of any document.
  XmlNode AddCopy(XmlNode source) const;
  /// Appends copies of all the attributes, text and children of an element of any document.
  void AddContentOf(XmlNode source) const;
  void MoveToEnd(XmlNode child) const;
  void RemoveChild(XmlNode child) const;
  void RemoveAttr(std::string_view name) const;
  /// Replaces the value of every attribute or text that an XPath expression selects, and tells how many there were.
  int SetValuesAt(std::string_view xpath, std::string_view value) const;

  // Reading attributes

  std::optional<std::string_view> FindAttr(std::string_view name) const;
  bool HasAttrValue(std::string_view name) const { return FindAttr(name).has_value(); }
  /// Throws InvalidOperationException when the attribute is missing or empty.
  std::string GetNotEmptyStringAttr(std::string_view name) const;

  /// False, with a blank `result`, when the attribute is missing or unreadable. A missing enumeration is Unknown
  /// where it has one; an unreadable one is its factory's default.
  template <class T>
  bool TryGetAttrValue(std::string_view name, T& result) const {
    const std::optional<std::string_view> text = FindAttr(name);
    if (text && XmlText::Parse(*text, result)) return true;
    if constexpr (NamedEnum<T>) {
      if (text) return false;
    }
    if constexpr (requires { T::Unknown; }) {
      result = T::Unknown;
    } else {
      result = T();
    }
    return false;
  }
  template <class T>
  T GetAttrValue(std::string_view name, T fallback) const {
    T value = T();
    return TryGetAttrValue(name, value) ? value : fallback;
  }
  std::string GetAttrValue(std::string_view name, const char* fallback) const {
    return std::string(FindAttr(name).value_or(fallback));
  }
  /// From the attributes "x" and "y".
  Vector2 CreateVectorFromNode() const;

  // Writing attributes

  /// An attribute of the same name is replaced, and moves to the end.
  template <class T>
  void AddAttrValue(std::string_view name, const T& value) const {
    AddAttrText(name, XmlText::Write(value));
  }
  template <class T>
  void AddNonDefaultValue(std::string_view name, const T& value, const std::type_identity_t<T>& fallback = T()) const {
    if constexpr (std::is_same_v<T, float>) {
      // So that a NaN, which equals nothing, is not written as a change either.
      if (!(std::fabs(value - fallback) > std::numeric_limits<float>::denorm_min())) return;
    } else if (value == fallback) {
      return;
    }
    AddAttrValue(name, value);
  }
  /// No date is a natural default, so the caller names one.
  void AddNonDefaultValue(std::string_view name, const DateTime& value) const = delete;
  /// Maps the value of a readable bool, int or std::string attribute in place.
  template <class T, class Map>
  bool TryChangeAttr(std::string_view name, Map map) const {
    T value = T();
    if (!TryGetAttrValue(name, value)) return false;
    value = map(value);
    if constexpr (std::is_same_v<T, bool>) {
      SetAttrText(name, value ? "True" : "False");
    } else {
      SetAttrText(name, XmlText::Write(value));
    }
    return true;
  }
  void SaveVectorToNode(const Vector2& vector) const;

  // Single objects

  /// `initial` after it has loaded the first child of that name, or unchanged when there is none.
  template <class T>
  T LoadFromXPath(std::string_view name, T initial) const {
    if (const XmlNode child = SelectFirstNode(name)) child.LoadInto(initial);
    return initial;
  }
  /// The same for the first element that a real XPath expression selects.
  template <class T>
  T LoadFromXPathStrict(std::string_view xpath, T initial) const {
    if (const std::vector<XmlNode> found = SelectNodes(xpath); !found.empty()) found.front().LoadInto(initial);
    return initial;
  }
  template <class T>
  void SaveToNewChild(std::string_view name, const T& object) const {
    AddChild(name).SaveFrom(object);
  }

  // Lists: a run of sibling elements with one name

  /// Values kept in one attribute of each element.
  template <class T>
  std::vector<T> LoadNodeList(std::string_view name, std::string_view attrName, T fallback) const;
  std::vector<std::string> LoadNodeList(std::string_view name, std::string_view attrName, const char* fallback) const;
  /// Throws when a text is missing or empty.
  std::vector<std::string> LoadNodeList(std::string_view name, std::string_view attrName) const;
  /// Objects that start blank and load themselves.
  template <class T>
  std::vector<T> LoadNodeList(std::string_view name) const;
  /// Objects from `factory(count so far)` that load themselves; an empty pointer or optional skips the element.
  template <std::invocable<int> Factory>
  auto LoadNodeList(std::string_view name, Factory factory) const;
  /// What `factory(element)` makes of each element; an empty pointer or optional skips it.
  template <class Factory>
  auto LoadNodeRawList(std::string_view name, Factory factory) const;

  template <class List>
  void SaveNodeList(std::string_view name, std::string_view attrName, const List& values) const {
    for (const auto& value : values) AddChild(name).AddAttrValue(attrName, value);
  }
  template <class List>
  void SaveNodeList(std::string_view name, const List& objects) const {
    for (const auto& object : objects) SaveToNewChild(name, object);
  }
  template <class... Args>
  void SaveNodeListWithParent(std::string_view parentName, const Args&... args) const {
    AddChild(parentName).SaveNodeList(args...);
  }
  template <class List>
  void SaveListToNewChild(std::string_view name, std::string_view nodeName, const List& objects) const {
    AddChild(name).SaveNodeList(nodeName, objects);
  }
  template <class List, class Writer>
  void SaveNodeRawList(std::string_view name, const List& items, Writer write) const {
    for (const auto& item : items) write(item, AddChild(name));
  }

  // Dictionaries: the key in "name", a simple value in "value". A missing or empty key throws; a later key wins.

  /// The second argument is the fallback of simple values, or a `factory(key)` or `factory(key, index)` of objects.
  template <class T>
  auto LoadNodeDict(std::string_view name, T fallbackOrFactory) const;
  OrderedMap<std::string, std::string> LoadNodeDict(std::string_view name, const char* fallback) const;
  /// Objects that start blank and load themselves.
  template <class T>
  OrderedMap<std::string, T> LoadNodeDict(std::string_view name) const {
    return LoadNodeDict(name, [](const std::string&) { return Blank<T>(); });
  }

  template <class Map>
  void SaveNodeDict(std::string_view name, const Map& entries) const {
    for (const auto& [key, value] : entries) {
      const XmlNode child = AddChild(name);
      child.AddAttrValue("name", key);
      if constexpr (requires { XmlText::Write(value); }) {
        child.AddAttrValue("value", value);
      } else {
        child.SaveFrom(value);
      }
    }
  }
  template <class Map>
  void SaveNodeDictWithParent(std::string_view parentName, std::string_view name, const Map& entries) const {
    AddChild(parentName).SaveNodeDict(name, entries);
  }

 private:
  template <class T>
  static constexpr bool IsOptional = requires(T& value) { value.has_value(); };
  template <class T>
  static constexpr bool IsPointer = std::is_pointer_v<T> || requires { typename T::element_type; };

  template <class T>
  static T Blank() {
    if constexpr (IsPointer<T>) {
      return T(new typename T::element_type());
    } else {
      return T();
    }
  }
  /// Appends the item unless it is absent; an optional is unpacked.
  template <class List, class T>
  static void AppendPresent(List& list, T item) {
    if constexpr (IsOptional<T>) {
      if (item) list.push_back(std::move(*item));
    } else if constexpr (IsPointer<T>) {
      if (item) list.push_back(std::move(item));
    } else {
      list.push_back(std::move(item));
    }
  }
  template <class T>
  struct ListOf : std::type_identity<std::vector<T>> {};
  template <class T>
  struct ListOf<std::optional<T>> : std::type_identity<std::vector<T>> {};

  template <class T>
  void LoadInto(T& object) const {
    if constexpr (IsOptional<T> || IsPointer<T>) {
      if (object) object->Load(*this);
    } else {
      object.Load(*this);
    }
  }
  template <class T>
  void SaveFrom(const T& object) const {
    if constexpr (IsOptional<T> || IsPointer<T>) {
      if (object) object->Save(*this);
    } else {
      object.Save(*this);
    }
  }

  void AddAttrText(std::string_view name, const std::string& text) const;
  void SetAttrText(std::string_view name, const std::string& text) const;

  pugi::xml_node_struct* _node = nullptr;
};

/// A range of sibling elements. The current element must not be removed while iterating.
class XmlChildren {
 public:
  XmlChildren(XmlNode first, std::string_view name) : _current(first), _name(name) {}

  XmlChildren begin() const { return *this; }
  XmlNode end() const { return {}; }
  XmlNode operator*() const { return _current; }
  void operator++() { _current = _current.NextSibling(_name); }
  bool operator==(XmlNode end) const { return _current == end; }
  std::size_t Count() const;

 private:
  XmlNode _current;
  std::string_view _name;
};

template <class T>
std::vector<T> XmlNode::LoadNodeList(std::string_view name, std::string_view attrName, T fallback) const {
  return LoadNodeRawList(name, [&](XmlNode child) { return child.GetAttrValue(attrName, fallback); });
}

template <class T>
std::vector<T> XmlNode::LoadNodeList(std::string_view name) const {
  return LoadNodeList(name, [](int) { return Blank<T>(); });
}

template <std::invocable<int> Factory>
auto XmlNode::LoadNodeList(std::string_view name, Factory factory) const {
  typename ListOf<decltype(factory(0))>::type items;
  for (const XmlNode child : Children(name)) {
    auto item = factory(static_cast<int>(items.size()));
    child.LoadInto(item);
    AppendPresent(items, std::move(item));
  }
  return items;
}

template <class Factory>
auto XmlNode::LoadNodeRawList(std::string_view name, Factory factory) const {
  typename ListOf<decltype(factory(*this))>::type items;
  for (const XmlNode child : Children(name)) AppendPresent(items, factory(child));
  return items;
}

template <class T>
auto XmlNode::LoadNodeDict(std::string_view name, T fallbackOrFactory) const {
  const auto read = [&](XmlNode child, const std::string& key, int index) {
    if constexpr (std::invocable<T, const std::string&, int>) {
      auto item = fallbackOrFactory(key, index);
      child.LoadInto(item);
      return item;
    } else if constexpr (std::invocable<T, const std::string&>) {
      auto item = fallbackOrFactory(key);
      child.LoadInto(item);
      return item;
    } else {
      return child.GetAttrValue("value", fallbackOrFactory);
    }
  };
  OrderedMap<std::string, decltype(read(*this, std::string(), 0))> entries;
  int index = 0;
  for (const XmlNode child : Children(name)) {
    const std::string key = child.GetNotEmptyStringAttr("name");
    entries.Set(key, read(child, key, index++));
  }
  return entries;
}

template <class T>
concept XmlNodeLoadable = requires(T& object, XmlNode node) { object.Load(node); };
template <class T>
concept XmlNodeSaveable = requires(T& object, XmlNode node) { object.Save(node); };
template <class T>
concept XmlNodeSerializable = XmlNodeLoadable<T> && XmlNodeSaveable<T>;

/// The side of a FieldType through which the config reader and writer reach an object's own Load and Save.
class LegacyFieldType {
 public:
  virtual void Load(void* data, XmlNode node) const = 0;
  virtual void Save(void* data, XmlNode node) const = 0;
  virtual bool EqualsBlank(void* data) const = 0;
  /// A type that also has Describe is read through that in lists, unless it says `static constexpr bool ForceLegacy`.
  virtual bool IsLegacyInLists() const = 0;

 protected:
  ~LegacyFieldType() = default;
};

namespace field_types {

template <class T>
struct Legacy final : std::conditional_t<IsRecord<T>, Record<T>, Plain<T, FieldKind::Custom>>, LegacyFieldType {
  void Load(void* data, XmlNode node) const override { this->Of(data).Load(node); }
  void Save(void* data, XmlNode node) const override { this->Of(data).Save(node); }
  bool EqualsBlank(void* data) const override {
    if constexpr (requires(const T& value) { value == T(); }) {
      return std::as_const(this->Of(data)) == T();
    } else {
      return false;
    }
  }
  bool IsLegacyInLists() const override {
    return !IsRecord<T> || requires { T::ForceLegacy; };
  }
};

}  // namespace field_types

template <XmlNodeSerializable T>
  requires(!field_types::HasTextForm<T>)
struct FieldTypeFor<T> {
  using Type = field_types::Legacy<T>;
};
