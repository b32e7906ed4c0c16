#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "framework/context/single.h"
#include "framework/delivery/bundles_holder.h"
#include "ids/scene_types.h"

/// The bundles of the pieces that many cooking scenes share.
NAMED_ENUM(AssetType, Default, Kitchen, KitchenScene, Map, MapScene, Upgrades);

namespace Ext_Asset_Type {
std::string ToBundleName(AssetType type);
std::vector<AssetType> GetTypesForScene(SceneTypes scene);
}  // namespace Ext_Asset_Type

/// Holds the common bundles open from a loading screen until the next scene's placeholders have their templates.
class Manager_Common_Asset final : public Behaviour_Single<Manager_Common_Asset> {
 public:
  static std::vector<std::string> GetBundlesForSceneType(SceneTypes scene);
  static bool IsAssetBundleScene();
  static bool IsAssetBundleSceneCheck(std::string_view sceneName);

  /// Asks for what the scene needs; poll `IsReady`, then look at `IsSuccess`.
  void ProcessBundles(SceneTypes scene);
  bool IsReady() const { return _downloadQueue.empty(); }
  bool IsSuccess() const;
  /// The last download that failed.
  const Failure& Exception() const { return _exception; }
  bool CheckBundleLoaded(std::string_view name) const { return _commonBundles.Contains(name); }

  /// Logs why it gives nothing.
  Ref<SceneObject> LoadPrefab(AssetType type, const std::string& name);
  void UnloadUnusedBundles(const std::vector<AssetType>& used);
  void UnloadAllBundles() { _commonBundles.Clear(); }

 private:
  void OnUpdate() override;

  /// An open common bundle, with what was asked of it; a name it lacks is kept too, so it is looked up once.
  struct AssetNode {
    BundleHandle Bundle;
    OrderedMap<std::string, Ref<SceneObject>> Cache;
  };

  std::vector<AssetType> _curAssetTypes;
  OrderedMap<std::string, AssetNode> _commonBundles;
  OrderedSet<std::string> _downloadQueue;
  Failure _exception;
  /// The active scene for which the release has been tried.
  ObjectHandle _clearedFor;
};
