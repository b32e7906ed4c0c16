/*
 * Switches between an offer and a running download, and leaves the decision to start to its owner.
 * A click raises Requested if the network is reachable; the owner then calls Download, which shows
 * the progress, waits for the controller and returns whether it succeeded. Apart from that, a
 * routine started on enabling sets the offline warning anew every second.
 */
#include "lobby/delivery/download_panels.h"

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "lobby/delivery/addressable_controller.h"
#include "lobby/title/loading_progress_slider_view.h"

REGISTER_COMPONENT(DownloadPanels);

void DownloadPanels::Describe(Fields& f) {
  f("Bar", _slider).Required();
  f("Loading", _textLoading).Required();
  f("Offer", _panelDefault).Required();
  f("Progress", _panelDownloadProgress).Required();
  f("Offline", _goNeedInternetConnect).Required();
  f("Download", _btnDownload).Required();
}

void DownloadPanels::OnWake() { _btnDownload->OnClick.Add(this, &DownloadPanels::OnDownloadClicked); }

void DownloadPanels::OnEnable() {
  _goNeedInternetConnect->SetActive(false);
  StartRoutine(WatchNetwork());
}

void DownloadPanels::ShowOffer() {
  _panelDefault->SetActive(true);
  _panelDownloadProgress->SetActive(false);
}

bool DownloadPanels::IsShowingProgress() const { return _panelDownloadProgress->IsActiveSelf(); }

void DownloadPanels::OnDownloadClicked() {
  AddressableController::IsInternetNotReachable() ? ShowNeedInternetConnectAnimation() : Requested();
}

Task<bool> DownloadPanels::Download() {
  _panelDefault->SetActive(false);
  _panelDownloadProgress->SetActive(true);
  // Read before the dots start, because AnimateDots overwrites the label and this text has to be
  // put back afterwards.
  const std::string caption = _textLoading->GetText();
  const Task<> dots = AnimateDots(caption);
  _slider->OnDownloadProgress(0);

  const bool done = co_await AddressableController::Instance().DownloadResourcesAll(
      {_slider, &LoadingProgressSliderView::OnDownloadStart},
      {_slider, &LoadingProgressSliderView::OnDownloadProgress});

  // The dots loop never ends by itself. It is cancelled before the caption is restored, or its
  // next step would write dots over it.
  dots.Cancel();
  _textLoading->SetText(caption);
  if (done) {
    _slider->OnDownloadComplete();
  } else {
    ShowOffer();
    ShowNeedInternetConnectAnimation();
  }
  co_return done;
}

Task<> DownloadPanels::WatchNetwork() {
  while (true) {
    co_await Wait::Seconds(1);
    // This also takes down the warning that a failed download has raised, at the next step if the
    // network is reachable.
    _goNeedInternetConnect->SetActive(AddressableController::IsInternetNotReachable());
  }
}

Task<> DownloadPanels::AnimateDots(std::string caption) {
  // Counts 1, 2, 3 and then 1 again, as 3 % 3 + 1 is 1. Each step starts from the bare caption, so
  // dots do not pile up.
  for (int dots = 1;; dots = dots % 3 + 1) {
    co_await Wait::Seconds(1);
    _textLoading->SetText(caption + std::string(dots, '.'));
  }
}

void DownloadPanels::ShowNeedInternetConnectAnimation() {
  _goNeedInternetConnect->SetActive(true);
  // Ends at scale 1, so repeated warnings do not leave the object enlarged.
  TweenSequence(this)
      .Append(Tween::Scale(_goNeedInternetConnect, 1.2f, 0.25f))
      .AppendInterval(0.25f)
      .Append(Tween::Scale(_goNeedInternetConnect, 1.f, 0.25f));
}
