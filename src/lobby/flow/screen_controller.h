#pragma once

#include "base/delegate.h"
#include "base/enum.h"
#include "base/reactive_property.h"
#include "base/singleton.h"
#include "base/unbuilt.h"

/// The lobby's map, or a merge board.
NAMED_ENUM(ScreenState, Lobby, MissionGame);

/// Switches between the lobby's two screens.
class ScreenController {
 public:
  static ScreenController* Instance() { return &Global<ScreenController>(); }

  ReadOnlyReactiveProperty<::ScreenState> ScreenState() const { return _screenState; }
  void Transition(::ScreenState /*screen*/, Action<> /*onComplete*/ = {}) { UNBUILT("screen switch"); }

 private:
  ReactiveProperty<::ScreenState> _screenState{::ScreenState::Lobby};
};
