/*
 * Runs the title's canvas, prelude, hints and picture fitting. The canvas holds a global slot and
 * outlives its scene until it is told to go. The prelude and the hints run as tasks: one waits for
 * a flag set by the clip's end or a skip, the other starts a fade at each tick of a timer.
 */
#include "boot/title/title_views.h"

#include "analytics/analytics_controller.h"
#include "base/singleton.h"
#include "engine/animation/clip_player.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/views/ui_view.h"
#include "utils/lobby/term_format.h"

REGISTER_COMPONENT(StartGameCanvas);
REGISTER_COMPONENT(VideoPlayerPopup);
REGISTER_COMPONENT(TextLoad);
REGISTER_COMPONENT(AutoSizeFitter);

Ref<StartGameCanvas> StartGameCanvas::Instance() { return Global<Ref<StartGameCanvas>>(); }

void StartGameCanvas::OnWake() {
  // One that wakes while the slot is held neither takes it over nor is kept across scenes.
  if (Instance()) return;
  Global<Ref<StartGameCanvas>>() = this;
  GetObject().KeepAcrossScenes();
}

void VideoPlayerPopup::Describe(Fields& f) {
  f("Skip", _buttonSkip);
  f("Film", _videoPlayer).Required();
}

void VideoPlayerPopup::OnWake() {
  _videoPlayer->Finished.Add(this, &VideoPlayerPopup::OnFinish);
  if (!_buttonSkip) return;
  _buttonSkip->OnClick.Add(this, [this] {
    // A tap after the clip has stopped is ignored, so that the end is not logged twice.
    if (_videoPlayer->IsPlaying()) OnFinish();
  });
}

Task<> VideoPlayerPopup::Show() {
  AnalyticsController::LogEvent_Tutorial_Finish("PreludeStart");
  View().Show(true);
  GetTransform().SetAsLastSibling();
  // Reset before playing, or a second showing would end at once on the flag left by the first.
  _isCompleted = false;
  _videoPlayer->Play();
  co_await Wait::Until([this] { return _isCompleted; });
  Hide();
  co_await Wait::Seconds(0.5);
}

void VideoPlayerPopup::Hide() { View().Hide(true); }

void VideoPlayerPopup::OnFinish() {
  _videoPlayer->Stop();
  _isCompleted = true;
  AnalyticsController::LogEvent_Tutorial_Finish("PreludeEnd");
}

void TextLoad::Describe(Fields& f) {
  f("Interval", _interval);
  f("Terms", _terms);
  f("Index", _index);
}

void TextLoad::OnStart() {
  _text = GetComponent<Text>();
  ShowTerm();
  Streams::Interval(_interval).Subscribe(this, [this] { SetText().Forget(); });
}

Task<> TextLoad::SetText() {
  // With three terms and a start at 0, the first two ticks show terms 1 and 2, and later ticks end
  // here with the last still up. A change fades for half a second in all, so a shorter interval
  // would make two overlap.
  if (++_index >= std::ssize(_terms)) co_return;
  co_await Tween::Fade(_text, 0, 0.25f);
  ShowTerm();
  co_await Tween::Fade(_text, 1, 0.25f);
}

void TextLoad::ShowTerm() {
  if (_text && _index >= 0 && _index < std::ssize(_terms)) AppUtils::TermFormat(_text, _terms[_index].Key);
}

void AutoSizeFitter::Describe(Fields& f) {
  f("Area", _baseRect).Required();
  f("Fitter", _fitter).Required();
  f("Width", _w);
  f("Height", _h);
}

void AutoSizeFitter::OnStart() {
  const Vector2 area = _baseRect->Size();
  _fitter->Ratio = _w / _h;
  // Picks the side that touches the area first. A 16 by 9 picture (about 1.78) in an area of 2000
  // by 1000 takes the full height and is about 1778 wide; in one of 1000 by 1000 it takes the full
  // width.
  _fitter->Mode = area.x / area.y > _fitter->Ratio ? AspectMode::HeightControlsWidth : AspectMode::WidthControlsHeight;
  _fitter->SetEnabled(true);
}
