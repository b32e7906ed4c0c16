// The spring pass's row in the quest list: its step, its bar to the next step and its time, and a button to the pass.

#include "base/task.h"
#include "boot/profile/user_data.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/ui_streams.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/lobby_event_pass_widgets.h"
#include "lobby/features/seasonal/views/lobby_event_timer_view.h"
#include "lobby/ui/lobby_clicks.h"
#include "views/ui_view_controller.h"

namespace {

/// The current run of the cell's kind, while its pass takes points.
std::string RunningPass(LobbyEvent kind) {
  const auto events = LobbyEventController::Instance();
  const std::string key = LobbyEventController::KeyOf(kind);
  return events && !key.empty() && events->CanEarnEventPoint(LobbyEventType::EventPass, key) ? key : std::string();
}

}  // namespace

/// The cell gives the running pass to its own timers and bars, so that they read as they do in the pass itself.
class LobbyEventPassQuestCellItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _button).Required();
    f("Event", _lobbyEvent);
  }

 private:
  void Inject(Container&) override {
    _timers = GetComponentsInChildren<LobbyEventTimerView>(Inactive::Include);
    _sliders = GetComponentsInChildren<LobbyEventPassSliderView>(Inactive::Include);
    // A second press before the pass has opened would open it twice.
    Streams::Clicks(*_button).ThrottleFirst(0.25).Subscribe(this, [this] {
      LobbyClicks::PlaySound();
      UIViewController::Instance()->HideAll();
      Open().Forget();
    });
  }
  void OnEnable() override {
    const std::string key = RunningPass(_lobbyEvent);
    const auto& user = UserData::Instance();
    if (key.empty() || !user) return;
    // The bars follow the run's record, which a run shown before any point has not made yet.
    user->LobbyEventLocal->TryAddLobbyEventData(key);
    for (const auto& slider : _sliders) slider->SetKey(key);
    for (const auto& timer : _timers) timer->SetKey(key);
  }

  // One frame after the views have closed, and only while the pass still takes points.
  Task<> Open() {
    co_await Wait::Frames(1);
    const std::string key = RunningPass(_lobbyEvent);
    if (!key.empty()) UIViewController::ShowView("EventPass_" + std::string(EnumName(_lobbyEvent)), key);
  }

  Ref<Button> _button;
  LobbyEvent _lobbyEvent = LobbyEvent::Spring_0;
  std::vector<Ref<LobbyEventTimerView>> _timers;
  std::vector<Ref<LobbyEventPassSliderView>> _sliders;
};
REGISTER_COMPONENT(LobbyEventPassQuestCellItemView);
