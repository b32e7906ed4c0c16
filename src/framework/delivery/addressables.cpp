#include "framework/delivery/addressables.h"

#include <algorithm>
#include <map>

#include "base/console.h"
#include "base/singleton.h"
#include "engine/content/bundle.h"
#include "framework/context/project_context.h"
#include "framework/delivery/bundle_cache.h"
#include "framework/delivery/bundle_exceptions.h"
#include "framework/delivery/bundle_transfer.h"
#include "framework/log/log.h"
#include "platform/data_folder.h"
#include "platform/fetch.h"
#include "platform/file_system.h"

namespace Addressables {
namespace {

constexpr float CatalogTimeout = 15;
constexpr int RetryAttempts = 3;
constexpr std::string_view Labels[] = {"All", "hd", "md", "sd"};

struct Catalog {
  Catalog() { Accept(BundlesInfoHolder::TryCreateFromSave(CatalogFilename)); }

  bool Accept(std::optional<BundlesInfoHolder> served) {
    const bool fits = served && served->Version == ProjectContextResolver::Version().ClientVerString();
    if (fits) Served = std::move(served->AssetBundles);
    return fits;
  }

  std::vector<Location> Served;
};

/// One bundle on its way.
struct Transfer {
  Task<> Outcome;
  float Progress = 0;
};

/// The latest of each bundle, by name.
struct Transfers : std::map<std::string, Transfer> {};

Task<> RunTransfer(std::string baseUrl, Location location) {
  try {
    co_await BundleTransfer::Run({
        .Info = location,
        .RelativeUrl = location.Name,
        .Addresses = {{baseUrl, baseUrl + "/" + location.Name}},
        .RetryAttempts = RetryAttempts,
        .OnProgress = [name = location.Name](float progress, bool) { Global<Transfers>()[name].Progress = progress; },
    });
  } catch (const BundleRequestException& error) {
    Log::TraceException(error);
  }
}

const Transfer& StartOrJoin(const std::string& baseUrl, const Location& location) {
  Transfer& transfer = Global<Transfers>()[location.Name];
  if (transfer.Outcome.IsCompleted()) {
    transfer.Outcome = RunTransfer(baseUrl, location);
    transfer.Outcome.Forget();
  }
  return transfer;
}

bool IsPackaged(const Location& location) { return location.Hash.empty(); }

std::vector<Location> AllLocations() {
  std::vector<Location> all;
  for (const BundleEntry& entry : Bundle::Catalogue()) {
    if (!entry.Keys.empty()) all.push_back({.Name = entry.Name, .Keys = entry.Keys});
  }
  for (const Location& served : Global<Catalog>().Served) {
    if (std::ranges::count(all, served.Name, &Location::Name) == 0) all.push_back(served);
  }
  return all;
}

}  // namespace

bool IsLabel(std::string_view key) { return std::ranges::count(Labels, key) > 0; }

std::vector<Location> Locate(const Keys& keys, MergeMode mode) {
  std::vector<Location> found = AllLocations();
  std::erase_if(found, [&](const Location& location) {
    const auto matches = std::ranges::count_if(
        keys, [&](const std::string& key) { return IsLabel(key) || std::ranges::count(location.Keys, key) > 0; });
    return matches == 0 || (mode == MergeMode::Intersection && matches < std::ssize(keys));
  });
  return found;
}

int64_t GetDownloadSize(const std::vector<Location>& locations) {
  uint64_t size = 0;
  for (const Location& location : locations) size += BundleCache::Contains(location) ? 0 : location.Size;
  return std::min<uint64_t>(size, INT64_MAX);
}

std::shared_ptr<Bundle> Open(const Location& location) {
  return IsPackaged(location) ? Bundle::Open(location.Name) : BundleCache::Open(location);
}

Task<> UpdateCatalog(std::string baseUrl) {
  const HttpResponse response =
      co_await Fetch({.Url = baseUrl + "/" + CatalogFilename, .TimeoutSeconds = CatalogTimeout});
  if (!response.IsSuccess() || !Global<Catalog>().Accept(BundlesInfoHolder::TryParse(response.Body))) co_return;
  Guarded([&] { FileSystem::Current().WriteAtomically(DataFolder::PathOf(CatalogFilename), response.Body); });
  for (const Location& location : Global<Catalog>().Served) BundleCache::ClearOtherVersions(location);
}

Ref<Download> Download::Start(std::string baseUrl, std::vector<Location> locations) {
  std::erase_if(locations, [](const Location& location) { return GetDownloadSize({location}) == 0; });
  const auto download = MakeRef<Download>();
  download->Run(std::move(baseUrl), std::move(locations)).Forget();
  return download;
}

Task<> Download::Run(std::string baseUrl, std::vector<Location> locations) {
  const float total = GetDownloadSize(locations);
  for (const Location& location : locations) {
    const float before = _percent;
    const float share = location.Size / total;
    const Transfer& transfer = StartOrJoin(baseUrl, location);
    co_await Wait::Until([&] {
      _percent = before + share * transfer.Progress;
      return transfer.Outcome.IsCompleted();
    });
  }
  _isDone = true;
}

}  // namespace Addressables
