#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/cancellation.h"
#include "base/exception.h"
#include "base/ordered_map.h"
#include "base/promise.h"
#include "base/task.h"
#include "engine/content/bundle.h"
#include "engine/content/resources.h"
#include "engine/scene/component.h"
#include "framework/delivery/bundles_holder.h"

/// Downloads the bundles of the lobby's popups that are not in the game, through the cooking side's loader, keeps
/// them and loads named objects from them. One instance, on the lobby's scene.
class Controller_Bundle final : public Component {
 public:
  void Describe(Fields&) override {}

  static Ref<Controller_Bundle> Instance();

  /// The named object of the bundle, or none; fails when the bundle cannot be had.
  Task<Ref<SceneObject>> GetContent(std::string bundleName, std::string objectName);
  /// The component T of the object named like T.
  template <class T>
  Task<Ref<T>> GetContent(std::string bundleName) {
    const Ref<SceneObject> object = co_await GetContent(std::move(bundleName), ::TypeName(typeid(T)));
    co_return object ? object->GetComponent<T>() : Ref<T>();
  }

  void DownloadBundle(const std::string& bundleName);
  void OnBundleDownloaded(const std::string& requested, const BundleHandle& bundle);
  void Reset();

 private:
  void OnWake() override;
  void OnDestroy() override;
  Promise<BundleHandle> WaitFor(const std::string& bundleName);
  void Fail(const std::string& bundleName, const Failure& error);

  OrderedMap<std::string, BundleHandle> _loadedBundles;
  /// Each request waits for its own bundle, so that one answer never reaches another's request.
  std::map<std::string, Promise<BundleHandle>> _waits;
};

/// Bundles that ship with the game, opened by name with their assets cached. Nothing asks it yet.
namespace AssetBundleManager {

inline constexpr const char* StreamingAssetsDir = "AssetBundles/Custom";

/// None when the bundle or the asset is missing, or the asset is no T; a failure is logged, never thrown.
Object* LoadAny(const std::string& bundleName, const std::string& assetName);
template <class T>
Ref<T> Load(const std::string& bundleName, const std::string& assetName) {
  return Resources::As<T>(LoadAny(bundleName, assetName));
}
template <class T>
Task<Ref<T>> LoadAsync(std::string bundleName, std::string assetName) {
  co_await Wait::NextFrame();
  co_return Load<T>(bundleName, assetName);
}
void Clear();

}  // namespace AssetBundleManager
