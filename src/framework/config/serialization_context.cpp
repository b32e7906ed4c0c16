/*
 * Settles which version of a record type is to be written. CreateVersionInfo takes a snapshot of
 * the versions in a ReflectionCache, and VersionToWrite later looks up a record's type name in
 * such a snapshot. The cache must be filled first, as types added to it afterwards are not in the
 * snapshot.
 */
#include "framework/config/serialization_context.h"

#include "framework/config/reflection_cache.h"

namespace ConfigSerializer {

void VersionInfo::Describe(Fields& f) {
  f.Record("version_info");
  f("version_code", VersionCode);
  f("element", RawElementVersions).In("element_versions");
}

OrderedMap<const FieldType*, int> VersionInfo::GetElementVersions(const ReflectionCache& cache) const {
  OrderedMap<const FieldType*, int> versions;
  for (const auto& [name, version] : RawElementVersions) {
    if (const auto* known = cache.GetImplementationInfo(name)) versions[known->Type] = version;
  }
  return versions;
}

int VersionToWrite(const VersionInfo* context, FieldRef record, const Fields& fields) {
  // If the context lists a type at 3 and the record is now at 5, the result is 3. For an unlisted
  // type it is 5.
  return context ? context->RawElementVersions.GetOr(record.type->Name(), fields.Version()) : fields.Version();
}

}  // namespace ConfigSerializer

std::optional<ConfigSerializer::VersionInfo> SerializationContext::CreateVersionInfo(const std::string& versionCode,
                                                                                     const ReflectionCache& cache) {
  if (versionCode.empty()) return std::nullopt;
  ConfigSerializer::VersionInfo info{.VersionCode = versionCode};
  for (const auto& [name, implementation] : cache.GetImplementations()) {
    info.RawElementVersions[name] = implementation.Version;
  }
  return info;
}

void SerializationContext::AppendVersion(const std::string& versionCode, const ReflectionCache& cache) {
  if (auto info = CreateVersionInfo(versionCode, cache)) Versions[versionCode] = std::move(*info);
}
