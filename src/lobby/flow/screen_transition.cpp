#include "base/exception.h"
#include "base/message_broker.h"
#include "engine/animation/clip_player.h"
#include "engine/scene/scene_object.h"
#include "lobby/board/board_messages.h"
#include "lobby/flow/screen_controller.h"
#include "lobby/scene/scene_game.h"
#include "lobby/sound/game_sound_controller.h"
#include "lobby/ui/widgets/small_behaviours.h"

namespace {

/// The curtain between the map and a board. Its clip must have covered the screen by `SwapSeconds`.
class pingmu_guodu final : public Component, public Ipingmu_guoduBehaviour {
 public:
  void Describe(Fields& f) override {
    f("Curtain", _curtain).Required();
    f("LobbyObjects", _goLobby);
    f("BoardObjects", _goMissionGame);
    f("SelfAdap", _selfAdap);
  }

  void TransitionBehaviour(ScreenState screen, Action<> callback) override {
    if (!IsDefined(screen)) throw ArgumentOutOfRangeException("screen");
    if (const auto sound = GameSoundController::Instance()) sound->PlaySfx(SFX::xu_guodu);
    Cover().Forget();
    SwapLater(screen, std::move(callback)).Forget();
  }

 private:
  static constexpr float SwapSeconds = 1;

  void OnWake() override {
    ScreenController::Instance()->Attach(this);
    Swap(ScreenState::Lobby);
  }

  Task<> Cover() {
    ++_runs;
    // The window may have changed shape since the last change of screens.
    if (_selfAdap) _selfAdap->Adaptive();
    _curtain->SetActive(true);
    co_await _curtain->PlayToEnd().SuppressCancellation();
    _curtain->SetActive(--_runs > 0);
  }

  Task<> SwapLater(ScreenState screen, Action<> callback) {
    co_await Wait::Seconds(SwapSeconds);
    Swap(screen);
    co_await Wait::NextFrame();
    callback();
  }

  void Swap(ScreenState screen) {
    const bool toLobby = screen == ScreenState::Lobby;
    toLobby ? MessageBroker::Publish(ClearMissionGame{}) : MessageBroker::Publish(ClearLobby{});
    MessageBroker::Publish(EnterScreen{screen});
    if (const Ref<SceneGame> map = SceneGame::Instance()) {
      map->SetActive(toLobby);
      if (toLobby) map->Reset();
    }
    for (const auto& object : _goLobby) object->SetActive(toLobby);
    for (const auto& object : _goMissionGame) object->SetActive(!toLobby);
  }

  Ref<ClipPlayer> _curtain;
  Ref<Scale_Adaptation> _selfAdap;
  std::vector<Ref<SceneObject>> _goLobby;
  std::vector<Ref<SceneObject>> _goMissionGame;
  int _runs = 0;
};

REGISTER_COMPONENT(pingmu_guodu);

}  // namespace
