#pragma once

#include "base/geometry.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"

class Copy_Position;
class FriendPad;
class LayoutElement;
class RatingList;
class ScrollView;
struct Scores_Change;
struct Social_FriendsChange;
struct Social_LoggedInChange;

/// A level's friends rating on a result window. A new best is cheered on the player's row, or the row climbs from
/// its old rank to its new one.
class Window_Scores final : public Component {
 public:
  void Describe(Fields& f) override;

  /// Shows the level, posts the player's score and asks for fresh ones.
  void Init(const LevelId& levelId);
  bool CheckDescription() const;
  /// Seconds for the list to scroll from the old rank to the new.
  static float MoveUpTime(int oldRank, int newRank);
  /// The rank that the score before the level had among today's.
  static int OldRank(std::vector<int> scores, int meIndex, int oldScore);

  Ref<RatingList> RaitingList;
  Ref<Copy_Position> CongratsEffect;
  Ref<LayoutElement> OldPosDummy;
  Ref<LayoutElement> NewPosDummy;
  Ref<ScrollView> Scroll;
  Ref<Transform> MaskTransform;

  bool IsAnimPlaying() const { return _animIsPlaying; }

 private:
  void OnWake() override;
  void OnStart() override;
  void OnDisable() override;
  void UpdateStatus();
  void SetupFriends();
  void ChangePads(const Ref<FriendPad>& me);
  void LabelRanks(bool beforeClimb);
  void CenterOn(Transform& row);
  /// Puts the lifted row over `slot`, inside the list's visible part.
  void PlaceRow(Transform& row, Transform& slot) const;
  void OnScoresChange(const Scores_Change& e);
  void OnSocialChange();

  LevelId _levelId;
  int _oldRankPos = -1;
  float _originMinHeight = 0;
  bool _animIsPlaying = false;
  TweenSequence _seq;
  float _scrollFrom = 0;
  Vector3 _climbFrom;
};
