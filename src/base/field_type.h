#pragma once

// The type-erased view of values that readers and writers (templates, configs, JSON) work on. Game code needs only
// fields.h.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <typeinfo>

#include "base/function_ref.h"

class EnumTable;
class Fields;
class FieldType;

/// Tells which FieldType subclass describes a value.
enum class FieldKind : std::uint8_t {
  Bool,      ///< the data is a bool
  Float,     ///< a float
  Double,    ///< a double
  String,    ///< a std::string
  DateTime,  ///< a DateTime
  Integer,   ///< IntegerFieldType
  Enum,      ///< EnumFieldType
  Text,      ///< TextFieldType
  Wrapper,   ///< WrapperFieldType
  List,      ///< SequenceFieldType
  Set,       ///< SequenceFieldType
  Map,       ///< MapFieldType
  Record,    ///< RecordFieldType
  Custom,    ///< a subclass that only one format knows; found with dynamic_cast
};

/// What a reader or writer offers to the text forms of values. A loader derives from it to offer more.
class FieldContext {
 public:
  FieldContext() = default;
  explicit FieldContext(std::string_view valueFormat) : format(valueFormat) {}
  virtual ~FieldContext() = default;

  /// The loader behind this context. Throws when the value is being read from another kind of file.
  template <class Loader>
  Loader& As() {
    if (auto* loader = dynamic_cast<Loader*>(this)) return *loader;
    ThrowWrongContext();
  }

  /// The field's Format option.
  std::string_view format;
  /// Whether bad text is an error. Configs come from a server, and fall back to a blank value instead.
  bool strict = true;

 private:
  [[noreturn]] static void ThrowWrongContext();
};

/// One value and its type.
struct FieldRef {
  void* data = nullptr;
  const FieldType* type = nullptr;

  explicit operator bool() const { return data != nullptr; }
  inline FieldKind Kind() const;

  template <class T>
  T& As() const {
    return *static_cast<T*>(data);
  }
  template <class Type>
  const Type& TypeAs() const {
    return static_cast<const Type&>(*type);
  }

  /// Looks through optionals, pointers and reactive values; empty when one of them holds nothing.
  FieldRef Unwrap() const;
  /// Looks through them too, giving each empty one a default value.
  FieldRef Materialize() const;
  /// The same, but what an optional or a pointer held before is dropped first.
  FieldRef Renew() const;

  /// Reads a single value strictly, as content files write it. Throws FormatException.
  void ReadText(std::string_view text, FieldContext& context) const;
  /// The text that ReadText takes; nothing for an absent value, a collection or a record.
  std::optional<std::string> WriteText(FieldContext& context) const;
};

/// Describes one C++ type. There is one immutable instance for each type: FieldTypeOf<T>().
class FieldType {
 public:
  FieldKind Kind() const { return _kind; }
  const std::type_info& Id() const { return *_id; }
  /// The C++ name, for messages.
  std::string Name() const;
  /// The type inside any optionals, pointers and reactive values.
  const FieldType& Unwrapped() const;
  /// True when the (unwrapped) value fits in one piece of text.
  bool IsSingleValue() const { return Unwrapped().Kind() <= FieldKind::Text; }

  /// Shows a temporary default value of this type, if it can have one.
  virtual void VisitBlank(FunctionRef<void(FieldRef)> visit) const = 0;

 protected:
  constexpr FieldType(FieldKind kind, const std::type_info& id) : _kind(kind), _id(&id) {}
  ~FieldType() = default;

 private:
  FieldKind _kind;
  const std::type_info* _id;
};

inline FieldKind FieldRef::Kind() const { return type->Kind(); }

/// Any integer, and enumerations without names. Unsigned 64-bit values travel as their bit pattern.
class IntegerFieldType : public FieldType {
 public:
  bool IsSigned() const { return _signed; }
  std::int64_t Get(const void* data) const;
  /// False, with the value unchanged, when the number is out of the type's range.
  bool Set(void* data, std::uint64_t magnitude, bool negative) const;
  bool Set(void* data, std::int64_t value) const;
  bool SetDecimal(void* data, std::string_view text) const;
  std::string ToDecimal(const void* data) const;

