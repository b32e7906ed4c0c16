/*
 * Turns a scene type into the shared bundles it needs, downloads those not yet open and hands out
 * templates from them. A name leaves the queue when its download ends, well or badly, so an empty
 * queue means finished and IsSuccess tells whether everything arrived. OnUpdate watches for a
 * change of the active scene and may then release all the bundles.
 */
#include "cooking/delivery/manager_common_asset.h"

#include <algorithm>

#include "base/strings.h"
#include "cooking/delivery/asset_placeholders.h"
#include "cooking/state/core/context_cooking.h"
#include "engine/scene/scenes.h"
#include "framework/delivery/bundles_loader.h"
#include "framework/log/log.h"

std::string Ext_Asset_Type::ToBundleName(AssetType type) {
  // The type's value is the index, so the order must follow AssetType: KitchenScene is 2 and gives
  // "common_kitchen_scene".
  constexpr const char* Names[] = {"common_default", "common_kitchen",   "common_kitchen_scene",
                                   "common_map",     "common_map_scene", "common_upgrades"};
  if (!IsDefined(type)) throw NotSupportedException("Unknown asset type!");
  return Names[static_cast<int>(type)];
}

std::vector<AssetType> Ext_Asset_Type::GetTypesForScene(SceneTypes scene) {
  using enum AssetType;
  // The start of the enumerator's name decides, so renaming a scene type can change its bundles. A
  // name that matches no prefix gets the default bundle alone.
  const std::string name = EnumName(scene);
  if (name.starts_with("Kitchen")) return {Default, Kitchen, KitchenScene};
  if (name.starts_with("Upgrades")) return {Default, Map, Upgrades};
  if (name.starts_with("Map") || name.starts_with("ExtraMap")) return {Default, Map, MapScene};
  return {Default};
}

std::vector<std::string> Manager_Common_Asset::GetBundlesForSceneType(SceneTypes scene) {
  std::vector<std::string> names;
  for (const AssetType type : Ext_Asset_Type::GetTypesForScene(scene))
    names.push_back(Ext_Asset_Type::ToBundleName(type));
  return names;
}

bool Manager_Common_Asset::IsAssetBundleScene() { return IsAssetBundleSceneCheck(Scenes::Active().Name()); }

bool Manager_Common_Asset::IsAssetBundleSceneCheck(std::string_view sceneName) {
  // A part of the name is enough: "StartUp" is ruled out by "Start".
  return std::ranges::none_of(std::array{"Loading", "Start", "EntryPoint"},
                              [&](const char* word) { return Strings::Contains(sceneName, word); });
}

void Manager_Common_Asset::ProcessBundles(SceneTypes scene) {
  _curAssetTypes = Ext_Asset_Type::GetTypesForScene(scene);
  // A manager made during the loading screen must not release what it is about to fetch.
  if (!_clearedFor.IsSet()) _clearedFor = ObjectHandle(&Scenes::Active());
  // Names left from an earlier request no longer hold IsReady up, but their bundles are still kept
  // when they arrive.
  _downloadQueue.Clear();
  for (const std::string& name : GetBundlesForSceneType(scene)) {
    if (CheckBundleLoaded(name)) continue;
    // Queued before the request: were the download to end at once, its removal would come first
    // and the name would stay in the queue.
    _downloadQueue.Add(name);
    Context_Cooking::Instance()
        .BundleLoader()
        .DownloadBundle(name)
        .Then(this, [this, name](const BundleHandle& bundle) { _commonBundles.Set(name, {bundle, {}}); })
        .Catch(this,
               [this, name](const Failure& error) {
                 Log::TraceErrorFormat(LogTag::Bundles, "Manager_Common_Asset.OnBundleFailedToLoad: \"{0}\": {1}", name,
                                       error.Get());
                 // A later success does not clear this, so it says something about a request only
                 // after IsSuccess has returned false.
                 _exception = error;
               })
        .Finally(this, [this, name] { _downloadQueue.Remove(name); });
  }
}

bool Manager_Common_Asset::IsSuccess() const {
  return std::ranges::all_of(_curAssetTypes,
                             [this](AssetType type) { return CheckBundleLoaded(Ext_Asset_Type::ToBundleName(type)); });
}

Ref<SceneObject> Manager_Common_Asset::LoadPrefab(AssetType type, const std::string& name) {
  AssetNode* node = _commonBundles.Find(Ext_Asset_Type::ToBundleName(type));
  Ref<SceneObject> prefab;
  if (node && !name.empty()) {
    if (const Ref<SceneObject>* cached = node->Cache.Find(name))
      prefab = *cached;
    else
      prefab = node->Cache.Set(name, node->Bundle->LoadAsset(name));
  }
  // A remembered miss comes through here too, so it is logged at each request.
  if (!prefab) {
    const char* reason = !node ? "bundle isn't loaded!" : name.empty() ? "name isn't set!" : "can't load!";
    Log::TraceErrorFormat(LogTag::Bundles, "Manager_Common_Asset: LoadPrefab: {0} ({1}, \"{2}\")", reason, type, name);
  }
  return prefab;
}

void Manager_Common_Asset::UnloadUnusedBundles(const std::vector<AssetType>& used) {
  // Entries are keyed by bundle name, so the used types are turned into names to compare. An empty
  // list releases everything.
  _commonBundles.RemoveIf(
      [&](const auto& entry) { return std::ranges::count(used, entry.first, Ext_Asset_Type::ToBundleName) == 0; });
}

void Manager_Common_Asset::OnUpdate() {
  if (_clearedFor.Body() == &Scenes::Active()) return;
  // Marked before the check, so the release is tried once for a scene: if placeholders are still
  // loading at that moment, the bundles stay open.
  _clearedFor = ObjectHandle(&Scenes::Active());
  if (Loader_Base_Asset::IsAllLoaded()) UnloadAllBundles();
}
