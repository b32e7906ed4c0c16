#pragma once

#include <optional>
#include <string>
#include <vector>

#include "framework/context/version_info.h"
#include "ids/sub_level_id.h"

class XmlNode;

/// How versions relate. For past and future, only the major and minor numbers count.
namespace Utility_Version {

bool IsMore(const VersionInfo& current, const VersionInfo& other, bool byMajor, bool byMinor, bool byRev, bool byQa);
inline bool IsLess(const VersionInfo& current, const VersionInfo& other) {
  return IsMore(other, current, true, true, false, false);
}
bool IsVersionFromPast(int clientUniqueVer);
bool IsVersionFromFuture(int clientUniqueVer);

}  // namespace Utility_Version

/// Whether this client can load what another one saved. Each refusal is logged.
namespace Support_Version {

/// A `stateVersion` below 1 stands for an unknown writer, and passes.
bool IsStateCompatible(int stateVersion, XmlNode root);
/// The features that the writer says its document needs.
std::vector<std::string> ExtractTags(XmlNode root);
bool IsCompatibleState(const std::optional<VersionInfo>& version, const std::vector<std::string>& tags);
bool IsCompatibleVersion(const std::optional<VersionInfo>& version);
bool IsCompatibleTags(const std::vector<std::string>& tags);
inline int ToFullVersion(const VersionInfo& version) { return version.ClientUniqueVer(); }

}  // namespace Support_Version

/// Some builds split NewYork into Brooklyn, its first region, and Manhattan. These translate between the two layouts.
namespace Utils_Compatibility {

/// Into the layout of this build; the empty id when it has neither.
LevelId ConvertLevelId(const LevelId& levelId);
LevelId ConvertLevelIdToFTUE(const LevelId& levelId);
LevelId ConvertLevelIdToNewYork(const LevelId& levelId);
inline SubLevelId TryFixOldStyleSubLevelId(const SubLevelId& id) {
  return {ConvertLevelId(id.LevelId()), id.SubLevelIndex()};
}

}  // namespace Utils_Compatibility
