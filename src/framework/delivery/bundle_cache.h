#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/context/version_info.h"

class Bundle;
struct AssetBundleInfo;

/// The downloaded bundles in the data folder, by name and hash.
namespace BundleCache {

bool Contains(const AssetBundleInfo& info);
/// Null when it is not there. A damaged file is removed, so that it gets downloaded again.
std::shared_ptr<Bundle> Open(const AssetBundleInfo& info);
/// Opens an archive that has just arrived, and keeps it. Throws when it is not what the catalogue promised.
std::shared_ptr<Bundle> Admit(const AssetBundleInfo& info, std::string_view archive);
void ClearOtherVersions(const AssetBundleInfo& info);
void Clear();

}  // namespace BundleCache

/// Drops outdated bundles from the cache, once for each installed version of the game.
class CacheCleanUtility {
 public:
  CacheCleanUtility(bool enabled, VersionInfo version) : _enabled(enabled), _version(version) {}

  static std::string LastInstalledVersion();
  std::string ActualVersion() const { return _version.ClientVerString(); }
  bool IsCacheCleanRequired() const { return _enabled && LastInstalledVersion() != ActualVersion(); }

  void TryCleanCache(const std::vector<AssetBundleInfo>& bundles) const;

 private:
  bool _enabled;
  VersionInfo _version;
};
