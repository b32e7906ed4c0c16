/*
 * Declares a collector that is built for one scene type and asked once for bundle names, which its
 * private methods pool in a shared set.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "base/ordered_map.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "ids/scene_types.h"

class IMapHandler;
class RegionId;

/// Lists the bundles that a scene will need and the device does not have yet.
class Composer_Loading_Bundles {
 public:
  explicit Composer_Loading_Bundles(SceneTypes sceneType) : _sceneType(sceneType) {}

  OrderedSet<std::string> ComposeRequiredBundles();
  static bool IsNeededForExtraMapEventBundle(std::string_view bundleName, int regionIndex);

 private:
  void AddSceneBundles();
  void AddAdditionalContent();
  void AddCustomMapContent(const IMapHandler& map);
  void AddRegionSubset(const RegionId& region);
  void AddBundles(const std::vector<std::string>& names);
  void AddTag(NetBundleTags tag);

  SceneTypes _sceneType;
  // Filled during ComposeRequiredBundles and moved out on return, so its contents mean nothing
  // afterwards.
  OrderedSet<std::string> _bundles;
};
