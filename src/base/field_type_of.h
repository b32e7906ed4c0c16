/*
 * Picks a describing class for a C++ type at compile time and keeps one constant instance of it,
 * so that readers and writers can treat a value as a data pointer plus a FieldType. FieldTypeFor
 * asks Choose for the class, and FieldRefOf pairs the instance with a value's address. The
 * instances hold nothing about particular values: calls take the data pointer and cast it back to
 * T, so pointer and type must belong together. Wrappers and containers look up their inner types
 * the same way, which is how nested types get described.
 */
#pragma once

// Maps C++ types to their FieldType. Kept thin: everything that is not specific to T lives in field_type.cpp.

#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

#include "base/date_time.h"
#include "base/enum.h"
#include "base/field_type.h"

struct Color;
struct Rect;
struct Vector2;
struct Vector2Int;
struct Vector3;

// A type of your own becomes a single text value by declaring these two next to it. WriteField may be left out, and
// may return std::string.
void ReadField(Vector2& value, std::string_view text, FieldContext& context);  // "x y", or one number for both
void ReadField(Vector3& value, std::string_view text, FieldContext& context);  // "x y z", "x y", or one number for all
void ReadField(Vector2Int& value, std::string_view text, FieldContext& context);  // "x y"
void ReadField(Rect& value, std::string_view text, FieldContext& context);        // "x y width height"
void ReadField(Color& value, std::string_view text, FieldContext& context);       // "#RRGGBB[AA]" or "r g b [a]"
void ReadField(TimeSpan& value, std::string_view text, FieldContext& context);    // "[-][d.]hh:mm:ss[.fffffff]"
std::string WriteField(const Vector2& value, FieldContext& context);
std::string WriteField(const Vector3& value, FieldContext& context);
std::string WriteField(const Vector2Int& value, FieldContext& context);
std::string WriteField(const Rect& value, FieldContext& context);
std::string WriteField(const Color& value, FieldContext& context);
std::string WriteField(const TimeSpan& value, FieldContext& context);

/// Specialise this, with a `using Type`, to give a family of types a FieldType class of your own.
template <class T>
struct FieldTypeFor;

// Built at compile time, so it can already be used while other globals are being initialised.
template <class T>
inline constexpr typename FieldTypeFor<T>::Type FieldTypeInstance{};

template <class T>
const FieldType& FieldTypeOf() {
  return FieldTypeInstance<T>;
}

/// Writers go through the same mutable view as readers, and promise not to change the value.
template <class T>
FieldRef FieldRefOf(const T& value) {
  // T is deduced without const, so const and mutable values share one FieldType. Only the address
  // is kept: the value must outlive the FieldRef, and a temporary passed here must not be used
  // after its full expression.
  return {const_cast<T*>(std::addressof(value)), &FieldTypeOf<T>()};
}

namespace field_types {

/// Not the standard trait, which stays false for good once asked about a nested class inside its unfinished owner.
template <class T>
concept CanBeBlank = requires { T(); };

template <class T, class Base>
class Typed : public Base {
 public:
  // The blank dies when this returns, so `visit` must not keep the FieldRef. For a type without a
  // default constructor `visit` is not called at all.
  void VisitBlank(FunctionRef<void(FieldRef)> visit) const override {
    if constexpr (CanBeBlank<T>) {
      T blank = T();
      visit({std::addressof(blank), this});
    }
  }

 protected:
  template <class... Extra>
  constexpr explicit Typed(FieldKind kind, Extra... extra) : Base(kind, typeid(T), extra...) {}

  // Drops const because readers and writers share this one cast; code that was given a const
  // pointer has to keep the value unchanged itself.
  static T& Of(const void* data) { return *static_cast<T*>(const_cast<void*>(data)); }
};

template <class T, FieldKind K>
struct Plain : Typed<T, FieldType> {
  constexpr Plain() : Typed<T, FieldType>(K) {}
};

template <class T, class Number>
struct Integer final : Typed<T, IntegerFieldType> {
  // T and Number differ for an enumeration: is_signed_v is false for any enumeration, so
  // signedness is taken from the underlying type. An enum based on int8_t gives size 1, signed.
  constexpr Integer() : Typed<T, IntegerFieldType>(FieldKind::Integer, sizeof(T), std::is_signed_v<Number>) {}
};

template <class T>
struct Enum final : Typed<T, EnumFieldType> {
  constexpr Enum() : Typed<T, EnumFieldType>(FieldKind::Enum, sizeof(T), true) {}

