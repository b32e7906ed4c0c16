#include "framework/delivery/asset_bundle_loader.h"

#include <algorithm>

#include "base/frame_time.h"
#include "framework/cdn/cdn_request.h"
#include "framework/cdn/cdn_utility.h"
#include "framework/delivery/bundle_cache.h"
#include "framework/delivery/bundle_exceptions.h"
#include "framework/delivery/bundle_info_provider.h"
#include "framework/delivery/bundle_transfer.h"
#include "framework/log/log.h"
#include "framework/web/web_request.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"

namespace {

constexpr float LeastReportedStep = 0.01f;

template <class E>
[[noreturn]] void LogAndThrow(const E& error, bool important = true) {
  Log::TraceException(error, important);
  throw error;
}

template <class Downloads>
int Count(const Downloads& downloads, bool onlyForeground) {
  return std::ranges::count_if(downloads,
                               [&](const auto& entry) { return !(onlyForeground && entry.second.Background); });
}

/// One request in the foreground brings the whole download there.
template <class Download>
auto Join(Download& running, bool background) {
  running.Background &= background;
  return running.Outcome;
}

}  // namespace

BundlesType AssetBundleLoader::GetBundlesType() {
  if (_bundlesType == BundlesType::None) _bundlesType = _parts.GetBundlesType();
  return _bundlesType;
}

BundlesSource AssetBundleLoader::GetBundleSource(const std::string& name) const {
  return _parts.Settings.EnableRemoteBundles ? _parts.InfoProvider->GetBundleSource(name) : BundlesSource::Client;
}

bool AssetBundleLoader::IsBundleDownloaded(const std::string& name) {
  if (_parts.Holder->Contains(name) || GetBundleSource(name) == BundlesSource::Client) return true;
  const AssetBundleInfo* info = FindBundleInfo(name);
  return info && BundleCache::Contains(*info);
}

bool AssetBundleLoader::IsTagDownloaded(BundleTag tag) {
  return !IsTagCurrentDownloading(tag) &&
         std::ranges::all_of(_parts.InfoProvider->GetBundlesForTag(tag),
                             [this](const std::string& name) { return IsBundleDownloaded(name); });
}

int AssetBundleLoader::GetDownloadingTagCount(bool onlyForeground) { return Count(_downloadingTags, onlyForeground); }

int AssetBundleLoader::GetDownloadingBundleCount(bool onlyForeground) {
  return Count(_downloadingBundles, onlyForeground);
}

uint64_t AssetBundleLoader::GetTagSize(BundleTag tag, bool onlyNonDownloaded) {
  return GetBundlesSize(_parts.InfoProvider->GetBundlesForTag(tag), onlyNonDownloaded);
}

uint64_t AssetBundleLoader::GetBundleSize(const std::string& name, bool onlyNonDownloaded) {
  if (onlyNonDownloaded && IsBundleDownloaded(name)) return 0;
  const AssetBundleInfo* info = FindBundleInfo(name);
  return info ? info->Size : 0;
}

// The catalogue

const AssetBundleInfo* AssetBundleLoader::FindBundleInfo(const std::string& name) const {
  return _bundlesInfo ? _bundlesInfo->Find(name) : nullptr;
}

Promise<> AssetBundleLoader::WaitBundlesInfo() {
  if (_waitBundlesInfoPromise.IsPending()) return _waitBundlesInfoPromise;
  const bool fresh = _bundlesInfoLastUpdateTime &&
                     FrameTime::RealTime() - *_bundlesInfoLastUpdateTime < _parts.Settings.InfoExpirationTime;
  if ((CheckBundlesInfo() && fresh) || !_parts.Settings.EnableRemoteBundles) return Promise<>::Resolved();
  return _waitBundlesInfoPromise = Promises::Of(FetchBundlesInfo());
}

bool AssetBundleLoader::CheckBundlesInfo() {
  if (!_bundlesInfo) _bundlesInfo = BundlesInfoHolder::TryCreateFromSave(_parts.Settings.InfoFilename);
  if (_bundlesInfo && _bundlesInfo->Version != _parts.Version.ClientVerString()) {
    _bundlesInfo.reset();
    try {
      FileSystem::Current().Delete(DataFolder::PathOf(_parts.Settings.InfoFilename));
    } catch (const IOException& error) {
      Log::TraceException(error);
    }
  }
  return _bundlesInfo.has_value();
}

