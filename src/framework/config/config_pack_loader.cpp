#include "framework/config/config_pack_loader.h"

#include "framework/cdn/cdn_request.h"
#include "framework/config/configs_loader_state.h"
#include "framework/config/configs_pack_process_task.h"
#include "framework/log/log.h"

Promise<> CdnConfigPackLoader::DownloadConfigPacks(ConfigsLoaderState& state,
                                                   std::shared_ptr<ConfigsPackProcessTask> task) {
  const std::string link = _utils->GetConfigsPackLink(task->Pack);
  const bool hasCache = state.LatestSuccess() && state.IsPackDownloaded(task->Pack);
  // "Not modified" is no use without the cache, and would fail every refresh until the pack is published anew.
  const std::string tag = hasCache ? _availableETags[link] : "";
  const auto addTag = [tag](WebRequestSettings& settings) {
    if (!tag.empty()) settings.AddIfNoneMatch(tag);
  };
  return _cdnRequest->Get(link, true, addTag).Then(this, [this, task, link, hasCache](const WebResponse& response) {
    OnResponse(*task, response, link, hasCache);
  });
}

void CdnConfigPackLoader::OnResponse(ConfigsPackProcessTask& task, const WebResponse& response, const std::string& link,
                                     bool hasCache) {
  if (response.IsNotModified() && hasCache) {
    task.PrepareForFinish(true, response.Url());
  } else if (response.IsSuccess()) {
    if (_utils->Settings().EnableETagChangedCheck) _availableETags[link] = response.ETag();
    task.ArchiveReady(response.Data(), response.Url());
  } else if (response.IsNotFound() || response.IsForbidden()) {
    task.PrepareForFinish(false, response.Url());
  } else {
    Log::TraceErrorFormat(LogTag::Configs, "ConfigsLoader: Downloading configs pack error: {0} ({1})",
                          response.StatusCode(), response);
    task.DownloadFailed(response.Url());
  }
}