  const EnumTable& Table() const override { return EnumTableOf(T()); }
};

template <class T>
struct Text final : Typed<T, TextFieldType> {
  constexpr Text() : Typed<T, TextFieldType>(FieldKind::Text) {}

  void Read(void* data, std::string_view text, FieldContext& context) const override {
    // Unqualified on purpose of lookup: the overload is also searched by argument type at
    // instantiation, so one declared in T's own header after this one is found.
    ReadField(this->Of(data), text, context);
  }
  std::optional<std::string> Write(const void* data, FieldContext& context) const override {
    if constexpr (requires(const T& value) { WriteField(value, context); }) {
      return WriteField(std::as_const(this->Of(data)), context);
    } else {
      return std::nullopt;
    }
  }
  // Virtual, so it is compiled with the class: a type with ReadField must be copy-assignable even
  // if nobody copies it.
  void Copy(const void* from, void* to) const override { this->Of(to) = this->Of(from); }
};

template <class T>
struct Stored final : Typed<T, WrapperFieldType> {
  constexpr Stored() : Typed<T, WrapperFieldType>(FieldKind::Wrapper) {}

  const FieldType& Inner() const override {
    return FieldTypeOf<std::remove_cvref_t<decltype(std::declval<T&>().StoredValue())>>();
  }
  // StoredValue() has to return a reference to the stored object, since the FieldRef keeps its
  // address after this call ends.
  FieldRef Get(void* data) const override { return FieldRefOf(this->Of(data).StoredValue()); }
  FieldRef Emplace(void* data) const override { return Get(data); }
};

template <class T>
struct Optional final : Typed<T, WrapperFieldType> {
  constexpr Optional() : Typed<T, WrapperFieldType>(FieldKind::Wrapper) {}

  const FieldType& Inner() const override { return FieldTypeOf<typename T::value_type>(); }
  // Tests presence, not the value: an optional<bool> holding false still gives a FieldRef.
  FieldRef Get(void* data) const override { return this->Of(data) ? FieldRefOf(*this->Of(data)) : FieldRef(); }
  FieldRef Emplace(void* data) const override { return FieldRefOf(this->Of(data).emplace(typename T::value_type())); }
  void Reset(void* data) const override { this->Of(data).reset(); }
};

[[noreturn]] void ThrowNeedsSubtype(const std::type_info& type);

template <class T>
struct Pointer final : Typed<T, WrapperFieldType> {
  using Element = std::remove_const_t<typename T::element_type>;

  constexpr Pointer() : Typed<T, WrapperFieldType>(FieldKind::Wrapper) {}

  const FieldType& Inner() const override { return FieldTypeOf<Element>(); }
  // The FieldRef has the declared class even when a derived object is held. A derived record's own
  // members appear only through its virtual Describe.
  FieldRef Get(void* data) const override { return this->Of(data) ? FieldRefOf<Element>(*this->Of(data)) : FieldRef(); }
  FieldRef Emplace(void* data) const override {
    if constexpr (CanBeBlank<Element>) {
      // The new object is built before the old one is released, so a throwing constructor leaves
      // the pointer as it was. Other owners of a shared_ptr keep the old object.
      this->Of(data).reset(new Element());
      return Get(data);
    } else {
      ThrowNeedsSubtype(typeid(Element));
    }
  }
  void Reset(void* data) const override { this->Of(data).reset(); }

