#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "backend/braincloud/braincloud_records.h"
#include "framework/config/config_pack_loader.h"
#include "framework/config/configs_pack.h"
#include "framework/context/version_info.h"

class ConfigsUtils;

/// Fetches the packs through the social back end's global file service, whose folder listing gives each archive a
/// version and an address: a pack is downloaded only when its version differs from the last one that loaded.
/// Nothing builds it yet; it stands ready beside the content server's loader.
class BrainCloudConfigPackLoader final : public IConfigPackLoader {
 public:
  using Login = std::function<Promise<>()>;
  /// The folder's listing; by default the back end's "GetGlobalFileList".
  using Listing = std::function<Promise<Dto::DirectoryData>(const std::string& folder)>;

  BrainCloudConfigPackLoader(std::shared_ptr<const ConfigsUtils> utils, VersionInfo version, Login login,
                             float metadataRequestInterval = 0, Listing listing = {});

  Promise<> DownloadConfigPacks(ConfigsLoaderState& state, std::shared_ptr<ConfigsPackProcessTask> task) override;

  /// "configs_1_2_3_android"
  std::string FolderName() const;

 private:
  Promise<Dto::DirectoryData> GetMetadata();
  Promise<> DecideOnPack(ConfigsLoaderState& state, const std::shared_ptr<ConfigsPackProcessTask>& task);
  Promise<> DownloadArchive(const std::shared_ptr<ConfigsPackProcessTask>& task, const Dto::FileData& file);
  void TakeFinishedVersions(ConfigsLoaderState& state);

  std::shared_ptr<const ConfigsUtils> _utils;
  VersionInfo _version;
  Login _loginHandler;
  float _metadataRequestInterval;
  Listing _listing;
  std::optional<Promise<Dto::DirectoryData>> _metadataRequest;
  std::optional<Dto::DirectoryData> _metadata;
  float _lastMetadataRequestTime;
  /// Versions downloaded by the running or the last refresh, which count once it has succeeded.
  std::map<ConfigsPack, int> _pending;
};
