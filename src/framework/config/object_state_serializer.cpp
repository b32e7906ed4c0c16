/*
 * Turns a described record into a tree of ObjectState nodes. A StateWriter is made for each call
 * and carries the version context, the filter and a stack of the record types now being written.
 * WriteRecord and WriteField lead into each other for nested records by way of WriteValue. Absent
 * records are pictured through a blank value, and the stack is what ends that recursion for types
 * that contain themselves. The static queries need no tree and use WalkFieldTypes instead.
 */
#include "framework/config/object_state_serializer.h"

#include <algorithm>
#include <utility>
#include <vector>

#include "framework/config/config_values.h"
#include "framework/config/reflection_cache.h"
#include "framework/config/serialization_context.h"

namespace {

using Ptr = ObjectState::Ptr;
using Hints = ObjectState::Hints;

// Picks out the hints of one mode, since a map field can carry some for itself, its keys and its
// values.
Hints HintsOf(const FieldInfo& field, CustomValueMode mode) {
  Hints hints;
  // Backwards, so that the first of each sort wins.
  for (auto hint = field.hints.rbegin(); hint != field.hints.rend(); ++hint) {
    if (hint->mode != mode) continue;
    if (hint->kind) {
      hints.CustomFormat = hint->kind;
    } else {
      // Replaces the numbers and the flag as one group but carries the format over. With a first
      // hint of 0 to 10 and a second that has only a minimum of 5, the loop ends on the first, and
      // nothing of the second remains.
      hints = {hints.CustomFormat, hint->min, hint->max, hint->defaultValue, hint->allowCustomValues};
    }
  }
  return hints;
}

std::string NameOf(const FieldType& type) { return type.Unwrapped().Name(); }

/// One walk over a value.
class StateWriter {
 public:
  StateWriter(const ConfigSerializer::VersionInfo* context, const PropertyFilter& filter)
      : _context(context), _filter(filter) {}

  Ptr WriteRecord(FieldRef record, const std::string& id, const Hints& hints) {
    const ParseableConfigInfo schema(record);
    const int version = ConfigSerializer::VersionToWrite(_context, record, schema.Described());
    // IsLeftOut reads this stack while the fields are written, so the type goes on before the loop
    // and comes off after it. A type left behind would make later absent fields of that type
    // vanish from the picture.
    _openRecords.push_back(record.type);
    ObjectState::List props;
    for (const ParseablePropertyInfo& property : schema.Properties()) {
      const FieldInfo& field = *property.Field;
      if (!IsInVersion(field, version) || !_filter(field.accessRule) || IsLeftOut(property)) continue;
      // Any other field with no picture still keeps its place, so that editors see the record's shape.
      props.push_back(WriteField(field));
    }
    _openRecords.pop_back();
    return ObjectState::CreateComplex(id, record.type->Name(), hints, std::move(props));
  }

  // Collections go to their own writers even when absent, which gives a node without items. Other
  // fields are written directly if they are single values or have an object behind them, and
  // otherwise through a blank.
  Ptr WriteField(const FieldInfo& field) {
    const FieldType& type = field.value.type->Unwrapped();
    switch (type.Kind()) {
      case FieldKind::List:
      case FieldKind::Set: return WriteSequence(field, static_cast<const SequenceFieldType&>(type));
      case FieldKind::Map: return WriteMap(field, static_cast<const MapFieldType&>(type));
      default: break;
    }
    const auto write = [&](FieldRef value) {
      return WriteValue(value, std::string(field.name), field.format, HintsOf(field, CustomValueMode::Default));
    };
    if (type.IsSingleValue() || field.value.Unwrap()) return write(field.value);

    // An absent record is shown as a blank one, which an editor can fill.
    Ptr blank;
    // The result leaves the callback through `blank`, which stays null if WriteValue finds nothing
    // to picture.
    type.VisitBlank([&](FieldRef value) { blank = write(value); });
    return blank;
  }

 private:
  /// An object that only stores itself as XML has no picture. Nor has an absent record of a type being pictured,
  /// whose blank would hold another such record, and so on without end.
  bool IsLeftOut(const ParseablePropertyInfo& property) const {
    const FieldType& type = property.Field->value.type->Unwrapped();
    if (property.Kind == PropertyType::LegacyComplex) return type.Kind() != FieldKind::Record;
    // While a type is open, an absent field of that same type is skipped, but a present one is
    // written because it holds real data. Only the path from the root counts: once a sibling
    // record is finished, its type may be pictured as a blank again.
    return property.Kind == PropertyType::ComplexObject && !property.Field->value.Unwrap() &&
           std::ranges::find(_openRecords, &type) != _openRecords.end();
  }

