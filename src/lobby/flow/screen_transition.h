#pragma once

#include <vector>

#include "base/task.h"
#include "engine/scene/component.h"
#include "lobby/flow/screen_controller.h"

class ClipPlayer;
class Scale_Adaptation;

/// The curtain between the map and a board. Its clip must have covered the screen by `SwapSeconds`.
class pingmu_guodu final : public Component, public Ipingmu_guoduBehaviour {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void TransitionBehaviour(::ScreenState screen, Action<> callback) override;
  /// For testers: the curtain alone, with no swap behind it.
  void TestTransition();

  /// The screen as the curtain swapped it. It turns a frame before `ScreenController::ScreenState`, so a reward
  /// that flies while a board opens already finds the board's buttons. Without a curtain, the controller's.
  static ::ScreenState ScreenState();
  /// The lobby's curtain; none outside the lobby.
  static const Ref<pingmu_guodu>& Instance();

 private:
  static constexpr float SwapSeconds = 1;

  void OnWake() override;
  void OnDestroy() override;
  Task<> Cover();
  Task<> SwapLater(::ScreenState screen, Action<> callback);
  void Swap(::ScreenState screen);

  Ref<ClipPlayer> _curtain;
  Ref<Scale_Adaptation> _selfAdap;
  std::vector<Ref<SceneObject>> _goLobby;
  std::vector<Ref<SceneObject>> _goMissionGame;
  ::ScreenState _screenState = ::ScreenState::Lobby;
  int _runs = 0;
};
