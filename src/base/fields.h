#pragma once

// The one reflection mechanism. A type lists its stored members once:
//
//   void Describe(Fields& f) {
//     f("Board", _board).Required();
//     f("kit", Kits).In("kits");
//   }
//
// and templates, configs, JSON and dumps all work from that list. A member may be a bool, number, string, DateTime,
// TimeSpan, enumeration, vector, colour, optional, shared_ptr, unique_ptr, list, array, set, map or another such type.
// Other types plug in from their own header in one of three ways:
//   - as text:       void ReadField(T&, std::string_view, FieldContext&), and std::string WriteField(const T&,
//   FieldContext&);
//                    `context.As<SomeLoader>()` reaches the loader
//   - as a wrapper:  a member `Inner& StoredValue()`, for reactive values; files hold the bare inner value
//   - in any other way: by specialising FieldTypeFor

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "base/field_type_of.h"

/// Whether a config writer leaves out a value that equals its default.
enum class SerializationMode : std::uint8_t { NotSpecified, AlwaysUseDefaultValue, TrySkipDefaultValue };

/// What an editor hint is about: the field itself, or the keys or items of its collection.
enum class CustomValueMode : std::uint8_t { Default, Key, Value };

/// A suggestion for config editors: a range of numbers, or a named kind of value when `kind` is set.
struct FieldHint {
  CustomValueMode mode = CustomValueMode::Default;
  const char* kind = nullptr;
  float min = std::numeric_limits<float>::quiet_NaN();
  float max = std::numeric_limits<float>::quiet_NaN();
  float defaultValue = std::numeric_limits<float>::quiet_NaN();
  bool allowCustomValues = false;
};

/// One described member. Every text given to it must be a literal.
struct FieldInfo {
  /// Templates and JSON: it is an error to leave the field unset.
  FieldInfo& Required() { return required = true, *this; }

  /// JSON: an absent or null record is read from "{}", so that its after-read hook runs.
  FieldInfo& EmptyWhenAbsent() { return emptyWhenAbsent = true, *this; }

  /// Configs: the wrapper element around the items of a list or map.
  FieldInfo& In(const char* element) { return parentName = element, *this; }
  /// Decimals of a float, unit of a duration ("ms", "sec", "min", "hr"...) or pattern of a date.
  FieldInfo& Format(const char* text) { return format = text, *this; }
  FieldInfo& KeyFormat(const char* text) { return keyFormat = text, *this; }
  /// An object that loads itself shares its owner's element.
  FieldInfo& StoredInParent() { return storedInParent = true, *this; }
  /// The first and last document versions ("cfg_ver") that carry the field.
  FieldInfo& IntroducedIn(int version) { return introducedIn = version, *this; }
  FieldInfo& DeprecatedAfter(int version) { return deprecatedAfter = version, *this; }
  /// Orders child elements on writing.
  FieldInfo& Position(int order) { return position = order, *this; }
  /// Written even when it holds its type's zero value.
  FieldInfo& AlwaysWritten() { return mode = SerializationMode::AlwaysUseDefaultValue, *this; }
  /// Left out on writing when its text is one of these.
  FieldInfo& SkipDefault(const char* text = nullptr, const char* otherText = nullptr) {
    defaultTexts[0] = text;
    defaultTexts[1] = otherText;
    return mode = SerializationMode::TrySkipDefaultValue, *this;
  }
  /// An int that receives the record's position in its list.
  FieldInfo& SequenceIndex() { return sequenceIndex = true, *this; }

  /// Config editors: who may see the field ("Transient", "Role:Developer"), and which values to offer.
  FieldInfo& Access(const char* rule) { return accessRule = rule, *this; }
  FieldInfo& Range(float min, float max, float defaultValue = std::numeric_limits<float>::quiet_NaN(),
                   bool allowCustomValues = false, CustomValueMode about = CustomValueMode::Default);
  FieldInfo& CustomValue(const char* kind, CustomValueMode about = CustomValueMode::Default);

  std::string_view name;
  FieldRef value;
  const char* parentName = "";
  const char* format = "";
  const char* keyFormat = "";
  const char* accessRule = "";
  const char* defaultTexts[2] = {};
  std::vector<FieldHint> hints = {};
  int introducedIn = 0;
  int deprecatedAfter = 0;
  int position = 0;
  SerializationMode mode = SerializationMode::NotSpecified;
  bool required = false;
  bool emptyWhenAbsent = false;
  bool storedInParent = false;
  bool sequenceIndex = false;
};

/// The JSON members that no field claimed, as name and JSON text. Keeping them means a save never loses newer data.
using UnknownMembers = std::vector<std::pair<std::string, std::string>>;

/// The described members of one object, in declaration order. They point into the object, so do not outlive it.
class Fields {
 public:
  Fields();
  /// Describes the given record.
  explicit Fields(FieldRef record);
  Fields(const Fields&) = delete;
  Fields& operator=(const Fields&) = delete;
  ~Fields();

  template <class T>
  FieldInfo& operator()(std::string_view name, T& member) {
    return Add(name, FieldRefOf(member));
  }

  /// Configs: the record's element name, and the highest document version it understands.
  void Record(const char* name, int version = 0) {
    _recordName = name;
    _version = version;
  }
  /// Runs once the members have been read from a config or from JSON. A derived record's hook replaces its base's.
  void AfterRead(std::function<void()> hook);
  /// Runs before the members are written as JSON.
  void BeforeWrite(std::function<void()> hook);
  /// JSON: members that no field claims are kept here and written back.
  void KeepUnknown(UnknownMembers& members) { _unknown = &members; }

  // For readers and writers.
  FieldInfo& Add(std::string_view name, FieldRef value);
  const FieldInfo* Find(std::string_view name) const;
  const FieldInfo* begin() const { return _fields.data(); }
  const FieldInfo* end() const { return _fields.data() + _fields.size(); }
  std::size_t size() const { return _fields.size(); }
  std::string_view RecordName() const { return _recordName; }
  int Version() const { return _version; }
  UnknownMembers* Unknown() const { return _unknown; }
  void RunAfterRead() const;
  void RunBeforeWrite() const;

 private:
  std::vector<FieldInfo> _fields;
  const char* _recordName = "error";
  int _version = 0;
  UnknownMembers* _unknown = nullptr;
  std::function<void()> _afterRead;
  std::function<void()> _beforeWrite;
};

/// Lets a pointer to Base (virtual destructor, virtual Describe) be stored while it holds a Derived. In Derived's .cpp:
///   const RecordSubtype<Reward, GoldReward> registration("GoldReward");
template <class Base, class Derived>
struct RecordSubtype {
  explicit RecordSubtype(std::string_view name) {
    RecordSubtypes::Register(typeid(Base), typeid(Derived), name,
                             []() -> void* { return static_cast<Base*>(new Derived()); });
  }
};
