/*
 * Builds a city's bundle name, downloads that bundle and takes one asset out of it. Failures are
 * logged where they arise, then either stay a rejection for callers of DownloadBundle or become a
 * null object for TryGetContentUI.
 */
#include "cooking/state/extra_maps/helper_extra_content_download.h"

#include "base/strings.h"
#include "cooking/state/core/context_cooking.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

namespace Helper_Extra_Content_Download {

std::string GetStarWindowBundleName(const std::string& cityName) {
  return "windows_start_" + Strings::ToLower(cityName);
}

void TryDownloadBundleWindow(const std::string& cityName) { DownloadBundle(GetStarWindowBundleName(cityName)); }

Promise<BundleHandle> DownloadBundle(const std::string& bundleName) {
  // Rejects instead of throwing, so callers handle this like a failed download.
  if (bundleName.empty()) return Promise<BundleHandle>::Rejected(Exception("Name is null or empty"));
  return Context_Cooking::Instance()
      .BundleLoader()
      .DownloadBundle(bundleName)
      .Catch([](const Failure& error) -> BundleHandle {
        Log::TraceException(error.Get());
        // Rethrowing keeps the promise rejected; returning here would pass the failure on as a
        // loaded bundle.
        error.Rethrow();
      });
}

void TryGetContentUI(const std::string& cityName, const std::string& param, const std::string& contentName,
                     Action<const Ref<SceneObject>&> onLoaded) {
  // The city is checked here because an empty one would still give the non-empty bundle name
  // "windows_start_".
  if (cityName.empty() || contentName.empty()) return onLoaded(nullptr);
  // For example, "title" and "Rome" give "title_Rome"; unlike the bundle name, case is kept.
  const std::string asset = param + "_" + contentName;
  DownloadBundle(GetStarWindowBundleName(cityName))
      .Then([asset](const BundleHandle& bundle) {
        // An asset failure becomes null here, so it reaches onLoaded through the normal path.
        return bundle->LoadAssetAsync(asset).Catch([](const Failure& error) -> Ref<SceneObject> {
          Log::TraceException(error.Get());
          return nullptr;
        });
      })
      .Then([onLoaded](const Ref<SceneObject>& content) { onLoaded(content); })
      // The download's failure is logged already.
      .Catch([onLoaded](const Failure&) { onLoaded(nullptr); });
}

}  // namespace Helper_Extra_Content_Download
