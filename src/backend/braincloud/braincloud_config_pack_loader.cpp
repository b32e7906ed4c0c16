/*
 * Brings config packs in from a folder listing on the back end: it logs in, gets the listing, then
 * compares a pack's listed version with the recorded one and downloads the archive when they
 * differ. Packs that ask close together share one listing, which must be stored before a pack is
 * decided on. A downloaded version waits in a pending map until a later decision finds that the
 * refresh succeeded. How a pack fared is told to its task; the promise tells only that the work
 * ended or threw.
 */
#include "backend/braincloud/braincloud_config_pack_loader.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/frame_time.h"
#include "base/strings.h"
#include "base/task.h"
#include "framework/config/configs_loader_state.h"
#include "framework/config/configs_pack_process_task.h"
#include "framework/config/configs_utils.h"
#include "framework/log/log.h"
#include "framework/log/log_tags.h"
#include "framework/web/web_request.h"

namespace {

// Taken when the constructor is given 0, so 0 cannot be used to ask for a fresh listing every
// time.
constexpr float DefaultMetadataRequestInterval = 5 * 60;

Promise<Dto::DirectoryData> AskTheBackEnd(const std::string& folder) {
  const JsonValue data = {{"folderPath", folder}, {"recurse", false}};
  return ApiCallRunner()
      .Call<Dto::DataResponse<Dto::DirectoryData>>(BrainCloudWrapperHolder::Instance(), "BrainCloudGlobalFile",
                                                   "GetGlobalFileList", data)
      .Then([](const Dto::DataResponse<Dto::DirectoryData>& response) { return response.data; });
}

}  // namespace

BrainCloudConfigPackLoader::BrainCloudConfigPackLoader(std::shared_ptr<const ConfigsUtils> utils, VersionInfo version,
                                                       Login login, float metadataRequestInterval, Listing listing)
    : _utils(std::move(utils)),
      _version(version),
      _loginHandler(std::move(login)),
      _metadataRequestInterval(metadataRequestInterval == 0 ? DefaultMetadataRequestInterval : metadataRequestInterval),
      _listing(listing ? std::move(listing) : Listing(AskTheBackEnd)),
      _lastMetadataRequestTime(std::numeric_limits<float>::lowest()) {}

// The lower-casing comes last, so it covers the platform prefix as well.
std::string BrainCloudConfigPackLoader::FolderName() const {
  return Strings::ToLower("configs_" + Strings::Replace(_version.ClientShortVerString(), ".", "_") + "_" +
                          _utils->PlatformPrefix);
}

// `state` is captured by reference and used only after the login and the listing, so it must
// outlive the returned promise.
Promise<> BrainCloudConfigPackLoader::DownloadConfigPacks(ConfigsLoaderState& state,
                                                          std::shared_ptr<ConfigsPackProcessTask> task) {
  const Promise<> answer;
  // The task is told before the promise is rejected. It gets an empty address, since the login or
  // the listing may fail before one is known.
  const auto fail = [task, answer](const Failure& error) {
    Log::TraceException(error.Get(), true);
    task->DownloadFailed("");
    answer.Reject(error);
  };
  _loginHandler()
      .Then(this, [this] { return GetMetadata(); })
      .Then(this, [this, &state, task] { return DecideOnPack(state, task); })
      .Then([answer] { answer.Resolve(); })
      .Catch(fail);
  return answer;
}

// Packs that ask while a listing is under way share its promise, as do those that come within the
// interval after it arrived. With the default of 300, a listing received at 100 still serves at
// 400 and is asked for anew after that.
Promise<Dto::DirectoryData> BrainCloudConfigPackLoader::GetMetadata() {
  if (_metadataRequest && !_metadataRequest->IsPending() &&
      FrameTime::RealTime() - _lastMetadataRequestTime > _metadataRequestInterval) {
    _metadataRequest.reset();
  }
  if (_metadataRequest) return *_metadataRequest;
  const Promise<Dto::DirectoryData> request;
  _metadataRequest = request;
  _listing(FolderName())
      .Then(this,
            [this, request](const Dto::DirectoryData& listing) {
              // Stored before the promise resolves, because DecideOnPack reads `_metadata` and not
              // the promise's value.
              _metadata = listing;
              _lastMetadataRequestTime = FrameTime::RealTime();
              request.Resolve(listing);
            })
      .Catch(this, [this, request](const Failure& error) {
        // A failed listing is not kept, so the next pack asks again.
        Log::TraceException(error.Get(), true);
        // Comparing the shared state lets a failure clear its own request only, not a newer one.
        if (_metadataRequest && _metadataRequest->State() == request.State()) _metadataRequest.reset();
        request.Reject(error);
      });
  return request;
}

// A version counts once the refresh that brought its archive has loaded and saved it: a refresh is all or nothing.
// Until then the pack is downloaded again rather than taken from a cache that never got it.
void BrainCloudConfigPackLoader::TakeFinishedVersions(ConfigsLoaderState& state) {
  if (state.LatestSuccess()) {
    for (const auto& [pack, version] : _pending) state.DownloadedConfigPackVersions[pack] = version;
  }
  // Cleared in either case, so versions from a refresh that did not succeed are dropped
  // unrecorded.
  _pending.clear();
}

Promise<> BrainCloudConfigPackLoader::DecideOnPack(ConfigsLoaderState& state,
                                                   const std::shared_ptr<ConfigsPackProcessTask>& task) {
  TakeFinishedVersions(state);
  const std::string fileName = Strings::ToLower(EnumName(task->Pack)) + ".zip";
  const Dto::FileData* file = _metadata ? _metadata->Find(fileName) : nullptr;
  // A pack that the listing does not name ends its task without success, but it is no error: the
  // promise resolves.
  if (!file) {
    task->PrepareForFinish(false, "");
    return Promise<>::Resolved();
  }
  const auto recorded = state.DownloadedConfigPackVersions.find(task->Pack);
  // Any difference counts, not just a higher number: with 5 recorded and 4 listed, the pack is
  // downloaded again. A pack never recorded counts as version 0.
  if (file->version != (recorded == state.DownloadedConfigPackVersions.end() ? 0 : recorded->second)) {
    return DownloadArchive(task, *file);
  }
  task->PrepareForFinish(true, file->url);
  return Promise<>::Resolved();
}

Promise<> BrainCloudConfigPackLoader::DownloadArchive(const std::shared_ptr<ConfigsPackProcessTask>& task,
                                                      const Dto::FileData& file) {
  const Promise<> done;
  // Copied because `file` points into `_metadata`, which a new listing may replace while the
  // download runs.
  const std::string url = file.url;
  const int version = file.version;
  WebRequestManager().Get(url, {this, [this, done, task, url, version](const WebResponse& response) {
                                  try {
                                    if (response.IsSuccess()) {
                                      task->ArchiveReady(response.Data(), url);
                                      // Comes after ArchiveReady, so an archive that makes it
                                      // throw leaves no pending version.
                                      _pending[task->Pack] = version;
                                    } else {
                                      Log::TraceErrorFormat(LogTag::BrainCloud, "{0}.{1}: '{2}' failure: {3}",
                                                            "BrainCloudConfigPackLoader", "DownloadConfigPack", url,
                                                            response.ToString());
                                      task->DownloadFailed(url);
                                    }
                                    // Reached after a failed response too, which only the task
                                    // hears of; an exception is what rejects the promise.
                                    done.Resolve();
                                  } catch (const std::exception&) {
                                    done.Reject(Failure::Current());
                                  }
                                }});
  return done;
}
