#pragma once

#include <string>
#include <typeinfo>

#include "base/exception.h"
#include "framework/context/single.h"
#include "framework/delivery/bundles_holder.h"
#include "ids/scene_types.h"

/// Holds the custom content bundle of the running renovation event, fetched once the start-up scenes are behind.
class Loader_Custom_Content final : public Object, public SingleInstance<Loader_Custom_Content> {
 public:
  /// Nothing is fetched while the start-up scenes run.
  static bool IsNeedToLoadOnScene(SceneTypes scene) {
    return scene != SceneTypes::StartUp && scene != SceneTypes::Start;
  }

  /// Empty while no renovation event runs, or when its event has no bundle of its own.
  std::string ContentName() const;
  bool IsDownloaded() const;
  void TryDowload(SceneTypes afterSceneType);
  void OnDownloadComplete(const BundleHandle& bundle, const std::string& error);

  /// The bundle's template named after `T`, as its `T`; none until the bundle is here.
  template <class T>
  Ref<T> GetContent() const {
    return IsDownloaded() ? _bundle->LoadAsset<T>(TypeName(typeid(T))) : nullptr;
  }

 private:
  BundleHandle _bundle;
};
