#pragma once

#include <string>
#include <vector>

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "ids/level_id.h"

class Avatar_Player;
class Image;
class ScrollView;
class Text;
struct ATT_PolicyChange;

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
  void Init(const Info& info, int rank);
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

/// The best scores of a level: the player's, the chef's and the friends', highest first, with a row that asks for
/// the friends' login without one.
class RatingList final : public Component {
 public:
  void Describe(Fields& f) override;

  /// The player's best, the chef's and the friends' (with a friends' login), highest first.
  void SetupFriends(const LevelId& levelId);
  /// A score of 0 leaves its row out.
  void Build(int playerScore, int chefScore, std::vector<FriendPad::Info> friends);
  /// To the top.
  void SetFriendsScrollPosition();
  /// The player's row, or -1.
  int MeIndex() const { return _meIndex; }

  std::vector<Ref<FriendPad>> PlayerPads;
  std::vector<FriendPad::Info> ScoresInfo;

  Ref<ScrollView> PlayerScoreScroll;
  Ref<Transform> PlayerScoreListContent;
  Ref<SceneObject> SocialLoginPrefab;
  Ref<FriendPad> FriendPadPrefab;
  Ref<SceneObject> LimitedLoginPadPrefab;

 private:
  void OnWake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnPolicyChange(const ATT_PolicyChange&);
  void ShowLoginPads();

  LevelId _levelId;
  int _meIndex = -1;
  Vector3 _originalScale{1, 1, 1};
};