Task<> AssetBundleLoader::FetchBundlesInfo() {
  WebResponse response;
  try {
    response = co_await _parts.Request->Get(_parts.InfoProvider->GetBundlesInfoUrl(GetBundlesType()), false);
  } catch (const Exception& error) {
    Log::TraceException(error);
  }
  OnBundlesInfoLoaded(response);
  CacheCleanUtility(_parts.Settings.EnableRemoteBundles, _parts.Version).TryCleanCache(_bundlesInfo->AssetBundles);
}

void AssetBundleLoader::OnBundlesInfoLoaded(const WebResponse& response) {
  if (response.IsNotFound()) LogAndThrow(BundlesInfoNotFoundException(response.Url()));
  if (!response.IsSuccess() && CheckBundlesInfo()) return;

  // Read before it is stored, so that one bad answer cannot replace a good catalogue.
  auto received = response.IsSuccess() ? BundlesInfoHolder::TryParse(response.DataAsText()) : std::nullopt;
  if (!received || received->Version != _parts.Version.ClientVerString()) {
    LogAndThrow(BundlesInfoXmlException(response.Url(), response.ToString()), !response.IsTimeOut());
  }
  try {
    FileSystem::Current().WriteAtomically(DataFolder::PathOf(_parts.Settings.InfoFilename), response.DataAsText());
  } catch (const IOException& error) {
    LogAndThrow(BundlesInfoSaveException(error));
  }
  _bundlesInfo = std::move(received);
  _bundlesInfoLastUpdateTime = FrameTime::RealTime();
}

Task<> AssetBundleLoader::WaitUntilSizesAreKnown() {
  // Callers count on a download never ending inside the call that starts it.
  co_await Wait::NextFrame();
  co_await WaitBundlesInfo();
}

// Tags

Promise<> AssetBundleLoader::DownloadTag(BundleTag tag, DownloadingTagOpts opts) {
  const IBundleInfoProvider& provider = *_parts.InfoProvider;
  if (auto* running = _downloadingTags.Find(tag)) {
    if (!opts.BackgroundOpt) provider.FireStarted({tag});
    return Join(*running, opts.BackgroundOpt);
  }
  if (IsTagDownloaded(tag)) {
    if (!opts.BackgroundOpt) {
      provider.FireTagProgress(tag, 1);
      provider.FireTagFinish(tag, "");
    }
    return Promise<>::Resolved();
  }
  const Promise<> outcome;
  _downloadingTags.Add(tag, {outcome, opts.BackgroundOpt});
  // Announced once counted, so that a listener sees this tag among the running ones.
  if (!opts.BackgroundOpt) provider.FireStarted({tag});
  RunTag(tag, opts, outcome).Forget();
  return outcome;
}

Task<> AssetBundleLoader::RunTag(BundleTag tag, DownloadingTagOpts opts, Promise<> outcome) {
  Failure failure;
  try {
    co_await FetchTag(tag, opts);
  } catch (const Exception&) {
    failure = Failure::Current();
  }
  _downloadingTags.Remove(tag);
  _parts.InfoProvider->FireTagFinish(tag, failure ? failure.Message() : "");
  failure ? outcome.Reject(failure) : outcome.Resolve();
}

Task<> AssetBundleLoader::FetchTag(BundleTag tag, DownloadingTagOpts opts) {
  co_await WaitUntilSizesAreKnown();
  const uint64_t size = GetTagSize(tag, false);
  if (size == 0) LogAndThrow(BundleTagSizeNotFoundException(tag.ToString()));
  _parts.DiskSpace.Require(size);

  std::vector<AnyPromise> downloads;
  for (const std::string& name : _parts.InfoProvider->GetBundlesForTag(tag)) {
    const auto download = DownloadBundle(name, DownloadingBundleOpts::FromTagOpts(opts));
    if (!_parts.Settings.EnableParallelTagDownload) co_await download;
    downloads.push_back(download);
  }
  co_await Promises::All(downloads);
}

Promise<> AssetBundleLoader::DownloadTags(std::vector<BundleTag> tags, DownloadingTagOpts opts) {
  if (!opts.BackgroundOpt && !std::ranges::all_of(tags, [this](BundleTag tag) { return IsTagDownloaded(tag); })) {
    _parts.InfoProvider->FireStarted(tags);
  }
  return Promises::Of(FetchTags(std::move(tags), opts));
}

Task<> AssetBundleLoader::FetchTags(std::vector<BundleTag> tags, DownloadingTagOpts opts) {
  co_await WaitUntilSizesAreKnown();
  uint64_t needed = 0;
  for (const BundleTag tag : tags) needed += IsTagDownloaded(tag) ? 0 : GetTagSize(tag, false);
  _parts.DiskSpace.Require(needed);
  for (const BundleTag tag : tags) co_await DownloadTag(tag, opts);
}

