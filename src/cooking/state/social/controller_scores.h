#pragma once

#include <vector>

#include "cooking/state/core/controller_unbuilt.h"
#include "cooking/ui/social/rating_list.h"

class LevelId;

/// The best scores of the player and their friends.
class Controller_Scores final : public Controller_Unbuilt<Controller_Scores> {
 public:
  UNBUILT("leaderboards");
  using Controller_Unbuilt::Controller_Unbuilt;

  void PostScore(const LevelId&, bool /*withSave*/) {}
  /// Asks the leaderboard for the friends' latest; `Scores_Change` tells when they come.
  void UpdateScores(const LevelId&) {}
  /// The friends' best scores on the level, the built-in chef's among them; none while nobody is online.
  std::vector<FriendPad::Info> FriendScores(const LevelId&) const { return {}; }
};
REGISTER_STATE_CONTROLLER(Controller_Scores);
