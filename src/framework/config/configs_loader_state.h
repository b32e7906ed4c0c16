#pragma once

#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <shared_mutex>
#include <string>

#include "base/ordered_map.h"
#include "framework/config/config_info.h"
#include "framework/config/configs_utils.h"

class ConfigsTaskQueue;
class XmlDocument;

/// The loaded records, the configs saved on the device and their index. Made on the main thread, then safe on any.
class ConfigsLoaderState {
 public:
  /// Reads the index. One that another client version wrote, or that is damaged, is deleted.
  ConfigsLoaderState(std::shared_ptr<const ConfigsUtils> utils, int clientVersion);

  bool HasSavedEntry(const ConfigKey& key) const;
  /// Null when there is no saved copy. A damaged one is deleted.
  std::shared_ptr<IConfig> GetSaved(const ConfigKey& key);
  std::shared_ptr<IConfig> FindEmbedded(const ConfigKey& key) const;
  /// A record that calls itself invalid is handed out but not cached; one that throws is logged and gives null.
  std::shared_ptr<IConfig> LoadEmbedded(const ConfigKey& key, const XmlDocument& document);
  void Unload(const ConfigKey& key);
  void ClearEmbeddedConfigs();

  /// Saves the configs of a queue that is over, takes them in and writes the index. False if the refresh failed.
  bool Commit(const ConfigsTaskQueue& queue);
  bool LatestSuccess() const;
  /// Whether a refresh has brought the pack up to date, even by finding it unchanged or missing.
  bool IsPackDownloaded(ConfigsPack pack) const;
  void MarkPackDownloaded(ConfigsPack pack);

  /// For pack loaders that know versions. Main thread only.
  std::map<ConfigsPack, int> DownloadedConfigPackVersions;

 private:
  void LoadIndex();
  void SaveIndex() const;
  std::shared_ptr<IConfig> ReadSavedFile(const ConfigKey& key, const SavedEntry& entry) const;

  const std::shared_ptr<const ConfigsUtils> _utils;
  const int _clientVersion;
  const std::string _folder;

  /// Held alone while a refresh is saved. A reader that met a new file with the old checksum would take it for damaged.
  std::shared_mutex _filesMutex;
  /// Guards all below.
  mutable std::mutex _mutex;
  OrderedMap<std::string, ConfigInfo> _embeddedConfigs;
  OrderedMap<std::string, ConfigInfo> _configsFromSave;
  OrderedMap<std::string, SavedEntry> _savedEntries;
  OrderedSet<ConfigsPack> _downloadedConfigsPacks;
  bool _latestSuccess = false;
};
