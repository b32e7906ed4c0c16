#pragma once

#include "base/delegate.h"
#include "base/enum.h"
#include "base/reactive_property.h"
#include "base/singleton.h"
#include "base/task.h"

/// The lobby's map, or a merge board.
NAMED_ENUM(ScreenState, Lobby, MissionGame);

/// What hides the moment at which one screen is swapped for the other.
class Ipingmu_guoduBehaviour {
 public:
  /// `callback` runs once the new screen's objects are active.
  virtual void TransitionBehaviour(ScreenState screen, Action<> callback) = 0;

 protected:
  ~Ipingmu_guoduBehaviour() = default;
};

/// Switches between the lobby's two screens.
class ScreenController final : public Object {
 public:
  static ScreenController* Instance() { return &Global<ScreenController>(); }

  /// Changes at the very end of a transition.
  ReadOnlyReactiveProperty<::ScreenState> ScreenState() const { return _screenState; }
  Task<> WaitUntilScreen(::ScreenState screen);
  /// From the start of a transition until its new screen is in place.
  bool IsInTransition() const { return _inTransition; }

  /// To the present screen, it only calls `onComplete`.
  void Transition(::ScreenState screen, Action<> onComplete = {});
  void TransitionForce(::ScreenState screen, Action<> onComplete = {});

  /// A lobby that has just opened, on its map, brings its overlay.
  void Attach(Ref<Ipingmu_guoduBehaviour> overlay);

 private:
  Ref<Ipingmu_guoduBehaviour> _screenTransitionBehaviour;
  ReactiveProperty<::ScreenState> _screenState{::ScreenState::Lobby};
  bool _inTransition = false;
};
