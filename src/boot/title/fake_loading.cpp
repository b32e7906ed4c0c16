/*
 * Runs a cover's progress for about a second, or less if the lobby shows up first. The display
 * loop and the watcher share one clock: the loop advances it, and the watcher pushes it to the
 * end.
 */
#include "boot/title/fake_loading.h"

#include "base/format.h"
#include "boot/scene_name.h"
#include "engine/render/canvas.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/scenes.h"
#include "engine/ui/slider.h"
#include "engine/views/ui_view.h"

REGISTER_COMPONENT(FakeLoading);

void FakeLoading::Describe(Fields& f) {
  f("ProgressText", _txtProgress).Required();
  f("Slider", _imgProgress).Required();
}

void FakeLoading::OnWake() {
  if (const auto canvas = GetComponent<Canvas>()) canvas->SetSortingLayerName("Cook_UI");
}

Task<> FakeLoading::AsyncWaitHide() {
  _time = 0;
  SetActive(true);
  _watcher.Cancel();
  _watcher = WatchForLobby();
  for (int count = 1; _time <= 1; ++count) {
    _time += 0.1f;
    // Starts at 95.5 and reaches 100 at the tenth step, where the cap holds it.
    Show(95 + std::min(count, 10) * 0.5);
    co_await Wait::Seconds(0.1);
  }
  Show(100);
  SetActive(false);
}

Task<> FakeLoading::WatchForLobby() {
  co_await Wait::NextFrame();
  co_await Wait::Until(
      [] { return Scenes::Active().Name() == SceneName::GameScene && UIView::FindVisible("Regional"); });
  // A time of exactly 1 still passes the loop's test, so one more step can follow.
  _time = std::max(_time, 1.0f);
}

void FakeLoading::Show(double percent) {
  _txtProgress->SetText(ToText(percent) + "%");
  _imgProgress->SetValue(static_cast<float>(percent / 100));
}
