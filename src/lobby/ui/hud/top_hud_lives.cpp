#include "base/format.h"
#include "base/frame_time.h"
#include "base/observable.h"
#include "cooking/ui/map/map_ui.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/lives_events.h"
#include "framework/events/event_manager.h"
#include "lobby/ui/cooking_status.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"

namespace {

/// As the map's pill reads it, so that the two never disagree on a wait.
std::string TimerText(TimeDelta time) {
  return time > TimeDelta::Zero() ? TopUI::FormatLivesTimer(time) : AppUtils::TermFormat("Hud_LivesFull");
}

/// The kitchens' lives in the top HUD: their number and the wait for the next, or how long they stay unlimited.
class TopHudLives final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Count", _count).Required();
    f("Limited", _limitObject).Required();
    f("Timer", _timeObject).Required();
    f("NextLife", _downTime).Required();
    f("Unlimited", _infiniteObject).Required();
    f("UnlimitedTime", _maxDownTime).Required();
    f("Add", _addObject).Required();
    f("Frozen", _frozenObject).Required();
  }

 private:
  /// Seconds of the timer that an extension counts up in each real second.
  static constexpr float TimeCounterAnimSpeed = 1200;

  void OnStart() override {
    EventManager::Subscribe<Lives_CountChange>(this, &TopHudLives::UpdateLives);
    EventManager::Subscribe<Immortality_StatusChange>(this, &TopHudLives::UpdateLives);
    EventManager::Subscribe<Lives_TimerChange>(this, &TopHudLives::UpdateLiveTimer);
    EventManager::Subscribe<Immortality_TimerChange>(this, &TopHudLives::UpdateLiveTimer);
    // The cooking state may start after the lobby.
    Streams::EveryValueChanged([] { return CookingStatus::Lives().has_value(); }).Subscribe(this, [this] {
      _lastTimer = Status().ImmortalTimer;
      UpdateLives();
    });
    if (const auto button = GetComponent<Button>()) button->OnClick.Add(this, &TopHudLives::OnClick);
  }

  void OnDestroy() override {
    EventManager::Unsubscribe<Lives_CountChange>(this, &TopHudLives::UpdateLives);
    EventManager::Unsubscribe<Immortality_StatusChange>(this, &TopHudLives::UpdateLives);
    EventManager::Unsubscribe<Lives_TimerChange>(this, &TopHudLives::UpdateLiveTimer);
    EventManager::Unsubscribe<Immortality_TimerChange>(this, &TopHudLives::UpdateLiveTimer);
  }

  void OnUpdate() override { _catchUp = std::max(0.f, _catchUp - TimeCounterAnimSpeed * FrameTime::Delta()); }

  static CookingStatus::LivesStatus Status() { return CookingStatus::Lives().value_or(CookingStatus::LivesStatus()); }

  void OnClick() {
    if (Status().Lives < 1) UIViewController::ShowView(ViewDB::LivesLack);
  }

  void UpdateLives() {
    const auto status = Status();
    const bool isKnown = CookingStatus::Lives().has_value();
    _addObject->SetActive(isKnown && !status.IsImmortal && status.Lives == 0);
    _infiniteObject->SetActive(status.IsImmortal);
    _limitObject->SetActive(!status.IsImmortal && !status.IsFrozen);
    _frozenObject->SetActive(!status.IsImmortal && status.IsFrozen);
    _count->SetActive(!status.IsImmortal);
    _count->SetText(isKnown ? ToText(status.Lives) : "");
    _timeObject->SetActive(false);
    UpdateLiveTimer();
  }

  void UpdateLiveTimer() {
    const auto status = Status();
    if (!status.AreTimersAvailable) return _downTime->SetText("");
    const TimeDelta time = status.IsImmortal ? status.ImmortalTimer : status.LiveTimer;
    const float gained = (time - std::exchange(_lastTimer, time)).Sec();
    if (status.IsImmortal && gained > 60) _catchUp = gained;

    const TimeDelta shown = status.IsImmortal ? time - TimeDelta::FromSec(_catchUp) : time;
    _timeObject->SetActive(!status.IsImmortal && shown > TimeDelta::Zero());
    // Unlimited lives never read "full", not even as they begin to count up from nothing.
    if (status.IsImmortal) return _maxDownTime->SetText(TimerText(std::max(shown, TimeDelta::FromMsLong(1))));
    _downTime->SetText(TimerText(shown));
  }

  Ref<Text> _count;
  Ref<SceneObject> _limitObject;
  Ref<SceneObject> _timeObject;
  Ref<Text> _downTime;
  Ref<SceneObject> _infiniteObject;
  Ref<Text> _maxDownTime;
  Ref<SceneObject> _addObject;
  Ref<SceneObject> _frozenObject;

  /// How many seconds the unlimited timer still lags behind an extension.
  float _catchUp = 0;
  TimeDelta _lastTimer;
};

}  // namespace

REGISTER_COMPONENT(TopHudLives);
