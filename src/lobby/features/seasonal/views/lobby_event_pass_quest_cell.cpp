// The spring pass's row in the quest list: its step, its bar to the next step and its time, and a button to the pass.

#include "base/format.h"
#include "base/task.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/slider.h"
#include "engine/ui/ui_streams.h"
#include "lobby/features/passes/lobby_event_pass_step_data.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "utils/lobby/time_util.h"

namespace {

/// The current run of the cell's kind, while its pass takes points.
std::string RunningPass(LobbyEvent kind) {
  const auto events = LobbyEventController::Instance();
  const std::string key = LobbyEventController::KeyOf(kind);
  return events && !key.empty() && events->CanEarnEventPoint(LobbyEventType::EventPass, key) ? key : std::string();
}

}  // namespace

class LobbyEventPassQuestCellItemView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Button", _button).Required();
    f("Event", _lobbyEvent);
    f("Timer", _textTimer).Required();
    f("Level", _textLevel).Required();
    f("Bar", _bar).Required();
  }

 private:
  void Inject(Container&) override {
    // A second press before the pass has opened would open it twice.
    Streams::Clicks(*_button).ThrottleFirst(0.25).Subscribe(this, [this] {
      LobbyClicks::PlaySound();
      UIViewController::Instance()->HideAll();
      Open().Forget();
    });
  }
  void OnEnable() override {
    _untilTick = 0;
    Refresh();
  }
  void OnUpdate() override {
    if ((_untilTick -= 1.f / 60) > 0) return;
    _untilTick = 1;
    Refresh();
  }

  // One frame after the views have closed, and only while the pass still takes points.
  Task<> Open() {
    co_await Wait::Frames(1);
    const std::string key = RunningPass(_lobbyEvent);
    if (!key.empty()) UIViewController::ShowView("EventPass_" + std::string(EnumName(_lobbyEvent)), key);
  }

  void Refresh() {
    const auto events = LobbyEventController::Instance();
    const std::string key = RunningPass(_lobbyEvent);
    const std::string kind(EnumName(_lobbyEvent));
    if (!events || key.empty() || LobbyEventPassStepData::GetAllData(kind).empty()) return;
    _textTimer->SetText(TimeUtil::ToDayTimeString(events->GetRemainTime(key)));
    const int points = events->GetEventPoint(key);
    const auto [into, span] = LobbyEventPassStepData::GetStepCurrentMax(kind, points);
    _textLevel->SetText(Format("{0}", events->GetRewardPassStep(key)));
    _bar->SetValue(span > 0 ? std::min(1.f, static_cast<float>(into) / static_cast<float>(span)) : 1.f);
  }

  Ref<Button> _button;
  LobbyEvent _lobbyEvent = LobbyEvent::Spring_0;
  Ref<Text> _textTimer, _textLevel;
  Ref<Slider> _bar;
  float _untilTick = 0;
};
REGISTER_COMPONENT(LobbyEventPassQuestCellItemView);
