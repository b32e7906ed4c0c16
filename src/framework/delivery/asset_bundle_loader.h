/*
 * Declares a bundle loader that keeps its running downloads in two ordered maps, one keyed by tag
 * and one by bundle name, so that asking whether something is downloading is a plain lookup.
 * Unloading goes straight to the holder handed in with the parts, because that is where the open
 * bundles live. The catalogue is optional state, kept beside the time of its last update and a
 * promise to wait on.
 */
#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "framework/context/version_info.h"
#include "framework/delivery/bundles_info.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/delivery/disk_space.h"

class CdnRequest;
class IBundleInfoProvider;
class ICdnUtility;
class WebResponse;

struct AssetBundleLoaderSettings {
  /// When off, every bundle counts as packaged and no catalogue is fetched.
  bool EnableRemoteBundles = true;
  std::string InfoFilename = "bundles.xml";
  /// How long a request may make no progress, in game seconds.
  float DownloadTimeout = 25;
  /// How long a fetched catalogue stays fresh, in real seconds.
  float InfoExpirationTime = 3600;
  bool EnableParallelTagDownload = true;
  int RetryAttempts = 3;
};

/// What a loader is built from.
struct AssetBundleLoaderParts {
  AssetBundleLoaderSettings Settings;
  std::shared_ptr<IBundleInfoProvider> InfoProvider;
  std::shared_ptr<ICdnUtility> CdnUtility;
  Ref<CdnRequest> Request;
  // Must be set: the unload methods call through it without a check.
  Ref<BundlesHolder> Holder;
  DiskSpaceResolver DiskSpace;
  std::function<BundlesType()> GetBundlesType;
  VersionInfo Version;
};

/// The loader for bundles that stand alone. See docs/delivery.md.
class AssetBundleLoader final : public IBundlesLoader {
 public:
  explicit AssetBundleLoader(AssetBundleLoaderParts parts) : _parts(std::move(parts)) {}

  BundlesType GetBundlesType() override;
  // Stores the choice and nothing more; downloads already in the maps are left as they are.
  void SetBundlesType(BundlesType type) override { _bundlesType = type; }

  Promise<> DownloadTag(BundleTag tag, DownloadingTagOpts opts = {}) override;
  Promise<> DownloadTags(std::vector<BundleTag> tags, DownloadingTagOpts opts = {}) override;
  Promise<BundleHandle> DownloadBundle(std::string name, DownloadingBundleOpts opts = {}) override;

  // Closes the bundle at once, even while somebody still holds its wrapper.
  void UnloadBundle(const std::string& name) override { _parts.Holder->UnloadBundle(name); }
  void UnloadBundles() override { _parts.Holder->UnloadBundles(); }

  bool IsTagDownloaded(BundleTag tag) override;
  // True for background downloads as well, since the lookup does not look at their flag.
  bool IsTagCurrentDownloading(BundleTag tag) override { return _downloadingTags.Contains(tag); }
  int GetDownloadingTagCount(bool onlyForeground) override;
  bool IsBundleDownloaded(const std::string& name) override;
  bool IsBundleCurrentDownloading(const std::string& name) override { return _downloadingBundles.Contains(name); }
  int GetDownloadingBundleCount(bool onlyForeground) override;
  uint64_t GetTagSize(BundleTag tag, bool onlyNonDownloaded) override;
  uint64_t GetBundleSize(const std::string& name, bool onlyNonDownloaded) override;

  /// Resolves once a fresh catalogue is in memory, or the stored one has had to do.
  Promise<> WaitBundlesInfo();
  /// Null without a catalogue. Never fetches.
  const AssetBundleInfo* FindBundleInfo(const std::string& name) const;

 private:
  // A download in progress. `T` is `void` for a tag, which has no single bundle to hand over, and
  // a `BundleHandle` for a bundle.
  template <class T>
  struct Download {
    Promise<T> Outcome;
    bool Background = false;
    float Progress = 0;
  };

  Task<> FetchBundlesInfo();
  void OnBundlesInfoLoaded(const WebResponse& response);
  bool CheckBundlesInfo();
  Task<> WaitUntilSizesAreKnown();

  Task<> FetchTag(BundleTag tag, DownloadingTagOpts opts);
  Task<> FetchTags(std::vector<BundleTag> tags, DownloadingTagOpts opts);
  // Yields the bare bundle, whereas the promise given to `RunBundle` carries a handle;
  // `BundlesHolder::Hold` turns the one into the other.
  Task<std::shared_ptr<Bundle>> FetchBundle(std::string name);
  Task<std::shared_ptr<Bundle>> OpenClientBundle(std::string name);
  Task<> RunTag(BundleTag tag, DownloadingTagOpts opts, Promise<> outcome);
  Task<> RunBundle(std::string name, Promise<BundleHandle> outcome);

  BundlesSource GetBundleSource(const std::string& name) const;
  void ChangeBundleProgress(const std::string& name, float progress, bool force = false);
  void ChangeBundleTagProgress(BundleTag tag);
  float GetBundleDownloadProgress(const std::string& name);

  AssetBundleLoaderParts _parts;
  BundlesType _bundlesType = BundlesType::None;
  OrderedMap<BundleTag, Download<void>> _downloadingTags;
  OrderedMap<std::string, Download<BundleHandle>> _downloadingBundles;
  std::optional<BundlesInfoHolder> _bundlesInfo;
  // Empty until a time is stored, which keeps "not updated yet" apart from a clock that reads 0.
  std::optional<float> _bundlesInfoLastUpdateTime;
  // Starts out resolved, so that waiting on it before any fetch has replaced it does not hang.
  Promise<> _waitBundlesInfoPromise = Promise<>::Resolved();
};
