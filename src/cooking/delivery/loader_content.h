#pragma once

#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "cooking/state/flow/net_bundle_tags.h"
#include "framework/context/single.h"
#include "framework/delivery/bundles_holder.h"

class Setup_City_Content;
struct TaskId;

/// Takes single templates from the small content bundles, one request for a bundle at a time.
class Loader_Content final : public Object, public SingleInstance<Loader_Content> {
 public:
  /// Hears nothing when the bundle fails, and of an empty reference when only the template is missing.
  using Callback = Action<const Ref<SceneObject>&>;

  static std::string ConvertToBundleName(NetBundleTags tag) { return EnumName(tag) + "_content"; }

  void StartLoadAsync(NetBundleTags tag, std::string name, Callback callback);
  void StartLoadAsync(std::string bundleName, std::string name, Callback callback);
  /// A request that is still waiting for its turn ends with the scene.
  Task<> LoadAsync(std::string bundleName, std::string name, Callback callback);

 private:
  OrderedSet<std::string> _inProgress;
};

/// One template of one bundle, fetched once.
class AnyContentHolder : public Object {
 public:
  AnyContentHolder(std::string contentBundleName, std::string contentName)
      : _contentBundleName(std::move(contentBundleName)), _contentName(std::move(contentName)) {}

  const std::string& BundleName() const;
  const std::string& ContentName() const;
  bool IsBundleLoaded() const;
  bool IsBundleCurrentDownloading() const;
  Promise<BundleHandle> DownloadContent();
  void SetupHolder(const BundleHandle& loadedBundle);

 protected:
  Ref<SceneObject> _content;

 private:
  std::string _contentBundleName;
  std::string _contentName;
};

namespace Map::UI {

/// `T` is a component of the template's root, or `SceneObject` for the template itself.
template <class T>
class Loader_Content final : public AnyContentHolder {
 public:
  using AnyContentHolder::AnyContentHolder;

  Ref<T> Holder_Content() const { return Resources::As<T>(_content.Get()); }
  bool IsReady() const { return static_cast<bool>(Holder_Content()); }
};

}  // namespace Map::UI

/// Holds the pictures of the daily tasks while a task panel is set up.
class Loader_Task_Content final : public Object {
 public:
  static std::string GetCommonBundleName(std::string_view cityName);
  static std::string GetRegionBundleName(std::string_view cityName, int regionIndex);
  static std::string GetVisitorBundleName(std::string_view visitorName);
  /// Empty for a task that needs none.
  static std::string GetBundleNameFor(const TaskId& task);

  bool ContentReadyFor(const TaskId& task) const;
  /// False when there is nothing to fetch.
  bool TryStartDownloadContentFor(const TaskId& task, Action<> callback = {});
  /// The pictures of a region's foods and dishes, as a food task of it would bring them; false when held already.
  bool TryStartDownloadRegionContent(std::string_view cityName, int regionIndex, Action<> callback = {});
  void OnCompleteSetup() { _bundles.Clear(); }

  Ref<Setup_City_Content> GetCityContent(std::string_view cityName) const;
  /// The template of a dish or a food, of which the task screens take their own component.
  Ref<SceneObject> GetSetup(std::string_view cityName, int regionIndex, std::string_view name) const;

 private:
  OrderedMap<std::string, BundleHandle> _bundles;
};
