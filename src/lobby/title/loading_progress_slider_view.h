#pragma once

#include <cstdint>
#include <string>

#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class Image;
class Slider;
class Text;

/// The bar of the title screen and the download popups. Each of its four displays is optional.
class LoadingProgressSliderView final : public Component {
 public:
  void Describe(Fields& f) override;

  void OnDownloadStart(int64_t size);
  /// Glides there from the value on screen.
  void OnDownloadProgress(float progress);
  void OnDownloadComplete();
  void SetProgress(float progress);
  void Dispose() { _tweener.Kill(); }

 private:
  void OnDisable() override { Dispose(); }

  Ref<Image> _gauge;
  Ref<Slider> _slider;
  Ref<Text> _txtProgress;
  Ref<Text> _txtSize;
  /// The decimals of the percentage.
  int _progressFormat = 1;
  int64_t _downloadSize = 0;
  std::string _downloadSizeStr = "0 bytes";
  float _prevProgress = 0;
  Tween _tweener;
};
