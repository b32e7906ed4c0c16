/*
 * Runs the tabs that lead from the lobby to the merge boards, plus two small buttons for use on a
 * board. The board set on a tab picks its branch in Inject: the garden depends on cooking progress
 * and a quest, the season on its pass, and an event board on the local event controller, while the
 * main tab stays as it was placed. Taps and the forced opening both end in OnClicked, which
 * changes the screen and initialises the board. On event tabs each check by the controller
 * refreshes visibility and countdown, and a single timer subscription then feeds SetRemainTime.
 */
#include "lobby/ui/buttons/button_move_to_mission_game.h"

#include "analytics/events/live_event_reports.h"
#include "base/math.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "engine/injection/container.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/lobby_events.h"
#include "framework/events/event_manager.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/features/local_events/event_data_local.h"
#include "lobby/features/local_events/local_event_controller.h"
#include "lobby/features/passes/season_pass_controller.h"
#include "lobby/features/quests/quest_local.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/ui/cooking_status.h"
#include "lobby/ui/hud/lobby_ui_controller.h"
#include "lobby/ui/lobby_clicks.h"
#include "utils/lobby/term_format.h"
#include "utils/lobby/time_util.h"
#include "views/ui_view_controller.h"

REGISTER_COMPONENT(ButtonMoveToMissionGame);

namespace {

constexpr int GardenQuest = 2250;
constexpr int LastLevelWithoutGarden = 14;

LocalEventController& Events() { return *LocalEventController::Instance(); }  // The lobby always has one.

// Without a pass controller the stream still delivers a false, so the subscriber needs no null
// case of its own.
Observable<bool> IsSeasonRunning() {
  const auto pass = SeasonPassController::Instance();
  return pass ? Observable<bool>(pass->IsEnableSeasonPass()) : Streams::Return(false);
}

void ReportLemonEventEnd() {
  const auto& record = *UserData::Instance()->EventDataLocal;
  AnalyticsController::LogEvent_RESTAURANT_END(record.Level.Value(), record.CurrentLemonActivityId);
}

void RearrangeBar() {
  if (const auto bar = LobbyUIController::Instance()) bar->UpdateMissionGameBtnPos();
}

/// The way back from a board.
class MoveToLobbyHUDButton final : public Component {
  void OnWake() override {
    GetComponent<Button>()->OnClick.Add(this, [] {
      LobbyClicks::Count(MissiongameButtonCategory::Exit);
      LobbyClicks::PlaySound();
      ScreenController::Instance()->Transition(ScreenState::Lobby);
    });
  }
};

/// A board's tab, which stands out while that board is open.
class MoveToMainHUDButton final : public Component {
 public:
  void Describe(Fields& f) override {
    f("Board", _ident);
    f("Icon", _icon).Required();
    f("Current", _current);
    f("Other", _other);
  }

  void Inject(Container&) override {
    MergeBoardController::Instance()->BoardIdent().Subscribe(this, [this](MergeBoardIdent board) {
      // Each change of board applies one complete layout, so a tab needs no memory of which look
      // it had before.
      const Geometry& geometry = board == _ident ? _current : _other;
      GetTransform().SetSizeDelta(geometry.Size);
      GetTransform().SetLocalPosition(geometry.Position);
      _icon->SetSizeDelta(geometry.IconSize);
    });
  }

 private:
  struct Geometry {
    void Describe(Fields& f) {
      f("Position", Position);
      f("Size", Size);
      f("IconSize", IconSize);
    }

    Vector2 Position;
    Vector2 Size;
    Vector2 IconSize;
  };

  MergeBoardIdent _ident = MergeBoardIdent::Main;
  Ref<Transform> _icon;
  Geometry _current;
  Geometry _other;
};

}  // namespace

REGISTER_COMPONENT(MoveToLobbyHUDButton);
REGISTER_COMPONENT(MoveToMainHUDButton);

bool ButtonMoveToMissionGame::IsLocalEvent(MergeBoardIdent board) {
  return board == MergeBoardIdent::LemonTree || board == MergeBoardIdent::CityMan || board == MergeBoardIdent::Fortress;
}

