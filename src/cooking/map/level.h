#pragma once

#include <string>
#include <vector>

#include "cooking/state/campaign/level_progress_state.h"
#include "cooking/ui/social/mark_direction.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"
#include "utils/cooking/holder_instances.h"

class Button;
class Cafe;
class CanvasGroup;
class Image;
class Text;
class TutorialUITarget;

/// The overlays of a level node: shown only when the node asks for them.
class Content_Level final : public Component {
 public:
  void Describe(Fields& f) override;
  void HideAll();

  Ref<CanvasGroup> Recommendation;
  Ref<SceneObject> GoldDust, Animation, RecomAnimation, ExtraLevelPoints;
};

/// One tappable level of a map. Its id comes from where it stands on the active map.
class Level final : public Holder_Instances<Level> {
 public:
  void Describe(Fields& f) override;

  LevelId GetLevelId() const;
  ::RegionId GetRegionId() const { return GetLevelId().RegionId(); }
  int SubLevel();
  bool IsLocked() const { return _progressState == LevelProgressState::Locked; }
  bool IsDifficultLevel() const { return _isDifficultLevel; }
  bool SubLevelIsDifficult();
  /// Its key is still to be won, and it can be played.
  bool RecomCardShown() const;
  LevelProgressState GetProgressState() const;
  bool IsUnreadyLevel() const;
  static bool IsFirstSubLevelDifficult(const LevelId& level);

  void TryOpenForPlay();
  void TryUseCheat();
  void ForceSetupImage(const Sprite& sprite);
  void TryDisableImage();
  void TryActiveImage();
  void TryShowAnimation();
  /// The badge of the bricks that winning the level pays, once its road is open to it.
  void TrySetupExtraLevelPointsReward();
  void TryStopAnimation();
  void TryShowRecomAnimation(bool ignoreMaxLevel);
  void TryShowJumpAnimation(float delay);
  void SetInteractable(bool interactable);

  Ref<::Button> GetButton() const;
  Ref<CanvasGroup> CachedCanvasGroup();
  Ref<Text> CachedNumber();
  Ref<CanvasGroup> CachedNumberCanvasGroup();
  Ref<Content_Level> Content();
  bool ContentIsNull() const { return !_content; }
  Ref<Image> GetImage() const;

  /// Finds the levels worth playing among the nodes on the map.
  static void FindAccessibleLevels(std::vector<Ref<Level>>& available, std::vector<Ref<Level>>& replayable);
  static void FindAccessibleLevelIds(const std::string& cityName, std::vector<LevelId>& available,
                                     std::vector<LevelId>& replayable);
  static Ref<Level> GetNearestLevel(Vector3 position, const std::vector<Ref<Level>>& levels);

  Sprite LockedSpr, UnlockedSpr;
  int RegionIndex = 0;
  int LevelIndex = 0;
  std::string Branch;
  int IndexInBranch = 0;
  std::vector<Sprite> LevelSprs;
  Ref<::Button> OverrideButton;
  Ref<CanvasGroup> OverrideCanvasGroup;
  /// Where a node's idle animation and its overlays draw, when the road's own order would bury them.
  std::string OverrideAnimationLayer;
  int OverrideAnimationOrder = 0;
  std::string OverrideRecomendationLayer;
  int OverrideRecomendationOrder = 0;
  /// Keyed for the map's lesson on the level just finished, to play it again.
  Ref<TutorialUITarget> LessonTarget;
  Ref<SceneObject> DifficultMarker;
  /// The side of the node that friends' marks take.
  MarkDirection OverlayDirection = MarkDirection::TopLeft;
  int CachedGlobalIndex = -1;

 private:
  void OnStart() override;
  void OnDestroy() override;
  void SetupState();
  void SetupImage();
  void SetupOverlays();
  void SetupLessonTarget();
  void OnClick();

  float _jumpHeight = 60;
  float _jumpDuration = 0.2f;
  int _cheatCount = 0;
  LevelProgressState _progressState = LevelProgressState::Locked;
  bool _hasRecommendation = true;
  bool _hasExtraLevelPoint = false;
  Ref<Cafe> _regionCafe;
  bool _forceImage = false, _disableImage = false;
  TweenSequence _seq;
  bool _stopAnim = false;
  bool _isDifficultLevel = false;
  bool _isSetUp = false;
  /// The map's locks rang the node, which may come before the node sets itself up.
  bool _recomShown = false;
  int _subLevel = -1;
  Ref<Content_Level> _content;
  Ref<Text> _number;
  Ref<CanvasGroup> _canvasGroup, _numberCanvasGroup;
};
