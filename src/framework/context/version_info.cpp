#include "framework/context/version_info.h"

#include <cstdint>

#include "base/format.h"
#include "base/strings.h"

VersionInfo::VersionInfo(std::string_view text) {
  const std::optional<VersionInfo> version = FromString(text);
  if (!version) throw FormatException(Format("'{0}' is not a version.", text));
  *this = {version->Major, version->Minor, version->Revision};
}

std::optional<VersionInfo> VersionInfo::FromString(std::string_view text) {
  const auto parts = Strings::SplitViews(text, '.');
  if (parts.size() < 3) return std::nullopt;
  const auto major = Strings::TryParseInt(parts[0]);
  const auto minor = Strings::TryParseInt(parts[1]);
  const auto revision = Strings::TryParseInt(parts[2]);
  if (!major || !minor || !revision) return std::nullopt;
  return VersionInfo(*major, *minor, *revision, parts.size() == 4 ? Strings::TryParseInt(parts[3]).value_or(0) : 0);
}

VersionInfo VersionInfo::FromUniqueVersion(int packed) {
  return {packed / MajorMul, packed % MajorMul / MinorMul, packed % MinorMul / RevMul, packed % RevMul};
}

int VersionInfo::ToUniqueVersion(bool withMajor, bool withMinor, bool withRevision, bool withQARevision) const {
  // In 64 bits, so that an absurd version from a server wraps instead of overflowing.
  const auto part = [](bool isIncluded, int64_t value) { return isIncluded ? value : 0; };
  return static_cast<int>(part(withMajor, Major) * MajorMul + part(withMinor, Minor) * MinorMul +
                          part(withRevision, Revision) * RevMul + part(withQARevision, QARevision));
}

std::string VersionInfo::ClientShortVerString() const { return Format("{0}.{1}.{2}", Major, Minor, Revision); }
