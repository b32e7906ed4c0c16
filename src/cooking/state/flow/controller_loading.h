#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/promise.h"
#include "base/task.h"
#include "cooking/state/core/controller_state.h"
#include "ids/scene_types.h"

class BatchBundlesLoader;
class BundleWrapper;
class Operation;
struct Loading_BundleProgressChange;

/// Carries a scene change through the loading scene: fetches what the target needs, reports one progress, and loads
/// it. `Starter_Loading` calls the steps.
class Controller_Loading final : public Controller_State<Controller_Loading> {
 public:
  using Controller_State::Controller_State;

  static constexpr SceneTypes DefaultSceneType = SceneTypes::Loading_NewYork;

  void Init() override;

  bool IsActive() const { return _isActive; }
  void SetIsActive(bool isActive) { _isActive = isActive; }
  // These three log an error while nothing loads.
  SceneTypes AfterSceneType() const;
  uint64_t DownloadSize() const;
  bool IsNeedDownloadPermission() const;
  uint64_t DownloadThreshold() const;
  uint64_t DownloadSizeAboveThreshold() const;
  /// How far a download passes the size that needs the player's leave; a size at the threshold needs none.
  static uint64_t SizeAboveThreshold(uint64_t size, uint64_t threshold) {
    return size > threshold ? size - threshold : 0;
  }
  bool HasBundlesPackDownload() const;
  bool IsBundlesPackDownloading() const;

  void StartLoading(SceneTypes afterScene);
  /// Gives the target's own bundle, if it has one.
  Promise<std::shared_ptr<BundleWrapper>> PrepareForNextSceneLoading();
  Task<> LoadNextScene(std::shared_ptr<Operation> context);
  /// Takes the player somewhere safe.
  void HandleDownloadError();
  void ResetLoading();

  /// One bar over the three stages, 0 to 1. A download, when there is one, is the longest wait and gets most of it.
  static float TotalProgress(bool hadPack, float bundlesPack, float sceneBundle, float sceneLoad);

 private:
  bool RequireActive(const char* operation) const;
  void UpdateCustomHandlers();
  Promise<std::shared_ptr<BundleWrapper>> DownloadBundleForNextScene();
  /// Empty unless the target has one and its bundle is open.
  std::string FindLoadedCommonScene() const;
  void OnBundleProgressChanged(const Loading_BundleProgressChange& e);
  void UpdatePartialProgress(float bundlesPack, float sceneBundle, float sceneLoad) const;

  SceneTypes _afterSceneType = SceneTypes::Loading;
  Ref<BatchBundlesLoader> _loader;
  std::string _nextSceneBundle;
  bool _isActive = false;
  bool _followsBundles = false;
  /// Outlasts the download, so that the bar keeps its scale.
  bool _hadPack = false;
};
