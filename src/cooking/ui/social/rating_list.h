#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class LevelId;
class Text;

/// One row of a level's rating: a rank, a name and a best score.
class FriendPad final : public Component {
 public:
  struct Info {
    std::string RaveId;
    std::string DisplayName;
    int Score = 0;
    bool Me = false;
    bool IsChef = false;
  };

  void Describe(Fields& f) override;
  void Setup(const Info& info, int rank);
  bool IsHide() const;

  Ref<Text> RankLabel;
  Ref<Text> NameLabel;
  Ref<Text> ScoreLabel;
  /// Shown on the player's own row.
  Ref<SceneObject> MeMark;
};

/// The best scores of a level: the player's, the chef's and the friends', highest first.
class RatingList final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The player's best, the chef's and the friends' (with a friends' login), highest first.
  void SetupFriends(const LevelId& levelId);
  /// A score of 0 leaves its row out.
  void Build(int playerScore, int chefScore, std::vector<FriendPad::Info> friends);
  /// To the top.
  void SetFriendsScrollPosition();

  std::vector<Ref<FriendPad>> PlayerPads;
  std::vector<FriendPad::Info> ScoresInfo;
  /// The player's row, or -1.
  int meIndex = -1;

  Ref<Transform> Rows;
  Ref<SceneObject> RowTemplate;
};
