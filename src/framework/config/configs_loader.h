#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/object.h"
#include "base/promise.h"
#include "framework/config/config.h"
#include "framework/config/configs_settings.h"

class ConfigsLoaderState;
class ConfigsPackProcessTask;
class ConfigsProcessor;
class ConfigsTaskQueue;
class ConfigsUtils;
class IConfigPackLoader;
struct VersionInfo;

/// A refresh has ended, whether or not it brought anything.
struct Configs_Updated {};

/// The one door to configs: the newest downloaded copy when it is intact, else the built-in one. Records are shared
/// and loaded once. It logs failures and never throws them. Main thread only.
class ConfigsLoader final : public Object {
 public:
  ConfigsLoader(const VersionInfo& version, std::shared_ptr<const ConfigsUtils> utils,
                Ref<IConfigPackLoader> packLoader);
  ~ConfigsLoader() override;

  /// Null when there is no such config.
  template <class T>
  std::shared_ptr<T> GetLatest(const std::string& variant = {}) {
    bool isOutdated = false;
    return GetOutdatable<T>(variant, isOutdated);
  }
  /// `isOutdated`: this is the built-in copy of a pack that has not been downloaded yet.
  template <class T>
  std::shared_ptr<T> GetOutdatable(const std::string& variant, bool& isOutdated) {
    return std::dynamic_pointer_cast<T>(GetOutdatable(ConfigKey::Of<T>(variant), isOutdated));
  }
  template <class T>
  std::shared_ptr<T> GetEmbedded(const std::string& variant = {}) {
    return std::dynamic_pointer_cast<T>(GetEmbedded(ConfigKey::Of<T>(variant)));
  }
  template <class T>
  bool HasConfigInSave(const std::string& variant = {}) const {
    return HasConfigInSave(ConfigKey::Of<T>(variant));
  }
  template <class T>
  void Unload(const std::string& variant = {}) {
    Unload(ConfigKey::Of<T>(variant));
  }

  std::shared_ptr<IConfig> GetOutdatable(const ConfigKey& key, bool& isOutdated);
  std::shared_ptr<IConfig> GetEmbedded(const ConfigKey& key);
  bool HasConfigInSave(const ConfigKey& key) const;
  void Unload(const ConfigKey& key);
  void ClearEmbeddedConfigs();

  /// Loads the records into the caches on worker threads, and returns when all are done. Returns how long the files
  /// took to read, which happens on the calling thread before the parsing begins.
  TimeSpan Preload(const std::vector<ConfigKey>& keys);

  /// Downloads the Events and Purchases packs. Resolves when the refresh ends, in success or not; at once when it is
  /// too soon for another, or one is past its downloads.
  Promise<> DownloadNewestConfigs();
  /// Whether any refresh has ended since the start.
  bool IsNewestConfigsDownload() const { return _configsLoaded; }
  /// Lets the next refresh start however recent the last one is.
  void ResetLastLoadTime() { _lastRequestTime.reset(); }

 private:
  bool IsTooSoon();
  void StartDownload(std::shared_ptr<ConfigsPackProcessTask> task);
  void TryStartProcessing();
  void ProcessTasks();
  void StopBackgroundProcessing();

  std::shared_ptr<const ConfigsUtils> _utils;
  Ref<IConfigPackLoader> _packLoader;
  std::unique_ptr<ConfigsLoaderState> _state;
  // Of the refresh in progress. The worker uses what stands above it, so it must go first.
  std::unique_ptr<ConfigsTaskQueue> _queue;
  std::unique_ptr<ConfigsProcessor> _processor;
  Promise<> _commonPromise;
  std::optional<float> _lastRequestTime;
  bool _configsLoaded = false;
};
