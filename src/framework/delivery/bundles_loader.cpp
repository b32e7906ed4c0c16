#include "framework/delivery/bundles_loader.h"

#include <algorithm>

#include "base/console.h"
#include "base/math.h"
#include "framework/delivery/bundle_exceptions.h"

namespace {

int NeededMegabytes(const Failure& error) {
  const auto* diskFull = error.As<CheckDiskSpaceException>();
  return diskFull ? std::max(1, Math::ToInt(diskFull->Result.NeededBytes >> 20)) : 0;
}

// The callbacks are guarded so that one that throws on success is not called again with its own error.
void Notify(const Promise<>& download, const IBundlesLoader::TagCallback& act) {
  download.Then([act] { Guarded([&] { act("", 0); }); }).Catch([act](const Failure& error) {
    act(error.Message(), NeededMegabytes(error));
  });
}

}  // namespace

void IBundlesLoader::DownloadTagWithCallback(BundleTag tag, TagCallback act) { Notify(DownloadTag(tag), act); }

void IBundlesLoader::DownloadTagsWithCallback(std::vector<BundleTag> tags, TagCallback act) {
  Notify(DownloadTags(std::move(tags)), act);
}

void IBundlesLoader::DownloadBundleWithCallback(std::string name, BundleCallback act) {
  const Promise<BundleHandle> download = DownloadBundle(std::move(name));
  Notify(download.AsVoid(), [download, act](const std::string& error, int neededMb) {
    act(download.IsResolved() ? download.Value() : nullptr, error, neededMb);
  });
}

uint64_t IBundlesLoader::GetBundlesSize(const std::vector<std::string>& names, bool onlyNonDownloaded) {
  uint64_t size = 0;
  for (const std::string& name : names) size += GetBundleSize(name, onlyNonDownloaded);
  return size;
}
