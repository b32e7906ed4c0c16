#include "framework/delivery/dependent_bundle_loader.h"

#include <algorithm>

#include "framework/delivery/bundle_info_provider.h"
#include "framework/log/log.h"

REGISTER_ASSET(BundleManifest);

void BundleManifest::Describe(Fields& f) { f("Dependencies", Dependencies); }

Promise<> DependentAssetBundleLoader::DownloadTag(BundleTag tag, DownloadingTagOpts opts) {
  return PreloadDependencies(_infoProvider->GetBundlesForTag(tag), DownloadingBundleOpts::FromTagOpts(opts))
      .Then(this, [=, this] { return _bundleLoader->DownloadTag(tag, opts); });
}

Promise<> DependentAssetBundleLoader::DownloadTags(std::vector<BundleTag> tags, DownloadingTagOpts opts) {
  Names names;
  for (const BundleTag tag : tags) std::ranges::move(_infoProvider->GetBundlesForTag(tag), std::back_inserter(names));
  return PreloadDependencies(names, DownloadingBundleOpts::FromTagOpts(opts)).Then(this, [=, this] {
    return _bundleLoader->DownloadTags(tags, opts);
  });
}

Promise<BundleHandle> DependentAssetBundleLoader::DownloadBundle(std::string name, DownloadingBundleOpts opts) {
  return PreloadDependencies({name}, opts).Then(this, [=, this](const std::vector<BundleHandle>& dependencies) {
    return _bundleLoader->DownloadBundle(name, opts).Then([dependencies](const BundleHandle& bundle) {
      bundle->CustomHandle = dependencies;
      return bundle;
    });
  });
}

Promise<std::vector<BundleHandle>> DependentAssetBundleLoader::PreloadDependencies(const Names& names,
                                                                                   DownloadingBundleOpts opts) {
  return Promises::Of(FetchDependencies(names, opts));
}

Task<std::vector<BundleHandle>> DependentAssetBundleLoader::FetchDependencies(Names names, DownloadingBundleOpts opts) {
  for (const std::string& name : names) {
    if (_cachedDependencies.Contains(name)) continue;
    const Ref<BundleManifest> manifest = co_await DownloadManifest();
    _cachedDependencies.Set(name, manifest->Dependencies.GetOr(name));
  }
  std::vector<Promise<BundleHandle>> downloads;
  for (const std::string& name : KnownDependencies(names))
    downloads.push_back(_bundleLoader->DownloadBundle(name, opts));
  co_return co_await Promise<BundleHandle>::All(downloads);
}

Promise<Ref<BundleManifest>> DependentAssetBundleLoader::DownloadManifest() {
  const BundlesType type = GetBundlesType();
  if (const auto known = _manifests.find(type); known != _manifests.end()) return known->second;

  const auto manifest =
      _bundleLoader->DownloadBundle(EnumName(type), {.BackgroundOpt = true}).Then([](const BundleHandle& bundle) {
        return bundle->LoadAssetAsync<BundleManifest>(BundleManifest::AssetName);
      });
  manifest.Catch([](const Failure& error) { Log::TraceException(error); });
  _manifests.emplace(type, manifest);
  return manifest;
}

DependentAssetBundleLoader::Names DependentAssetBundleLoader::KnownDependencies(const Names& names) const {
  Names all;
  for (const std::string& name : names) std::ranges::move(_cachedDependencies.GetOr(name), std::back_inserter(all));
  return all;
}

bool DependentAssetBundleLoader::AreDownloaded(const Names& names) {
  return std::ranges::all_of(names,
                             [this](const std::string& name) { return _bundleLoader->IsBundleDownloaded(name); });
}

bool DependentAssetBundleLoader::IsAnyDownloading(const Names& names) {
  return std::ranges::any_of(
      names, [this](const std::string& name) { return _bundleLoader->IsBundleCurrentDownloading(name); });
}

bool DependentAssetBundleLoader::IsTagDownloaded(BundleTag tag) {
  return _bundleLoader->IsTagDownloaded(tag) && AreDownloaded(KnownDependencies(_infoProvider->GetBundlesForTag(tag)));
}

bool DependentAssetBundleLoader::IsTagCurrentDownloading(BundleTag tag) {
  return _bundleLoader->IsTagCurrentDownloading(tag) ||
         IsAnyDownloading(KnownDependencies(_infoProvider->GetBundlesForTag(tag)));
}

bool DependentAssetBundleLoader::IsBundleDownloaded(const std::string& name) {
  return _bundleLoader->IsBundleDownloaded(name) && AreDownloaded(KnownDependencies({name}));
}

bool DependentAssetBundleLoader::IsBundleCurrentDownloading(const std::string& name) {
  return _bundleLoader->IsBundleCurrentDownloading(name) || IsAnyDownloading(KnownDependencies({name}));
}

uint64_t DependentAssetBundleLoader::GetTagSize(BundleTag tag, bool onlyNonDownloaded) {
  return GetBundlesSize(_infoProvider->GetBundlesForTag(tag), onlyNonDownloaded);
}

uint64_t DependentAssetBundleLoader::GetBundleSize(const std::string& name, bool onlyNonDownloaded) {
  return _bundleLoader->GetBundleSize(name, onlyNonDownloaded) +
         _bundleLoader->GetBundlesSize(KnownDependencies({name}), onlyNonDownloaded);
}
