/*
 * Turns the player's progress and current level into tags, and asks the bundle loader for those
 * not yet downloaded. GetRequiredStartupTags is the one place that decides what is required; the
 * two status checks and the required download build on it. Fetching ahead of need runs in the
 * background and only while Features::PreloadContent is on.
 */
#include "cooking/delivery/helper_bundles.h"

#include <algorithm>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/features.h"
#include "cooking/state/flow/controller_level.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

namespace Helper_Bundles {
namespace {

constexpr DownloadingTagOpts InBackground{.BackgroundOpt = true};

IBundlesLoader& Loader() { return Context_Cooking::Instance().BundleLoader(); }

bool HasKitchenBundles(std::string_view city) {
  // The closing underscore keeps apart cities whose names begin alike: "Kitchen_Paris_" doesn't
  // match a scene named "Kitchen_ParisNorth_1".
  const std::string prefix = Format("Kitchen_{0}_", city);
  return std::ranges::any_of(Controller_Defs::Instance()->Defs().Bundles, [&](const BundleInfo& bundle) {
    return std::ranges::any_of(bundle.Scenes, [&](const NamedInfo& scene) { return scene.Name.starts_with(prefix); });
  });
}

}  // namespace

bool IsPostStartupRequired() {
  const LevelId& furthest = Controller_Progress::Instance()->MaxLevelId();
  // Indices count from zero, so (1, 1) is the second level of the second region. A furthest level
  // of (1, 0) in NewYork isn't enough, (1, 1) is. A player with no furthest level yet is ruled out
  // first.
  return furthest.IsExists() && LevelId("NewYork", 1, 1).IsLessOrEquals(furthest);
}

std::vector<NetBundleTags> GetRequiredStartupTags() {
  if (IsPostStartupRequired()) return {NetBundleTags::startup, NetBundleTags::post_startup};
  return {NetBundleTags::startup};
}

std::vector<NetBundleTags> GetRequiredStartupTagsForScene(SceneTypes scene) {
  // The Start scene asks for the startup tag alone, whatever the progress.
  return scene == SceneTypes::Start ? std::vector{NetBundleTags::startup} : GetRequiredStartupTags();
}

bool IsRequiredStartupTagsDownloaded() {
  return std::ranges::all_of(GetRequiredStartupTags(), [](NetBundleTags tag) { return Loader().IsTagDownloaded(tag); });
}

// True as soon as one required tag is on its way, whereas the check for downloaded tags needs all
// of them.
bool IsRequiredStartupTagsCurrentlyDownloading() {
  return std::ranges::any_of(GetRequiredStartupTags(),
                             [](NetBundleTags tag) { return Loader().IsTagCurrentDownloading(tag); });
}

void DownloagStartupTags(const std::vector<NetBundleTags>& tags, DownloadingTagOpts opts) {
  for (const NetBundleTags tag : tags) {
    // Tags already downloaded are skipped, so calling this repeatedly with the same list does no
    // harm.
    if (!Loader().IsTagDownloaded(tag)) Loader().DownloadTag(tag, opts);
  }
}

void TryDownloadRequiredStartupTags() { DownloagStartupTags(GetRequiredStartupTags(), {}); }

void TryDownloadAllStartupTags() {
  if (Features::PreloadContent())
    DownloagStartupTags({NetBundleTags::startup, NetBundleTags::post_startup}, InBackground);
}

void TryDownloadNextContentInsideLevel() {
  if (!Features::PreloadContent()) return;
  if (const auto tag = TryFindNextTagInsideLevel()) DownloagStartupTags({*tag}, InBackground);
}

std::optional<NetBundleTags> TryFindNextTagInsideLevel() {
  const LevelId& level = Controller_Level::Instance()->CurLevelId();
  const auto cities = Controller_City::Instance();
  // Only a city level has a region to follow; on other levels, and after the last region, nothing
  // is found.
  const RegionInfo* next = level.IsCityLevel() ? cities->GetNextRegion(level.RegionId(), true) : nullptr;
  if (!next || !cities->IsCityValid(next->Id.CityName())) return std::nullopt;
  // A city that lists none of its kitchens among the bundles has them all packaged: there is nothing to fetch, and
  // no row to miss. Once one of its kitchens has a row, every one must.
  if (!HasKitchenBundles(next->Id.CityName())) return std::nullopt;
  return Controller_Defs::Instance()->FindBundleTagForRegion(next->Id);
}

bool IsCommonBundle(std::string_view bundleName) {
  // Lowered first, so "Music_Map" counts as common just as "music_map" does.
  const std::string name = Strings::ToLower(bundleName);
  return name.starts_with("sound") || name.starts_with("music");
}

NetBundleTags GetStartupBundleTagForCity(std::string_view cityName) {
  // The first city uses the plain startup tag, so it must be answered before the short-name
  // lookup, which would build a prefixed one. For another city with the short name "par" the tag
  // is "par_startup".
  if (cityName == "NewYork") return NetBundleTags::startup;
  const std::string shortName = Controller_Defs::Instance()->GetCityShortName(cityName);
  if (!shortName.empty()) return EnumFactory<NetBundleTags>::Parse(shortName + "_startup");
  Log::TraceErrorFormat(LogTag::Utils, "GetStartupBundleTagForCity: can't find city short name for '{0}'", cityName);
  return NetBundleTags::startup;
}

}  // namespace Helper_Bundles
