/*
 * Plays a curtain over the screen and swaps the map's objects for the board's behind it.
 * TransitionBehaviour starts two tasks: one plays the curtain, the other waits a fixed time, swaps
 * and calls back. Neither waits for the other, so only their timing keeps the swap hidden. On
 * waking, the component makes itself the current curtain, attaches to the screen controller and
 * puts up the map directly.
 */
#include "lobby/flow/screen_transition.h"

#include "base/exception.h"
#include "base/message_broker.h"
#include "base/singleton.h"
#include "cooking/state/core/configs.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "events/board_events.h"
#include "lobby/scene/scene_game.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/widgets/small_behaviours.h"

REGISTER_COMPONENT(pingmu_guodu);

namespace {

Ref<pingmu_guodu>& Curtain() { return Global<Ref<pingmu_guodu>>(); }

}  // namespace

void pingmu_guodu::Describe(Fields& f) {
  f("Curtain", _curtain).Required();
  f("LobbyObjects", _goLobby);
  f("BoardObjects", _goMissionGame);
  f("SelfAdap", _selfAdap);
}

void pingmu_guodu::DescribeOperations(Operations& op) { op("TestTransition", &pingmu_guodu::TestTransition); }

const Ref<pingmu_guodu>& pingmu_guodu::Instance() { return Curtain(); }

::ScreenState pingmu_guodu::ScreenState() {
  if (const Ref<pingmu_guodu>& curtain = Curtain()) return curtain->_screenState;
  return ScreenController::Instance()->ScreenState().Value();
}

void pingmu_guodu::TransitionBehaviour(::ScreenState screen, Action<> callback) {
  if (!IsDefined(screen)) throw ArgumentOutOfRangeException("screen");
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_guodu);
  Cover().Forget();
  SwapLater(screen, std::move(callback)).Forget();
}

void pingmu_guodu::TestTransition() {
  if (!Configs::Current().EnableDebugGUI) return;
  if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_guodu);
  Cover().Forget();
}

void pingmu_guodu::OnWake() {
  Curtain() = this;
  ScreenController::Instance()->Attach(this);
  Swap(::ScreenState::Lobby);
}

void pingmu_guodu::OnDestroy() {
  // A newer curtain may already have registered itself; the end of an older one must not clear it.
  if (Curtain() == this) Curtain() = nullptr;
}

Task<> pingmu_guodu::Cover() {
  ++_runs;
  // The window may have changed shape since the last change of screens.
  if (_selfAdap) _selfAdap->Adaptive();
  _curtain->SetActive(true);
  // A cancelled play has to reach the next line too, or the count would never return to zero and
  // the curtain would stay up.
  co_await _curtain->PlayToEnd().SuppressCancellation();
  // Runs may overlap. With two, the first to end leaves 1 and the curtain stays active; the second
  // leaves 0 and hides it.
  _curtain->SetActive(--_runs > 0);
}

Task<> pingmu_guodu::SwapLater(::ScreenState screen, Action<> callback) {
  co_await Wait::Seconds(SwapSeconds);
  Swap(screen);
  co_await Wait::NextFrame();
  callback();
}

void pingmu_guodu::Swap(::ScreenState screen) {
  const bool toLobby = screen == ::ScreenState::Lobby;
  // Set before the messages go out, so a receiver that asks for the screen gets the new one.
  _screenState = screen;
  toLobby ? MessageBroker::Publish(ClearMissionGame{}) : MessageBroker::Publish(ClearLobby{});
  MessageBroker::Publish(EnterScreen{screen});
  if (const Ref<SceneGame> map = SceneGame::Instance()) {
    map->SetActive(toLobby);
    if (toLobby) map->Reset();
  }
  for (const auto& object : _goLobby) object->SetActive(toLobby);
  for (const auto& object : _goMissionGame) object->SetActive(!toLobby);
}
