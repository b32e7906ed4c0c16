#pragma once

#include <string>

#include "base/delegate.h"
#include "base/promise.h"
#include "framework/delivery/bundles_holder.h"

class SceneObject;

/// Fetches the bundle that the start windows of an event city are dressed from, and the pieces inside it.
namespace Helper_Extra_Content_Download {

/// "windows_start_" and the city's name in lower case.
std::string GetStarWindowBundleName(const std::string& cityName);
/// Starts fetching the city's bundle ahead of its windows; nobody waits for it.
void TryDownloadBundleWindow(const std::string& cityName);
/// Rejected at once for an empty name; a failed download is logged.
Promise<BundleHandle> DownloadBundle(const std::string& bundleName);
/// Hands `onLoaded` the object `param_contentName` of the city's bundle, or none when either is missing. It always
/// answers, so that a window waiting on it opens, if bare.
void TryGetContentUI(const std::string& cityName, const std::string& param, const std::string& contentName,
                     Action<const Ref<SceneObject>&> onLoaded);

}  // namespace Helper_Extra_Content_Download
