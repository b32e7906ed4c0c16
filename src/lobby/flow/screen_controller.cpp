/*
 * Carries out the changes between the lobby's map and a merge board, and separately times how long
 * the player stays on each. A request passes through Transition, which settles the dialogue or the
 * HUD, and then TransitionForce, which hands the swap to the attached overlay and finishes in its
 * callback. Attach must therefore come before the first change. The timing service follows the
 * board's identity rather than the screen state, and books a stay only when that identity changes.
 */
#include "lobby/flow/screen_controller.h"

#include <algorithm>

#include "analytics/analytics_controller.h"
#include "analytics/app_event_data_local.h"
#include "base/frame_time.h"
#include "base/math.h"
#include "boot/lobby_bindings.h"
#include "boot/profile/user_data.h"
#include "lobby/board/merge_board_controller.h"
#include "lobby/story/dialogue_controller.h"
#include "lobby/ui/hud/top_hud_controller.h"
#include "views/ui_view_controller.h"

namespace {

/// Reports how long the player stayed on the map, and on each board.
class AppEventScreenController final : public Service, public IInitializable {
 public:
  explicit AppEventScreenController(Container& container) { container.Fill(_user, _boards); }

  void Initialize() override {
    _since = FrameTime::Time();
    // The first value is the board at the time of subscribing, not a change, so it is skipped.
    _boards->BoardIdent().Skip(1).Subscribe(this, &AppEventScreenController::OnBoardChanged);
  }

 private:
  void OnBoardChanged(MergeBoardIdent board) {
    constexpr int MaxPlayTime = 6'000'000;
    // The exchange also starts the next stay. Fractions are dropped: 83.9 seconds count as 83.
    const int seconds = Math::FloorToInt(FrameTime::Time() - std::exchange(_since, FrameTime::Time()));
    const MergeBoardIdent left = std::exchange(_board, board);
    int& total = _user->AppEventData->PlayTimeSec;
    // Added in 64 bits, then capped: 5,999,990 plus 25 gives 6,000,000.
    total = std::min<int64_t>(int64_t{total} + seconds, MaxPlayTime);
    AnalyticsController::LogEvent_SessionTime(left == MergeBoardIdent::None ? "Lobby" : "MissionGame_" + EnumName(left),
                                              seconds);
  }

  std::shared_ptr<UserData> _user;
  Ref<MergeBoardController> _boards;
  MergeBoardIdent _board = MergeBoardIdent::None;
  float _since = 0;
};

const LobbyController<AppEventScreenController> Bound{LobbySlot::AppEventScreenController};

}  // namespace

// The controller outlives each lobby, so state and flag are reset here; a transition cut short
// with the old lobby would otherwise still count as running.
void ScreenController::Attach(Ref<Ipingmu_guoduBehaviour> overlay) {
  _screenTransitionBehaviour = std::move(overlay);
  _screenState = ::ScreenState::Lobby;
  _inTransition = false;
}

Task<> ScreenController::WaitUntilScreen(::ScreenState screen) {
  co_await ScreenState().Where([screen](::ScreenState state) { return state == screen; });
}

void ScreenController::Transition(::ScreenState screen, Action<> onComplete) {
  if (screen == _screenState.Value()) return onComplete();

  if (screen == ::ScreenState::MissionGame) {
    // A board covers the map: a dialogue under way is left, and the quests it named wait for the next one's end.
    if (const auto dialogue = DialogueController::Instance(); dialogue && dialogue->isProgress) {
      dialogue->FinishDialogue();
      dialogue->isProgress = false;
      UIViewController::HideView(ViewDB::FullDialogue);
    }
  } else if (const auto hud = TopHudController::Instance()) {
    hud->SetJewelPos("Lobby");
    hud->ForcePop("FlowerGarden");
    hud->Push("Lobby", TopUIType::All);
  }
  TransitionForce(screen, std::move(onComplete));
}

void ScreenController::TransitionForce(::ScreenState screen, Action<> onComplete) {
  _inTransition = true;
  // The order in the callback matters: onComplete already finds the transition over, while
  // observers of the screen state hear of the change only after onComplete has run.
  _screenTransitionBehaviour->TransitionBehaviour(screen, {this, [this, screen, onComplete] {
                                                             _inTransition = false;
                                                             onComplete();
                                                             _screenState = screen;
                                                           }});
}