// Single bundles

Promise<BundleHandle> AssetBundleLoader::DownloadBundle(std::string name, DownloadingBundleOpts opts) {
  if (auto* running = _downloadingBundles.Find(name)) return Join(*running, opts.BackgroundOpt);
  if (const BundleHandle held = _parts.Holder->Find(name)) {
    if (!opts.BackgroundOpt) {
      EventManager::Fire(Loading_BundleProgressChange{name, 1});
      EventManager::Fire(Loading_BundleFinish{name, ""});
    }
    return Promise<BundleHandle>::Resolved(held);
  }
  const Promise<BundleHandle> outcome;
  _downloadingBundles.Add(name, {outcome, opts.BackgroundOpt});
  RunBundle(name, outcome).Forget();
  return outcome;
}

Task<> AssetBundleLoader::RunBundle(std::string name, Promise<BundleHandle> outcome) {
  BundleHandle bundle;
  Failure failure;
  try {
    const bool packaged = GetBundleSource(name) == BundlesSource::Client;
    bundle = _parts.Holder->Hold(name, co_await (packaged ? OpenClientBundle(name) : FetchBundle(name)));
  } catch (const Exception&) {
    failure = Failure::Current();
  }
  _downloadingBundles.Remove(name);
  EventManager::Fire(Loading_BundleFinish{name, failure ? failure.Message() : ""});
  failure ? outcome.Reject(failure) : outcome.Resolve(bundle);
}

Task<std::shared_ptr<Bundle>> AssetBundleLoader::OpenClientBundle(std::string name) {
  co_await Wait::NextFrame();
  const std::shared_ptr<Bundle> bundle = Bundle::Open(name);
  if (!bundle) LogAndThrow(BundleUnknownStreamingAssetsException(name));
  ChangeBundleProgress(name, 1);
  co_return bundle;
}

Task<std::shared_ptr<Bundle>> AssetBundleLoader::FetchBundle(std::string name) {
  co_await WaitUntilSizesAreKnown();
  const AssetBundleInfo* info = FindBundleInfo(name);
  if (!info || info->Size == 0) LogAndThrow(BundleSizeNotFoundExcepton(name));
  _parts.DiskSpace.Require(info->Size);

  BundleTransfer transfer{
      .Info = *info,
      .RelativeUrl = _parts.InfoProvider->GetBundleUrl(GetBundlesType(), BundlesSource::CDN, name),
      .StallTimeout = _parts.Settings.DownloadTimeout,
      .RetryAttempts = _parts.Settings.RetryAttempts,
      .OnProgress = {this,
                     [this, name](float progress, bool restarted) { ChangeBundleProgress(name, progress, restarted); }},
  };
  ICdnUtility& cdn = *_parts.CdnUtility;
  for (int i = 0; !cdn.GetBaseCdn(i).empty(); ++i) {
    const std::string base(cdn.GetBaseCdn(i));
    transfer.Addresses.push_back({base, std::string(cdn.GetUrlFromCache(base, transfer.RelativeUrl))});
  }
  co_return co_await BundleTransfer::Run(std::move(transfer));
}

// Progress

void AssetBundleLoader::ChangeBundleProgress(const std::string& name, float progress, bool force) {
  auto* running = _downloadingBundles.Find(name);
  if (!running || (!force && std::abs(progress - running->Progress) < LeastReportedStep)) return;
  running->Progress = progress;
  if (!running->Background) EventManager::Fire(Loading_BundleProgressChange{name, progress});
  ChangeBundleTagProgress(_parts.InfoProvider->GetTagForBundle(name));
}

void AssetBundleLoader::ChangeBundleTagProgress(BundleTag tag) {
  auto* running = _downloadingTags.Find(tag);
  if (!running) return;
  const std::vector<std::string> names = _parts.InfoProvider->GetBundlesForTag(tag);
  if (names.empty()) return;
  float sum = 0;
  for (const std::string& name : names) sum += GetBundleDownloadProgress(name);
  running->Progress = sum / names.size();
  if (!running->Background) _parts.InfoProvider->FireTagProgress(tag, running->Progress);
}

float AssetBundleLoader::GetBundleDownloadProgress(const std::string& name) {
  if (IsBundleDownloaded(name)) return 1;
  const auto* running = _downloadingBundles.Find(name);
  return running ? running->Progress : 0;
}
