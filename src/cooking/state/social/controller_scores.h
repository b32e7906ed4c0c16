#pragma once

#include "cooking/state/core/controller_unbuilt.h"

class LevelId;

/// The best scores of the player and their friends.
class Controller_Scores final : public Controller_Unbuilt<Controller_Scores> {
 public:
  UNBUILT("leaderboards");
  using Controller_Unbuilt::Controller_Unbuilt;

  void PostScore(const LevelId&, bool /*withSave*/) {}
};
REGISTER_STATE_CONTROLLER(Controller_Scores);
