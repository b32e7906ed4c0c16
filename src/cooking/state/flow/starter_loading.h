#pragma once

#include <memory>

#include "base/task.h"
#include "cooking/state/core/starter_common.h"

class BundleWrapper;
class Operation;
class Slider;
class Text;
class VectorClip;
struct Loading_SceneProgressChange;

/// The loading scene: takes `Controller_Loading` through its steps, shows the progress, and reports what goes wrong.
class Starter_Loading final : public Starter<Starter_Loading> {
 public:
  /// Where the last loading scene led. It outlasts the scene, for the lobby to ask.
  static SceneTypes& AfterSceneType();

  void Describe(Fields& f) override;
  SceneTypes GetSceneType() const override { return SceneTypes::Loading; }

  void OnDownloadPermissionGranted();
  void OnDownloadPermissionDeclined();

 private:
  void OnStart() override;
  void PostStart() override;
  void PostStart2() override;
  void OnDestroy() override;

  Task<> LoadCurrentScene(std::shared_ptr<BundleWrapper> sceneBundle);
  Task<> ProcessCommonAssets(SceneTypes scene, std::shared_ptr<Operation> operation);
  void ShowNetworkError(const Failure& error);
  void OnProgressChange(const Loading_SceneProgressChange& e);
  Task<> AnimateClip();

  Ref<Transform> _canvas;
  Ref<Text> _progressText;
  Ref<Slider> _progressImage;
  Ref<VectorClip> _progressClip;
  /// In megabytes.
  float _curDownloadSize = 0;
};
