#pragma once

#include <map>

#include "framework/delivery/asset_bundle_loader.h"

/// Which bundles need which. A server has one for each quality, in a bundle named after it.
class BundleManifest final : public DataAsset {
 public:
  static constexpr const char* AssetName = "AssetBundleManifest";

  void Describe(Fields& f) override;

  /// Each bundle's direct and indirect dependencies.
  OrderedMap<std::string, std::vector<std::string>> Dependencies;
};

/// The loader for bundles that need others: it fetches those first. Its queries count the dependencies that it has
/// learnt of so far.
class DependentAssetBundleLoader final : public IBundlesLoader {
 public:
  explicit DependentAssetBundleLoader(const AssetBundleLoaderParts& parts)
      : _infoProvider(parts.InfoProvider), _bundleLoader(MakeRef<AssetBundleLoader>(parts)) {}

  BundlesType GetBundlesType() override { return _bundleLoader->GetBundlesType(); }
  void SetBundlesType(BundlesType type) override { _bundleLoader->SetBundlesType(type); }

  Promise<> DownloadTag(BundleTag tag, DownloadingTagOpts opts = {}) override;
  Promise<> DownloadTags(std::vector<BundleTag> tags, DownloadingTagOpts opts = {}) override;
  /// The bundle keeps its dependencies open.
  Promise<BundleHandle> DownloadBundle(std::string name, DownloadingBundleOpts opts = {}) override;

  void UnloadBundle(const std::string& name) override { _bundleLoader->UnloadBundle(name); }
  void UnloadBundles() override { _bundleLoader->UnloadBundles(); }

  bool IsTagDownloaded(BundleTag tag) override;
  bool IsTagCurrentDownloading(BundleTag tag) override;
  int GetDownloadingTagCount(bool onlyForeground) override {
    return _bundleLoader->GetDownloadingTagCount(onlyForeground);
  }
  bool IsBundleDownloaded(const std::string& name) override;
  bool IsBundleCurrentDownloading(const std::string& name) override;
  int GetDownloadingBundleCount(bool onlyForeground) override {
    return _bundleLoader->GetDownloadingBundleCount(onlyForeground);
  }
  uint64_t GetTagSize(BundleTag tag, bool onlyNonDownloaded) override;
  uint64_t GetBundleSize(const std::string& name, bool onlyNonDownloaded) override;

 private:
  using Names = std::vector<std::string>;

  Promise<std::vector<BundleHandle>> PreloadDependencies(const Names& names, DownloadingBundleOpts opts);
  Task<std::vector<BundleHandle>> FetchDependencies(Names names, DownloadingBundleOpts opts);
  Promise<Ref<BundleManifest>> DownloadManifest();
  Names KnownDependencies(const Names& names) const;
  bool AreDownloaded(const Names& names);
  bool IsAnyDownloading(const Names& names);

  std::shared_ptr<IBundleInfoProvider> _infoProvider;
  Ref<AssetBundleLoader> _bundleLoader;
  OrderedMap<std::string, Names> _cachedDependencies;
  std::map<BundlesType, Promise<Ref<BundleManifest>>> _manifests;
};