bool ButtonMoveToMissionGame::IsOpened(MergeBoardIdent board) {
  // The controller has one current key and a key maps to one board, so at most one of the event
  // boards counts as open at a time.
  if (IsLocalEvent(board)) return LocalEventController::GetBoardIdent(Events().EventKey()) == board;
  // Season gets false here as well, which keeps its tab hidden until the pass stream in Inject
  // says otherwise.
  if (board != MergeBoardIdent::FlowerGarden) return board == MergeBoardIdent::Main;
  // With "NewYork" as the furthest city, level index 14 keeps the garden closed and 15 opens it;
  // with another city the index no longer matters. Before cooking progress exists the fallbacks
  // are "NewYork" and 0, which reads as closed.
  return CookingStatus::MaxCityName() != "NewYork" || CookingStatus::MaxLevelGlobalIndex() > LastLevelWithoutGarden;
}

void ButtonMoveToMissionGame::OnClicked(MergeBoardIdent board) {
  LobbyClicks::Count(LobbyHUDButtonCategory::Missiongame);
  // The callback captures the board by value, so it initialises the board that was asked for even
  // if a tab's _boardIdent changes meanwhile.
  ScreenController::Instance()->Transition(ScreenState::MissionGame,
                                           [board] { MergeBoardController::Instance()->Init(board); });
}

void ButtonMoveToMissionGame::Describe(Fields& f) {
  f("Board", _boardIdent);
  f("RemainTime", _textRemainTime);
  f("Timer", _goRemainTime);
  f("Locked", _lockObj);
  f("Unlocked", _unLockObj);
}

void ButtonMoveToMissionGame::Inject(Container& container) {
  container.Fill(_user);
  // Comes before the early return so that a timer placed on the main tab is hidden too.
  ShowCountdown(IsLocalEvent(_boardIdent));
  if (_boardIdent == MergeBoardIdent::Main) return;
  SetActive(IsOpened(_boardIdent));
  RearrangeBar();

  if (_boardIdent == MergeBoardIdent::FlowerGarden) {
    SetFlowerIcon().Forget();
    // Adding to the set signals only new completions; a quest finished earlier is covered by the
    // direct call above. First ends the subscription after the one match.
    _user->Quest->Completed.ObserveAdd()
        .First([](const CollectionEvent<int>& quest) { return quest.Value == GardenQuest; })
        .Subscribe(this, [this] { SetFlowerIcon().Forget(); });
  } else if (_boardIdent == MergeBoardIdent::Season) {
    IsSeasonRunning().Subscribe(this, &Component::SetActive);
  } else if (IsLocalEvent(_boardIdent)) {
    // Fills in the text at once, so the tab does not show its template's text until the first
    // tick.
    if (Events().IsProgress()) SetRemainTime(Events().GetLeftTime());
    Events().observableCheckEvent().Subscribe(this, &ButtonMoveToMissionGame::OnEventChecked);
  }
}

void ButtonMoveToMissionGame::OnStart() {
  GetComponent<Button>()->OnClick.Add(this, &ButtonMoveToMissionGame::OnButtonClicked);
  // Tied to start and destruction rather than to enabling, so a hidden tab may still hear the
  // event; OnForceOpen therefore checks that the tab is active.
  EventManager::Subscribe<ForceOpenMissionGame>(this, &ButtonMoveToMissionGame::OnForceOpen);
}

void ButtonMoveToMissionGame::OnDestroy() {
  EventManager::Unsubscribe<ForceOpenMissionGame>(this, &ButtonMoveToMissionGame::OnForceOpen);
}

// Only the garden's buttons: the lesson that asks for it is the garden's, and a tap on every board button at once
// would start two screen changes.
void ButtonMoveToMissionGame::OnForceOpen() {
  if (_boardIdent == MergeBoardIdent::FlowerGarden && GetObject().IsActiveInHierarchy()) OnButtonClicked();
}

