/*
 * Stores each bundle as a file named by its hash, in a folder named after the bundle, so that
 * versions can lie side by side and a catalogue entry finds its own. Archives are checked against
 * the hash both on arrival and when read back from disk. A separate clean-up compares the stored
 * version string with the current one and removes files with other hashes.
 */
#include "framework/delivery/bundle_cache.h"

#include "base/console.h"
#include "base/format.h"
#include "engine/content/bundle.h"
#include "framework/context/project_context.h"
#include "framework/delivery/bundles_info.h"
#include "framework/storage/device_storage.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

namespace {

constexpr std::string_view VersionKey = "last_installed_version";

std::string FolderOf(const AssetBundleInfo& info) { return DataFolder::PathOf("BundleCache/" + info.Name); }
std::string FileOf(const AssetBundleInfo& info) { return Path::Combine(FolderOf(info), info.Hash); }

std::shared_ptr<Bundle> OpenChecked(const AssetBundleInfo& info, std::string_view archive) {
  if (info.HasHash() && AssetBundleInfo::Of(info.Name, archive).Hash != info.Hash) {
    throw FormatException(Format("The bundle '{0}' does not match its hash", info.Name));
  }
  return Bundle::OpenArchive(archive);
}

}  // namespace

bool BundleCache::Contains(const AssetBundleInfo& info) {
  // An entry without a hash has no file name to look for, so it never counts as cached.
  return info.HasHash() && FileSystem::Current().FileExists(FileOf(info));
}

std::shared_ptr<Bundle> BundleCache::Open(const AssetBundleInfo& info) {
  if (!Contains(info)) return nullptr;
  try {
    return OpenChecked(info, FileSystem::Current().Read(FileOf(info)));
  } catch (const Exception&) {
    Guarded([&] { FileSystem::Current().Delete(FileOf(info)); });
    return nullptr;
  }
}

std::shared_ptr<Bundle> BundleCache::Admit(const AssetBundleInfo& info, std::string_view archive) {
  std::shared_ptr<Bundle> bundle = OpenChecked(info, archive);
  // Written after the check and the opening have succeeded; an archive that fails either throws
  // before it reaches the disk.
  if (info.HasHash()) FileSystem::Current().WriteAtomically(FileOf(info), archive);
  return bundle;
}

void BundleCache::ClearOtherVersions(const AssetBundleInfo& info) {
  FileSystem& files = FileSystem::Current();
  for (const std::string& version : files.ListFiles(FolderOf(info))) {
    if (version != info.Hash) Guarded([&] { files.Delete(Path::Combine(FolderOf(info), version)); });
  }
}

void BundleCache::Clear() { FileSystem::Current().Delete(DataFolder::PathOf("BundleCache")); }

std::string CacheCleanUtility::LastInstalledVersion() {
  return ProjectContextResolver::DeviceStorage().GetString(VersionKey);
}

// Visits the folders of the given bundles only, so the files of a bundle missing from the list
// stay.
void CacheCleanUtility::TryCleanCache(const std::vector<AssetBundleInfo>& bundles) const {
  if (!IsCacheCleanRequired()) return;
  for (const AssetBundleInfo& info : bundles) BundleCache::ClearOtherVersions(info);
  // Stored last: if the loop throws or is cut short, the clean-up is still due on the next call.
  ProjectContextResolver::DeviceStorage().SetString(VersionKey, ActualVersion());
}
