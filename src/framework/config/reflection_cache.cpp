/*
 * Visits a type and the types reachable from it, and uses that walk to build a table of record
 * types by name. WalkFieldTypes keeps its own stack of pending types, and its set of seen ones
 * ends the walk for types that contain themselves.
 */
#include "framework/config/reflection_cache.h"

#include <set>
#include <vector>

void WalkFieldTypes(const FieldType& root, const PropertyFilter& filter, FunctionRef<void(const FieldType&)> visitType,
                    FunctionRef<void(const FieldInfo&)> visitField) {
  std::set<const FieldType*> seen;
  std::vector<const FieldType*> pending = {&root};
  const auto addFieldsOf = [&](FieldRef record) {
    for (const FieldInfo& field : Fields(record)) {
      // A field that is filtered out is not followed either, so a type reachable only through it
      // is never visited.
      if (!filter(field.accessRule)) continue;
      visitField(field);
      pending.push_back(field.value.type);
    }
  };

  while (!pending.empty()) {
    // Unwrapped before the lookup, so a wrapper and its content count as one type.
    const FieldType& type = pending.back()->Unwrapped();
    pending.pop_back();
    if (!seen.insert(&type).second) continue;
    visitType(type);

    if (type.Kind() == FieldKind::Record) {
      type.VisitBlank(addFieldsOf);
    } else if (type.Kind() == FieldKind::List || type.Kind() == FieldKind::Set) {
      pending.push_back(&static_cast<const SequenceFieldType&>(type).Item());
    } else if (type.Kind() == FieldKind::Map) {
      pending.push_back(&static_cast<const MapFieldType&>(type).Key());
      pending.push_back(&static_cast<const MapFieldType&>(type).Item());
    }
  }
}

void ReflectionCache::Add(const FieldType& root) {
  const auto addRecord = [&](const FieldType& type) {
    if (type.Kind() != FieldKind::Record) return;
    type.VisitBlank([&](FieldRef record) {
      const Fields fields(record);
      _implementations.TryAdd(type.Name(), Implementation{&type, std::string(fields.RecordName()), fields.Version()});
    });
  };
  WalkFieldTypes(root, PropertyFilters::All, addRecord, [](const FieldInfo&) {});
}
