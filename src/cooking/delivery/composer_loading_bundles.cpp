/*
 * Collects the names of the bundles a scene needs: its own, extra content unless the scene is
 * StartUp, the regions of an active custom map, and the visitors of the active region. The helpers
 * may add blank, repeated or already downloaded names, since the set drops repeats and one filter
 * at the end removes the others.
 */
#include "cooking/delivery/composer_loading_bundles.h"

#include "base/strings.h"
#include "cooking/delivery/helper_bundles.h"
#include "cooking/delivery/holder_loading.h"
#include "cooking/delivery/manager_common_asset.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/rules/controller_visitor_library.h"
#include "cooking/ui/sound/manager_sound.h"
#include "framework/delivery/bundles_loader.h"

namespace {

// Without a sound manager or a custom track there is no bundle to name.
std::string MusicBundleOf(const IMapHandler& map) {
  const AudioEvent music = map.GetCustomMapMusic();
  const auto sound = Manager_Sound::Instance();
  return sound && music != AudioEvent::Unknown ? sound->GetBundleName(music) : "";
}

}  // namespace

OrderedSet<std::string> Composer_Loading_Bundles::ComposeRequiredBundles() {
  AddSceneBundles();
  if (_sceneType != SceneTypes::StartUp) AddAdditionalContent();
  if (MapHandler::IsCustomMap()) AddCustomMapContent(*MapHandler::Active());
  Controller_Visitor_Library::Instance()->GetBundlesForActiveRegion(_bundles);

  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  _bundles.RemoveIf([&](const std::string& name) { return name.empty() || loader.IsBundleDownloaded(name); });
  // The set is moved out, so use a new composer for each call.
  return std::move(_bundles);
}

bool Composer_Loading_Bundles::IsNeededForExtraMapEventBundle(std::string_view bundleName, int regionIndex) {
  // For region 2, town_cafe2 passes by its suffix, while town_cafe1 and town_cafe12 do not.
  return bundleName.ends_with("_loading") || bundleName.ends_with(Format("_cafe{0}", regionIndex)) ||
         bundleName.starts_with("windows_kitchen_") || Strings::Contains(bundleName, "music");
}

void Composer_Loading_Bundles::AddSceneBundles() {
  const std::string bundle = Holder_Loading::GetBundleForScene(_sceneType);
  _bundles.Add(bundle);
  // A map scene needs the whole tag that its bundle belongs to, not just that bundle.
  if (!bundle.empty() && Holder_Loading::IsMapType(EnumName(_sceneType))) {
    AddTag(Controller_Defs::Instance()->FindTagForBundle(bundle));
  }
  const std::string city = CityHelper::CurCityName();
  if (!city.empty()) _bundles.Add(Strings::ToLower(city) + "_spritesetup");
}

void Composer_Loading_Bundles::AddAdditionalContent() {
  AddBundles(Manager_Common_Asset::GetBundlesForSceneType(_sceneType));
  for (const NetBundleTags tag : Helper_Bundles::GetRequiredStartupTagsForScene(_sceneType)) AddTag(tag);
  AddBundles(Holder_Loading::GetLoadingBundlesForScene(_sceneType));
}

void Composer_Loading_Bundles::AddCustomMapContent(const IMapHandler& map) {
  RegionId previous;
  for (int index = 0;; ++index) {
    const RegionId region = map.GetCurRegion(index);
    // The map gives no count of its regions, so the walk ends at an empty region or at one equal
    // to the region before it. The second test stops a map that keeps returning its last region.
    if (region.IsEmpty() || region == previous) break;
    map.UseBundleSubsetForRegions() ? AddRegionSubset(region)
                                    : AddTag(Controller_Defs::Instance()->FindBundleTagForRegion(region));
    previous = region;
  }
  _bundles.Add(MusicBundleOf(map));
}

void Composer_Loading_Bundles::AddRegionSubset(const RegionId& region) {
  const auto defs = Controller_Defs::Instance();
  // Region 0 of the same city is searched as well, but the filter keeps the index of the region
  // asked for. If that is already region 0, the second pass adds the same names and the set
  // ignores them.
  for (const RegionId& source : {region, RegionId(region.CityName(), 0)}) {
    for (const std::string& name : defs->GetBundlesForTag(defs->FindBundleTagForRegion(source))) {
      if (IsNeededForExtraMapEventBundle(name, region.RegionIndex())) _bundles.Add(name);
    }
  }
}

void Composer_Loading_Bundles::AddBundles(const std::vector<std::string>& names) {
  for (const std::string& name : names) _bundles.Add(name);
}

void Composer_Loading_Bundles::AddTag(NetBundleTags tag) {
  AddBundles(Controller_Defs::Instance()->GetBundlesForTag(tag));
}
