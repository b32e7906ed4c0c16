/*
 * Shows a fraction from 0 to 1 on a gauge, a slider and two texts. A progress call starts a tween
 * that feeds SetProgress, and SetProgress stores what it shows, so the next tween begins there.
 * The total size set by OnDownloadStart turns the fraction into bytes.
 */
#include "lobby/title/loading_progress_slider_view.h"

#include "base/format.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/slider.h"
#include "lobby/delivery/addressable_controller.h"

REGISTER_COMPONENT(LoadingProgressSliderView);

void LoadingProgressSliderView::Describe(Fields& f) {
  f("Gauge", _gauge);
  f("Slider", _slider);
  f("ProgressText", _txtProgress);
  f("SizeText", _txtSize);
  f("ProgressFormat", _progressFormat);
}

void LoadingProgressSliderView::OnDownloadStart(int64_t size) {
  _downloadSize = size;
  _downloadSizeStr = AddressableController::DownloadSizeToString(static_cast<float>(size));
  OnDownloadProgress(0);
}

void LoadingProgressSliderView::OnDownloadProgress(float progress) {
  Dispose();
  _tweener =
      Tween::Value(this, _prevProgress, progress, progress * 10, {this, &LoadingProgressSliderView::SetProgress});
}

void LoadingProgressSliderView::OnDownloadComplete() {
  // A glide still running would pull the bar back from 1.
  Dispose();
  SetProgress(1);
}

void LoadingProgressSliderView::SetProgress(float progress) {
  _prevProgress = progress;
  if (_gauge) _gauge->SetFillAmount(progress);
  if (_slider) _slider->SetValue(progress);
  if (_txtProgress) _txtProgress->SetText(Format("{0:P" + ToText(_progressFormat) + "}", progress));
  // Half of 2000 bytes gives 1000.
  const float done = progress * static_cast<float>(_downloadSize);
  if (_txtSize) _txtSize->SetText(AddressableController::DownloadSizeToString(done) + " / " + _downloadSizeStr);
}
