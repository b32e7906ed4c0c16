/*
 * Keeps the lobby's one shared table of answers, made on first use.
 */
#include "cooking/ui/window_events/lobby_state.h"

LobbyState& LobbyState::Registered() {
  static LobbyState state;
  return state;
}
