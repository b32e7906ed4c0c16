#pragma once

#include <set>
#include <string>

#include "base/fields.h"
#include "framework/config/config_schema.h"
#include "framework/config/object_state.h"

namespace ConfigSerializer {
struct VersionInfo;
}

/// Pictures a described record for config editors: every field that the filter allows, defaults and hints included.
class ObjectStateSerializer {
 public:
  /// With a context, which must outlive the serializer, it shows the fields that the context's client knows.
  explicit ObjectStateSerializer(const ConfigSerializer::VersionInfo* context = nullptr) : _context(context) {}

  template <field_types::IsRecord T>
  ObjectState::Ptr SerializeToNewState(const T& record, const PropertyFilter& filter, const std::string& id = {},
                                       const ObjectState::Hints& hints = {}) const {
    return WriteRecord(FieldRefOf(record), filter, id, hints);
  }
  ObjectState::Ptr WriteRecord(FieldRef record, const PropertyFilter& filter, const std::string& id,
                               const ObjectState::Hints& hints) const;

  /// The picture of a blank value.
  ObjectState::Ptr GetState(const FieldType& type, const PropertyFilter& filter) const;
  /// The type and all that occur inside it.
  static std::set<const FieldType*> GetMemberTypes(const FieldType& type, const PropertyFilter& filter);
  /// Every kind of custom value that is named inside the type.
  static std::set<std::string> GetCustomValues(const FieldType& type, const PropertyFilter& filter);

 private:
  const ConfigSerializer::VersionInfo* _context;
};
