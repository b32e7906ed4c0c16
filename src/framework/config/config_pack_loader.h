#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/object.h"
#include "base/promise.h"

class CdnRequest;
class ConfigsLoaderState;
class ConfigsPackProcessTask;
class ConfigsUtils;
class WebResponse;

/// A way to fetch a pack.
class IConfigPackLoader : public Object {
 public:
  /// Gives the task one of the outcomes of a download, then resolves. Rejects when something unexpected fails.
  virtual Promise<> DownloadConfigPacks(ConfigsLoaderState& state, std::shared_ptr<ConfigsPackProcessTask> task) = 0;
};

/// Fetches a pack's zip archive from the content server.
class CdnConfigPackLoader final : public IConfigPackLoader {
 public:
  CdnConfigPackLoader(std::shared_ptr<const ConfigsUtils> utils, Ref<CdnRequest> cdnRequest)
      : _utils(std::move(utils)), _cdnRequest(std::move(cdnRequest)) {}

  Promise<> DownloadConfigPacks(ConfigsLoaderState& state, std::shared_ptr<ConfigsPackProcessTask> task) override;

 private:
  void OnResponse(ConfigsPackProcessTask& task, const WebResponse& response, const std::string& link, bool hasCache);

  std::shared_ptr<const ConfigsUtils> _utils;
  Ref<CdnRequest> _cdnRequest;
  /// By relative address.
  std::map<std::string, std::string> _availableETags;
};