 protected:
  constexpr IntegerFieldType(FieldKind kind, const std::type_info& id, std::size_t size, bool isSigned)
      : FieldType(kind, id), _size(size), _signed(isSigned) {}

 private:
  std::size_t _size;
  bool _signed;
};

/// A NAMED_ENUM.
class EnumFieldType : public IntegerFieldType {
 public:
  virtual const EnumTable& Table() const = 0;
  /// The member's name, or the number when no member has the value.
  std::string GetName(const void* data) const;
  bool SetName(void* data, std::string_view name, bool ignoreCase = false) const;
  /// Also takes a number, and names joined by commas for a set of flags.
  bool SetNamesOrNumber(void* data, std::string_view text, bool ignoreCase = false) const;

 protected:
  using IntegerFieldType::IntegerFieldType;
};

/// A type with ReadField and (optionally) WriteField overloads.
class TextFieldType : public FieldType {
 public:
  virtual void Read(void* data, std::string_view text, FieldContext& context) const = 0;
  virtual std::optional<std::string> Write(const void* data, FieldContext& context) const = 0;
  virtual void Copy(const void* from, void* to) const = 0;

 protected:
  using FieldType::FieldType;
};

/// An optional, an owning pointer or a type with StoredValue(): files hold the bare value inside.
class WrapperFieldType : public FieldType {
 public:
  virtual const FieldType& Inner() const = 0;
  /// Empty when nothing is held.
  virtual FieldRef Get(void* data) const = 0;
  /// Replaces what is held by a default value. A wrapper that is never empty keeps its value.
  virtual FieldRef Emplace(void* data) const = 0;
  virtual void Reset(void* /*data*/) const {}

  virtual bool IsPolymorphic() const { return false; }
  /// The registered name of the held object's class; empty when that is the declared class.
  virtual std::string_view SubtypeName(void* /*data*/) const { return {}; }
  /// Like Emplace, for a class registered under the declared one. Empty when the name is unknown.
  virtual FieldRef EmplaceSubtype(void* /*data*/, std::string_view /*name*/) const { return {}; }

 protected:
  using FieldType::FieldType;
};

/// A list, an array or a set.
class SequenceFieldType : public FieldType {
 public:
  virtual const FieldType& Item() const = 0;
  virtual std::size_t Size(const void* data) const = 0;
  /// Empties it. Up to `capacity` list items added afterwards keep their addresses.
  virtual void Clear(void* data, std::size_t capacity = 0) const = 0;
  /// Lets `fill` read the item that follows the `index` added so far; the item is dropped when that answers false.
  virtual bool Add(void* data, std::size_t index, FunctionRef<bool(FieldRef)> fill) const = 0;
  virtual void ForEach(void* data, FunctionRef<void(FieldRef)> visit) const = 0;

 protected:
  using FieldType::FieldType;
};

/// A map of any kind.
class MapFieldType : public FieldType {
 public:
  enum class AddResult { Added, Skipped, Duplicate };

  virtual const FieldType& Key() const = 0;
  virtual const FieldType& Item() const = 0;
  virtual std::size_t Size(const void* data) const = 0;
  virtual void Clear(void* data, std::size_t capacity = 0) const = 0;
  /// Lets `fill` read a temporary key and value, then moves them in unless it answered false or the key is taken.
  virtual AddResult Add(void* data, FunctionRef<bool(FieldRef key, FieldRef item)> fill) const = 0;
  virtual void ForEach(void* data, FunctionRef<void(FieldRef key, FieldRef item)> visit) const = 0;

 protected:
  using FieldType::FieldType;
};

/// A type with Describe(Fields&).
class RecordFieldType : public FieldType {
 public:
  virtual void Describe(void* data, Fields& fields) const = 0;

 protected:
  using FieldType::FieldType;
};

/// The classes that may stand behind a pointer to their base in a file. Filled by RecordSubtype before main.
class RecordSubtypes {
 public:
  /// `create` gives a new object, already converted to a pointer to the base.
  static void Register(const std::type_info& base, const std::type_info& derived, std::string_view name,
                       void* (*create)());
  static void* Create(const std::type_info& base, std::string_view name);
  /// Throws for a class that was never registered: it could not be read back.
  static std::string_view NameOf(const std::type_info& base, const std::type_info& derived);
};
