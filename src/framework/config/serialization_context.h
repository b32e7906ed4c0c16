#pragma once

#include <optional>
#include <string>

#include "base/fields.h"
#include "base/ordered_map.h"

class ReflectionCache;

namespace ConfigSerializer {

/// The version of every record type in one client, so that a tool can write documents which that client understands.
struct VersionInfo {
  std::string VersionCode;
  /// By type name.
  OrderedMap<std::string, int> RawElementVersions;

  void Describe(Fields& f);
  /// Without the types that this build does not have.
  OrderedMap<const FieldType*, int> GetElementVersions(const ReflectionCache& cache) const;
};

/// The version that the context knows the record's type in, or else the record's own.
int VersionToWrite(const VersionInfo* context, FieldRef record, const Fields& fields);

}  // namespace ConfigSerializer

/// The record versions of several clients.
struct SerializationContext {
  OrderedMap<std::string, ConfigSerializer::VersionInfo> Versions;

  /// Nothing for an empty code.
  static std::optional<ConfigSerializer::VersionInfo> CreateVersionInfo(const std::string& versionCode,
                                                                        const ReflectionCache& cache);
  void AppendVersion(const std::string& versionCode, const ReflectionCache& cache);
};