void ButtonMoveToMissionGame::OnButtonClicked() {
  LobbyClicks::PlaySound();
  if (IsLocalEvent(_boardIdent)) {
    if (Events().EventKey().empty()) return;
    // An event that has ended but still has its key explains itself in a popup instead of opening
    // the board.
    if (!Events().IsProgress()) return Events().ShowEventEndPopup(_boardIdent);
    // The key is read anew at the tap and may name a different board than the tab was set up with.
    // The tab keeps that board from then on.
    _boardIdent = LocalEventController::GetBoardIdent(Events().EventKey());
  } else if (_boardIdent == MergeBoardIdent::FlowerGarden && !IsGardenUnlocked()) {
    UIViewController::ShowView(ViewDB::TutorialFlowerGarden);
    return;
  }
  OnClicked(_boardIdent);
}

void ButtonMoveToMissionGame::OnEventChecked() {
  // Comes before the progress test, because an event that has just ended must also update the tab
  // and hide its countdown.
  FollowEvent();
  if (!Events().IsProgress()) return;
  Events().CheckEvent();
  // Checks arrive repeatedly, and without this guard each one would replace the running countdown
  // with a new subscription.
  if (!_countdown.IsEmpty()) return;
  _countdown = Streams::AnyOf(TimeUtil::IntervalRemainTime(), Events().observableCheckEvent()).Subscribe(this, [this] {
    // Once the event ends IsProgress is false, but the countdown is still marked as shown. That
    // lets a tick past the end reach SetRemainTime, whose FollowEvent clears the mark, and further
    // ticks then do nothing.
    const bool isDue = Events().IsProgress() || _isCountdownShown;
    if (isDue && !Events().EventKey().empty()) SetRemainTime(Events().GetLeftTime());
  });
}

void ButtonMoveToMissionGame::FollowEvent() {
  SetActive(IsOpened(_boardIdent));
  RearrangeBar();
  ShowCountdown(Events().IsProgress());
}

void ButtonMoveToMissionGame::ShowCountdown(bool show) {
  // Kept apart from the widgets, since both are optional and the countdown needs this state even
  // on a tab without them.
  _isCountdownShown = show;
  if (_textRemainTime) _textRemainTime->SetActive(show);
  if (_goRemainTime) _goRemainTime->SetActive(show);
}

void ButtonMoveToMissionGame::SetRemainTime(TimeSpan left) {
  const int seconds = Math::ToInt(left.TotalSeconds());
  if (_textRemainTime) AppUtils::TermSetFont(_textRemainTime, TimeUtil::ToDayTimeString(left));
  // With 5 seconds left only the text changes. At 0 the tab also follows the event, and at -1 with
  // the key "Lemon" the end is reported before that.
  if (seconds < 0 && Events().EventKey() == "Lemon") ReportLemonEventEnd();
  if (seconds <= 0) FollowEvent();
}

bool ButtonMoveToMissionGame::IsGardenUnlocked() const { return _user->Quest->Completed.Contains(GardenQuest); }

// Waits for cooking progress because IsOpened would otherwise judge by the fallback city and level
// and hide a garden that the player has already reached.
Task<> ButtonMoveToMissionGame::SetFlowerIcon() {
  while (!CookingStatus::HasProgress()) co_await Wait::NextFrame();
  const bool isOpen = IsOpened(MergeBoardIdent::FlowerGarden);
  SetActive(isOpen);
  if (_lockObj) _lockObj->SetActive(!IsGardenUnlocked());
  if (_unLockObj) _unLockObj->SetActive(IsGardenUnlocked());
  // The garden is where energy starts to matter.
  if (isOpen && IsGardenUnlocked() && !std::exchange(_user->Settings->FirstUnLockEnergy, true)) {
    // The exchange runs only once the garden is both open and unlocked, and it sets the flag as it
    // reads it. The option is thus switched on a single time, and a player who turns it off later
    // keeps that choice.
    _user->Settings->OptionNotification_Energy = true;
  }
}
