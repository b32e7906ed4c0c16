#pragma once

#include <any>
#include <memory>
#include <string>
#include <string_view>

#include "base/ordered_map.h"
#include "base/promise.h"
#include "engine/content/bundle.h"

/// An open bundle, which stays open for as long as somebody holds this. What was loaded from it outlives it.
class BundleWrapper : public std::enable_shared_from_this<BundleWrapper> {
 public:
  BundleWrapper(std::string name, std::shared_ptr<Bundle> bundle)
      : _name(std::move(name)), _bundle(std::move(bundle)) {}

  const std::string& BundleName() const { return _name; }
  const Bundle& Contents() const { return *_bundle; }

  /// Empty, and silent, when the bundle has no such T.
  template <class T = SceneObject>
  Ref<T> LoadAsset(std::string_view name) const {
    return _bundle->Load<T>(name);
  }
  /// Logs a missing asset and gives an empty reference.
  template <class T = SceneObject>
  Task<Ref<T>> LoadAssetAsyncByTask(std::string name) {
    const Ref<T> asset = co_await _bundle->LoadAsync<T>(name);
    if (!asset) ReportMissing(name);
    co_return asset;
  }
  /// Logs a missing asset and rejects with `AssetNotFoundException`.
  template <class T = SceneObject>
  Promise<Ref<T>> LoadAssetAsync(std::string name) {
    return Promises::Of(_bundle->LoadAsync<T>(name)).Then([self = shared_from_this(), name](const Ref<T>& asset) {
      if (!asset) self->ReportMissing(name).Rethrow();
      return asset;
    });
  }
  template <class T = SceneObject>
  Promise<std::vector<Ref<T>>> LoadAllAssetAsync() {
    return Promises::Of(Wait::NextFrame()).Then([self = shared_from_this()] { return self->_bundle->LoadAll<T>(); });
  }

  /// Lives exactly as long as the wrapper. The dependent loader keeps a bundle's dependencies open with it.
  std::any CustomHandle;

 private:
  Failure ReportMissing(std::string_view asset) const;

  std::string _name;
  std::shared_ptr<Bundle> _bundle;
};

using BundleHandle = std::shared_ptr<BundleWrapper>;

/// The open bundles. Each second it closes those whose wrapper nobody holds any more.
class BundlesHolder final : public Object {
 public:
  static Ref<BundlesHolder> Create(bool autoClearBundleHolders);

  /// A name that is held already keeps its first bundle.
  BundleHandle Hold(const std::string& name, std::shared_ptr<Bundle> bundle);
  bool Contains(std::string_view name) const { return _bundleHolders.Contains(name); }
  /// Null unless the bundle is open.
  BundleHandle Find(const std::string& name);

  void UnloadBundle(std::string_view name);
  void UnloadBundles();
  void ProcessBundlesGC();

 private:
  struct BundleHolder {
    std::shared_ptr<Bundle> Contents;
    std::weak_ptr<BundleWrapper> Wrapper;
  };

  Task<> Sweep();

  OrderedMap<std::string, BundleHolder> _bundleHolders;
};