  bool IsPolymorphic() const override { return std::has_virtual_destructor_v<Element>; }
  std::string_view SubtypeName(void* data) const override {
    if constexpr (std::has_virtual_destructor_v<Element>) {
      // The virtual destructor makes typeid look at the held object rather than the declared
      // class. A null pointer gives an empty name too, so use Get to tell the two apart.
      if (const Element* held = this->Of(data).get()) return RecordSubtypes::NameOf(typeid(Element), typeid(*held));
    }
    return {};
  }
  FieldRef EmplaceSubtype(void* data, std::string_view name) const override {
    if constexpr (std::has_virtual_destructor_v<Element>) {
      if (void* created = RecordSubtypes::Create(typeid(Element), name)) {
        // The cast from void* is valid only because the registered creator converted to the base
        // first; with multiple inheritance the derived address may differ. An unknown name leaves
        // the held object alone.
        this->Of(data).reset(static_cast<Element*>(created));
        return Get(data);
      }
    }
    return {};
  }
};

template <class T>
void ClearContainer(T& items, std::size_t capacity) {
  if constexpr (requires { items.Clear(); }) {
    items.Clear();
  } else {
    items.clear();
  }
  // Reserving is what keeps item addresses stable: after reserving 10 in a vector, ten additions
  // do not move anything, while the eleventh may. Containers without reserve ignore the capacity.
  if constexpr (requires { items.reserve(capacity); }) items.reserve(capacity);
}

template <class T>
struct Sequence final : Typed<T, SequenceFieldType> {
  using Element = typename T::value_type;
  // Tells std::array from growing containers. What is neither an array nor able to emplace_back is
  // treated as a set.
  static constexpr bool IsArray = requires { std::tuple_size<T>::value; };
  static constexpr bool IsList = requires(T& list) { list.emplace_back(); };

  constexpr Sequence() : Typed<T, SequenceFieldType>(IsArray || IsList ? FieldKind::List : FieldKind::Set) {}

  const FieldType& Item() const override { return FieldTypeOf<Element>(); }
  std::size_t Size(const void* data) const override { return this->Of(data).size(); }
  void Clear(void* data, std::size_t capacity) const override {
    if constexpr (IsArray) {
      // An array cannot shrink, so its items return to their defaults and Size stays the same.
      this->Of(data) = T();
    } else {
      ClearContainer(this->Of(data), capacity);
    }
  }
  bool Add(void* data, std::size_t index, FunctionRef<bool(FieldRef)> fill) const override {
    T& items = this->Of(data);
    if constexpr (IsArray) {
      // Only arrays use the index. With three items, index 3 answers false without calling `fill`.
      return index < items.size() && fill(FieldRefOf(items[index]));
    } else if constexpr (IsList && !std::is_same_v<Element, bool>) {
      // Filled in place, so the item already has its final address while being read. `fill` must
      // not add to this same list, as growth could move the item.
      if (fill(FieldRefOf(items.emplace_back()))) return true;
      items.pop_back();
      return false;
    } else {
      // Sets need the finished value before they can place it, and vector<bool> has no addressable
      // items, so both go through a temporary. When insert meets a value already present, the set
      // is unchanged and the answer is still true.
      Element item = Element();
      if (!fill(FieldRefOf(item))) return false;
      if constexpr (IsList) {
        items.push_back(item);
      } else if constexpr (requires { items.Add(std::move(item)); }) {
        items.Add(std::move(item));
      } else {
        items.insert(std::move(item));
      }
      return true;
    }
  }
  void ForEach(void* data, FunctionRef<void(FieldRef)> visit) const override {
    // Const iteration lets vector<bool> yield plain bools, which live for one step only, so
    // `visit` must not keep the FieldRef.
    for (const Element& item : std::as_const(this->Of(data))) visit(FieldRefOf(item));
  }
};

template <class T>
struct Map final : Typed<T, MapFieldType> {
  using AddResult = MapFieldType::AddResult;
  using KeyType = typename T::key_type;
  using ItemType = typename T::mapped_type;

  constexpr Map() : Typed<T, MapFieldType>(FieldKind::Map) {}

