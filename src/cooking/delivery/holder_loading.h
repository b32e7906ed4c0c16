#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "framework/context/single.h"
#include "framework/delivery/bundles_holder.h"
#include "ids/scene_types.h"

/// Keeps the bundles of the likeliest next loading screens open, so that no loading screen waits for itself.
class Holder_Loading final : public Behaviour_Single<Holder_Loading> {
 public:
  static bool IsMapType(std::string_view sceneName) {
    return sceneName.starts_with("Map_") || sceneName.starts_with("ExtraMap_");
  }
  static bool IsLevelType(std::string_view sceneName) { return sceneName.starts_with("Kitchen_"); }
  static bool IsWorldMapType(SceneTypes scene) { return scene == SceneTypes::WorldMap; }
  /// A name without a loading scene is logged and gives the first city's.
  static SceneTypes GetLoadingSceneForCity(std::string_view cityName);
  /// Empty when no bundle lists the scene.
  static std::string GetBundleForScene(SceneTypes scene);
  static std::vector<std::string> GetLoadingBundlesForScene(SceneTypes scene);

  /// Lets go of all, and holds those that may follow `newScene`.
  void PreloadLoadingScenes(SceneTypes newScene);
  bool IsLoadingSceneReady(SceneTypes loadingScene) const;

 private:
  void OnUpdate() override;
  void TryPreloadLoading(const OrderedSet<SceneTypes>& loadingScenes);

  OrderedMap<SceneTypes, BundleHandle> _loadingBundles;
  bool _isCurMap = false;
  float _mapUpdateTimer = 0;
};
