// Objects that show only during a seasonal event, or only outside it; an event's time left; its points.

#include "base/fields.h"
#include "base/task.h"
#include "boot/profile/user_data.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "lobby/features/seasonal/lobby_event_controller.h"
#include "lobby/features/seasonal/lobby_event_local.h"
#include "lobby/features/seasonal/views/lobby_event_timer_view.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/sound/sound_ids.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"

namespace {

/// The fixed windows of the first season of each event, which some objects still follow: start included, end not.
struct Window {
  LobbyEvent Kind;
  int Start, End;
  bool OfTimeViewOnly;
};
constexpr Window Windows[] = {{LobbyEvent::Halloween_0, 20211001, 20211104, false},
                              {LobbyEvent::Christmas_0, 20211205, 20220201, false},
                              {LobbyEvent::Spring_0, 20220303, 20220511, false},
                              {LobbyEvent::Summer_0, 20220623, 20220830, false},
                              {LobbyEvent::Anniversary1st, 20220825, 20220907, true}};

bool InFixedWindow(LobbyEvent kind, bool timeView) {
  const DateTime now = AppUtils::GetGameTime();
  for (const Window& window : Windows) {
    if (window.Kind != kind || (window.OfTimeViewOnly && !timeView)) continue;
    return AppUtils::GetDateParse(window.Start) <= now && now < AppUtils::GetDateParse(window.End);
  }
  return false;
}

}  // namespace

/// Shown while the event takes points (`onOff`), or while it does not; it follows the event as quests and days pass.
/// With a track, shown it plays that music, and hidden it gives the screen its own music back.
class DuringEventPeriodView final : public Component {
 public:
  void Describe(Fields& f) override {
    f("_lobbyEvent", _lobbyEvent);
    f("onOff", _onOff);
    f("_playedBGM", _playedBGM);
  }

 private:
  void OnWake() override { _follow = Follow(); }
  // The map's objects wake before the lobby has made its controllers: until then the event counts as not running.
  Task<> Follow() {
    if (!LobbyEventController::Instance()) {
      SetOnOff(!_onOff);
      co_await Wait::Until([] { return LobbyEventController::Instance() != nullptr; });
    }
    LobbyEventController::Instance()->ObservableCanEarnEventPoint(_lobbyEvent).Subscribe(this, [this](bool canEarn) {
      SetOnOff(_onOff == canEarn);
    });
  }
  void OnDisable() override {
    if (const auto sound = GameSoundController::Instance(); sound && _playedBGM != BGM::None) sound->PlayBGM();
  }
  void SetOnOff(bool on) {
    if (_playedBGM != BGM::None && on) _music = PlayTune();
    GetObject().SetActive(on);
  }
  // The lobby starts its own music a frame after it is made, once the events are there: the tune follows it.
  Task<> PlayTune() {
    co_await Wait::Until([] { return LobbyEventController::Instance() != nullptr; });
    co_await Wait::NextFrame();
    co_await Wait::NextFrame();
    if (const auto sound = GameSoundController::Instance(); sound && GetObject().IsActiveSelf()) {
      sound->PlayBGM(_playedBGM);
    }
  }

  LobbyEvent _lobbyEvent = LobbyEvent::Halloween_0;
  bool _onOff = true;
  BGM _playedBGM = BGM::None;
  Task<> _music, _follow;
};
REGISTER_COMPONENT(DuringEventPeriodView);

/// Shown inside the event's fixed window (`onOff`), or outside it, once a profile is loaded only when the event counts
/// as opened for the player. It decides when it is made and whenever it is shown again. Its track plays whether it
/// shows or hides, over the music switch, as the title screen's does.
class DuringJustEventPeriodView : public Component {
 public:
  void Describe(Fields& f) override {
    f("_lobbyEvent", _lobbyEvent);
    f("onOff", _onOff);
    f("_playedBGM", _playedBGM);
    f("fromTitle", _fromTitle);
  }

  virtual bool CheckPeriod(LobbyEvent kind) const {
    return IsEventPointDate(kind) && (!UserData::Instance() || IsOpenedEvent(kind));
  }

 protected:
  virtual bool IsEventPointDate(LobbyEvent kind) const { return InFixedWindow(kind, false); }
  virtual bool IsOpenedEvent(LobbyEvent kind) const {
    switch (kind) {
      case LobbyEvent::Halloween_0: return UserData::Instance()->LobbyEventLocal->HasSeenHalloweenNotice;
      case LobbyEvent::Christmas_0:
      case LobbyEvent::Spring_0:
      case LobbyEvent::Summer_0: return true;
      default: return false;
    }
  }

 private:
  void OnWake() override { Apply(); }
  void OnEnable() override { Apply(); }
  void Apply() {
    GetObject().SetActive(_onOff == CheckPeriod(_lobbyEvent));
    if (_playedBGM != BGM::None) GameSoundController::JustPlayBGM(_playedBGM);
  }
  void OnDisable() override {
    if (_playedBGM == BGM::None) return;
    if (_fromTitle) return GameSoundController::Stop_BGMExcept(_playedBGM);
    GameSoundController::JustPlayBGM(BGM::xu_datang_huanjing);
  }

  LobbyEvent _lobbyEvent = LobbyEvent::Halloween_0;
  bool _onOff = true;
  bool _fromTitle = false;
  BGM _playedBGM = BGM::None;
};
REGISTER_COMPONENT(DuringJustEventPeriodView);

/// The same within some hours of the day, across midnight when the start comes after the end; both 0 is all day.
/// Of the events only the harvest and the winter count as opened, and the first anniversary has a window too.
class DuringJustEventPeriodTimeView final : public DuringJustEventPeriodView {
 public:
  void Describe(Fields& f) override {
    DuringJustEventPeriodView::Describe(f);
    f("startTime", _startTime);
    f("endTime", _endTime);
  }

  bool CheckPeriod(LobbyEvent kind) const override {
    return DuringJustEventPeriodView::CheckPeriod(kind) && IsOnTime();
  }

 protected:
  bool IsEventPointDate(LobbyEvent kind) const override { return InFixedWindow(kind, true); }
  bool IsOpenedEvent(LobbyEvent kind) const override {
    return kind == LobbyEvent::Christmas_0 ||
           (kind == LobbyEvent::Halloween_0 && DuringJustEventPeriodView::IsOpenedEvent(kind));
  }

 private:
  bool IsOnTime() const {
    if (_startTime == 0 && _endTime == 0) return true;
    const int hour = AppUtils::GetGameTime().Hour();
    return _startTime < _endTime ? _startTime <= hour && hour < _endTime : hour >= _startTime || hour < _endTime;
  }

  int _startTime = 0;
  int _endTime = 0;
};
REGISTER_COMPONENT(DuringJustEventPeriodTimeView);

REGISTER_COMPONENT(LobbyEventTimerView);

/// The points that the current run of its event holds, on its text, kept up to date.
class LobbyEventPointText final : public Component {
 public:
  void Describe(Fields& f) override { f("_lobbyEvent", _lobbyEvent); }

 private:
  void OnWake() override { _text = GetComponent<Text>(); }
  void OnUpdate() override {
    const auto events = LobbyEventController::Instance();
    const std::string shown =
        std::to_string(events ? events->GetEventPoint(LobbyEventController::KeyOf(_lobbyEvent)) : 0);
    if (_text && _text->GetText() != shown) _text->SetText(shown);
  }

  LobbyEvent _lobbyEvent = LobbyEvent::Halloween_0;
  Ref<Text> _text;
};
REGISTER_COMPONENT(LobbyEventPointText);
