#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"

class Avatar_Player;
class Image;
class LevelId;
class Text;

/// One row of a level's rating: a rank, a name, a best score and the player's picture.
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
  void Hide();
  bool IsHide() const;
  int Score() const { return _info.Score; }

  Ref<Text> RankLabel;
  Ref<Text> NameLabel;
  Ref<Text> ScoreLabel;
  /// Shown on the player's own row.
  Ref<SceneObject> MeMark;
  Ref<::Avatar_Player> Avatar_Player;
  /// Around the picture of one who owns the premium pass.
  Ref<SceneObject> PremiumFrame;
  Ref<Image> ChefImage;

 private:
  void SetupAvatar();

  Info _info;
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
