#pragma once

#include "base/signal.h"
#include "engine/scene/component.h"

class Button;
class LoadingProgressSliderView;
class Text;

/// What both download popups show: an offer with its button, then the progress, and a warning while offline.
class DownloadPanels final : public Component {
 public:
  void Describe(Fields& f) override;

  void ShowOffer();
  bool IsShowingProgress() const;
  /// Downloads all that is missing. On failure it is back at the offer.
  Task<bool> Download();

  /// The player has asked for the download, and the network is there.
  Signal<> Requested;

 private:
  void OnWake() override;
  void OnEnable() override;

  void OnDownloadClicked();
  Task<> WatchNetwork();
  Task<> AnimateDots(std::string caption);
  void ShowNeedInternetConnectAnimation();

  Ref<LoadingProgressSliderView> _slider;
  Ref<Text> _textLoading;
  Ref<SceneObject> _panelDefault;
  Ref<SceneObject> _panelDownloadProgress;
  Ref<SceneObject> _goNeedInternetConnect;
  Ref<Button> _btnDownload;
};
