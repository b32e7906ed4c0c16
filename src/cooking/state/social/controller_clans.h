#pragma once

#include <string>
#include <vector>

#include "cooking/state/core/controller_unbuilt.h"

/// The player's clan.
class Controller_Clans final : public Controller_Unbuilt<Controller_Clans> {
 public:
  UNBUILT("clans");
  using Controller_Unbuilt::Controller_Unbuilt;

  void TryAddStickers(const std::vector<std::string>&) {}
  bool IsAvailable() const { return false; }
  bool IsPlayerJoinedAnyClan() const { return false; }
  /// Adds a finished tournament's score to the player's clan.
  void PostPlayerTournamentScores(int /*score*/) {}
};
REGISTER_STATE_CONTROLLER(Controller_Clans);