  const FieldType& Key() const override { return FieldTypeOf<KeyType>(); }
  const FieldType& Item() const override { return FieldTypeOf<ItemType>(); }
  std::size_t Size(const void* data) const override { return this->Of(data).size(); }
  void Clear(void* data, std::size_t capacity) const override { ClearContainer(this->Of(data), capacity); }
  AddResult Add(void* data, FunctionRef<bool(FieldRef, FieldRef)> fill) const override {
    // Keys are const once inside a standard map, so the pair is read outside it first.
    KeyType key = KeyType();
    ItemType item = ItemType();
    if (!fill(FieldRefOf(key), FieldRefOf(item))) return AddResult::Skipped;
    T& entries = this->Of(data);
    bool added = false;
    if constexpr (requires { entries.TryAdd(std::move(key), std::move(item)); }) {
      added = entries.TryAdd(std::move(key), std::move(item));
    } else {
      // The first entry wins: adding "a" as 1 and then as 2 leaves 1 and reports Duplicate.
      added = entries.try_emplace(std::move(key), std::move(item)).second;
    }
    return added ? AddResult::Added : AddResult::Duplicate;
  }
  void ForEach(void* data, FunctionRef<void(FieldRef, FieldRef)> visit) const override {
    // Changing a key through this view would break the map's order or hashing.
    for (const auto& [key, item] : this->Of(data)) visit(FieldRefOf(key), FieldRefOf(item));
  }
};

template <class T>
struct Record : Typed<T, RecordFieldType> {
  constexpr Record() : Typed<T, RecordFieldType>(FieldKind::Record) {}

  void Describe(void* data, Fields& fields) const override { this->Of(data).Describe(fields); }
};

// The answer for a type must not change within a program, so ReadField has to be declared before
// the type is first described.
template <class T>
concept HasTextForm =
    requires(T& value, std::string_view text, FieldContext& context) { ReadField(value, text, context); };

template <class T>
concept IsRecord = requires(T& value, Fields& fields) { value.Describe(fields); };

// The order of tests decides, since many types match several. bool is also integral, std::string
// and std::optional also have value_type, and so does std::map, so the special cases come before
// Sequence. An enumeration with ReadField becomes Text, and a container class with Describe
// becomes a Record. The result is only a tag whose type is read.
template <class T>
auto Choose() {
  if constexpr (std::is_same_v<T, bool>) {
    return std::type_identity<Plain<T, FieldKind::Bool>>();
  } else if constexpr (std::is_same_v<T, float>) {
    return std::type_identity<Plain<T, FieldKind::Float>>();
  } else if constexpr (std::is_same_v<T, double>) {
    return std::type_identity<Plain<T, FieldKind::Double>>();
  } else if constexpr (std::is_same_v<T, std::string>) {
    return std::type_identity<Plain<T, FieldKind::String>>();
  } else if constexpr (std::is_same_v<T, DateTime>) {
    return std::type_identity<Plain<T, FieldKind::DateTime>>();
  } else if constexpr (std::is_integral_v<T>) {
    return std::type_identity<Integer<T, T>>();
  } else if constexpr (HasTextForm<T>) {
    return std::type_identity<Text<T>>();
  } else if constexpr (NamedEnum<T>) {
    return std::type_identity<Enum<T>>();
  } else if constexpr (std::is_enum_v<T>) {
    static_assert(!EnumNamesHidden<T>, "Include the enumeration's own header: its names are not seen here");
    return std::type_identity<Integer<T, std::underlying_type_t<T>>>();
  } else if constexpr (IsRecord<T>) {
    return std::type_identity<Record<T>>();
  } else if constexpr (requires(T& value) { value.StoredValue(); }) {
    return std::type_identity<Stored<T>>();
  } else if constexpr (requires(T& value) { value.has_value(); }) {
    return std::type_identity<Optional<T>>();
  } else if constexpr (requires { typename T::element_type; }) {
    return std::type_identity<Pointer<T>>();
  } else if constexpr (requires { typename T::mapped_type; }) {
    return std::type_identity<Map<T>>();
  } else {
    static_assert(requires { typename T::value_type; }, "Give this type Describe(Fields&), ReadField or StoredValue()");
    return std::type_identity<Sequence<T>>();
  }
}

}  // namespace field_types

// A specialisation must be visible before T is first described, or this general choice is already
// in use.
template <class T>
struct FieldTypeFor {
  using Type = typename decltype(field_types::Choose<T>())::type;
};
