#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "cooking/state/flow/net_bundle_tags.h"
#include "framework/delivery/bundle_types.h"
#include "ids/scene_types.h"

/// Which tags a player must have, and which are fetched ahead of need.
namespace Helper_Bundles {

/// From the second level of the second region on.
bool IsPostStartupRequired();
std::vector<NetBundleTags> GetRequiredStartupTags();
std::vector<NetBundleTags> GetRequiredStartupTagsForScene(SceneTypes scene);
bool IsRequiredStartupTagsDownloaded();
bool IsRequiredStartupTagsCurrentlyDownloading();

// Nothing waits for these; the loader announces how they end.
void DownloagStartupTags(const std::vector<NetBundleTags>& tags, DownloadingTagOpts opts);
void TryDownloadRequiredStartupTags();
void TryDownloadAllStartupTags();
void TryDownloadNextContentInsideLevel();

/// The tag of the region after the one being played.
std::optional<NetBundleTags> TryFindNextTagInsideLevel();
bool IsCommonBundle(std::string_view bundleName);
NetBundleTags GetStartupBundleTagForCity(std::string_view cityName);

}  // namespace Helper_Bundles