  Ptr WriteValue(FieldRef value, const std::string& id, const char* format, const Hints& hints) {
    if (value.type->IsSingleValue()) {
      return ObjectState::CreateSimple(id, NameOf(*value.type), ConfigValues::Serialize(value, format), format, hints);
    }
    const FieldRef record = value.Unwrap();
    // The null goes into the parent's list as an empty place, so the items after it keep their
    // positions.
    if (!record || record.Kind() != FieldKind::Record) return nullptr;
    // Only the format and the range are passed on. The default and the custom-value flag fall back
    // to None and false.
    return WriteRecord(record, id, {hints.CustomFormat, hints.Min, hints.Max});
  }

  Ptr WriteSequence(const FieldInfo& field, const SequenceFieldType& type) {
    const Hints itemHints = HintsOf(field, CustomValueMode::Value);
    ObjectState::List items;
    if (const FieldRef list = field.value.Unwrap()) {
      type.ForEach(list.data, [&](FieldRef item) {
        // The id is the size before the push, so ids run "0", "1", "2" and match the positions.
        items.push_back(WriteValue(item, std::to_string(items.size()), field.format, itemHints));
      });
    }
    return ObjectState::CreateArray(std::string(field.name), type.Name(), NameOf(type.Item()),
                                    HintsOf(field, CustomValueMode::Default).CustomFormat, itemHints.CustomFormat,
                                    std::move(items));
  }

  Ptr WriteMap(const FieldInfo& field, const MapFieldType& type) {
    const Hints keyHints = HintsOf(field, CustomValueMode::Key);
    const Hints itemHints = HintsOf(field, CustomValueMode::Value);
    ObjectState::List entries;
    if (const FieldRef map = field.value.Unwrap()) {
      type.ForEach(map.data, [&](FieldRef key, FieldRef item) {
        entries.push_back(ObjectState::CreateDictionaryEntry(std::to_string(entries.size()),
                                                             WriteValue(key, "key", field.keyFormat, keyHints),
                                                             WriteValue(item, "value", field.format, itemHints)));
      });
    }
    return ObjectState::CreateDictionary(std::string(field.name), type.Name(), NameOf(type.Key()), NameOf(type.Item()),
                                         HintsOf(field, CustomValueMode::Default).CustomFormat, keyHints.CustomFormat,
                                         itemHints.CustomFormat, std::move(entries));
  }

  const ConfigSerializer::VersionInfo* _context;
  // Held by reference, so a writer must not outlive its filter. The callers below use each writer
  // within a single expression.
  const PropertyFilter& _filter;
  std::vector<const FieldType*> _openRecords;
};

}  // namespace

Ptr ObjectStateSerializer::WriteRecord(FieldRef record, const PropertyFilter& filter, const std::string& id,
                                       const Hints& hints) const {
  return record ? StateWriter(_context, filter).WriteRecord(record, id, hints) : nullptr;
}

Ptr ObjectStateSerializer::GetState(const FieldType& type, const PropertyFilter& filter) const {
  // An absent value of any type is pictured as its blank.
  return StateWriter(_context, filter).WriteField({.value = {nullptr, &type}});
}

std::set<const FieldType*> ObjectStateSerializer::GetMemberTypes(const FieldType& type, const PropertyFilter& filter) {
  std::set<const FieldType*> types;
  // The set compares addresses, so two types count as the same only if they are the same
  // descriptor object.
  WalkFieldTypes(type, filter, [&](const FieldType& member) { types.insert(&member); }, [](const FieldInfo&) {});
  return types;
}

std::set<std::string> ObjectStateSerializer::GetCustomValues(const FieldType& type, const PropertyFilter& filter) {
  std::set<std::string> kinds;
  const auto addKinds = [&](const FieldInfo& field) {
    for (const FieldHint& hint : field.hints) {
      if (hint.kind) kinds.insert(hint.kind);
    }
  };
  WalkFieldTypes(type, filter, [](const FieldType&) {}, addKinds);
  return kinds;
}
