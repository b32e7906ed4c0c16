#pragma once

#include <optional>

#include <string>
#include <utility>
#include <vector>

#include "base/task.h"
#include "cooking/kitchen/ui/initializer_base_content.h"
#include "cooking/ui/common/state_transform.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/window_class.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"
#include "ids/sub_level_id.h"

class Animator;
class Button;
class Holder_Particles;
class Content_Event_Level;
class Image;
class Selector_Window_Header;
class Skeleton;
class UI_Food_Court;
class View_Decor_Level;
class View_Progress_Level;
class WinPromotion;
class WinVipBadge;
class WinWindow;
struct Window_Appear;
struct Window_Hide;

namespace Tarvik {

/// One reward of the win window: its icon and amount, and the badge that doubles gold.
class ItemData final : public Component {
 public:
  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Setup(Sprite sprite, const std::string& count, bool isGold, Action<> flyGold);
  /// Shows the doubled amount after a moment, through the animation's own events.
  Task<> PlayAdDoubleAnim();
  void SetupDoubleText();
  void OnAnimationEnd();

  Ref<Image> Icon;
  Ref<Text> Count;
  std::string Double;
  Ref<Animator> AdDoubleAnim;
  Ref<SceneObject> AdDouble;
  bool IsGold = false;
  Action<> FlyGoldUE;
};

}  // namespace Tarvik

namespace WinWindowContent {

/// On the root of a win window's content for an event level.
class Content_Base : public Component {
 public:
  void Describe(Fields& f) override;

  Ref<SceneObject> Content;
  std::vector<Ref<Image>> ExtraStars;
};

class Content_Extra_Map final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<::Content_Event_Level> Content_Event_Level;
};

class Content_Food_Court final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<::UI_Food_Court> UI_Food_Court;
  Ref<SceneObject> DishAnim;
};

/// Also the diner's.
class Content_Extra_Content final : public Content_Base {
 public:
  void Describe(Fields& f) override;

  Ref<::View_Progress_Level> View_Progress_Level;
  Ref<::View_Decor_Level> View_Decor_Level;
  /// The event points that the won level pays, as "+12", beside the road's picture of them.
  Ref<Text> Points;
};

class Content_Large_FT final : public Content_Base {
 public:
  void Describe(Fields& f) override;
  /// The row of the checkpoint the truck stands on, over that checkpoint's background.
  /// Draws the road on the row and strip that the window shows.
  void Setup(const Ref<Content_Event_Level>& row, const Ref<Image>& strip) const;

  Ref<Content_Event_Level> EventContent;
  Ref<Image> EventBGImage;
  std::vector<Sprite> StepsBGSprs;
};

/// The content component that a level type reads, or none.
Ref<Content_Base> ContentFor(const SceneObject& content, LevelType type);

/// Dresses the win window for the level's type, and then lets it draw.
class Initializer_Content final : public Initializer_Base_Content {
 public:
  void Describe(Fields& f) override;
  void TryLoadContent(WinWindow& parent, const LevelId& levelId);
  void DrawContent();

  Ref<Transform> ContentRoot;
  Ref<Transform> CloseRoot;
  Ref<Transform> ButtonsRoot;
  Ref<Transform> DinerButtons;
  Ref<Transform> UI_Food_CourtRoot;
  std::vector<Ref<Image>> LoadedExtraStars;
  Ref<SceneObject> LoadedDishAnim;
  Ref<::UI_Food_Court> LoadedUI_Food_Court;
  Ref<Content_Event_Level> LoadedContent_Extra_Map;

 private:
  void OnContentLoaded() override;
  void OnReadyToDraw(bool contentLoaded) override;
  void ResetToDefaultView();
  /// The window shows a copy of the dress's panel, so a piece the dress names is found again in that copy.
  Ref<Transform> Placed(const Ref<Transform>& piece) const;
  template <class T>
  Ref<T> Placed(const Ref<T>& piece) const {
    const Ref<Transform> found = piece ? Placed(Ref<Transform>(&piece->GetTransform())) : nullptr;
    if constexpr (std::is_same_v<T, SceneObject>) {
      return found ? Ref<SceneObject>(&found->GetObject()) : nullptr;
    } else {
      return found ? found->GetObject().template GetComponent<T>() : nullptr;
    }
  }

  LevelId _levelId;
  Ref<WinWindow> _parent;
  Ref<Transform> _dressPanel;
  Ref<Transform> _shownPanel;
  Ref<::UI_Food_Court> _shownCourt;
  State_Transform _animatedTransforms;
};

}  // namespace WinWindowContent

/// A won kitchen: the stars, the gold and the rest fly in, and closing it goes back to the map. Showing it grants the
/// lobby star for a first tier, queues the reward for the collect window and records the win.
class WinWindow final : public Window_Base, public IWindowSceneSetup {
 public:
  static constexpr const char* GreatLocKey = "KitchenUI.WinWindow.GreatButton";
  static constexpr const char* ContinueLocKey = "KitchenUI.WinWindow.ContinueButton";
  /// Wins before the gold may be doubled by a video.
  static constexpr int AdMinWins = 10;
  /// The gold is doubled by a video only on a town's own level, for a player past the first wins, while a video is
  /// loaded.
  /// The level the map offers next after a win that goes on: none after a court's level, whose next level is the
  /// player's to choose among the court's stalls.
  static LevelId ContinueLevel(const LevelId& won, bool continuing, const LevelId& next) {
    return continuing && !won.IsFoodCourtLevel() && next.IsExists() ? next : LevelId::Empty();
  }
  /// How the row of an event's levels shows a win: set up with or without the checkpoint's offset, then the level
  /// that lights up, counted as the row counts. None for the towns' levels and for a renovation's extra shift.
  struct NextLevelStep {
    bool Offset = false;
    LevelId Shown;
  };
  static std::optional<NextLevelStep> NextLevelStepFor(const LevelId& won);
  static bool OffersDoubleCoins(int totalWins, const SubLevelId& subLevel, bool videoLoaded) {
    return totalWins >= AdMinWins && subLevel.IsNormalSubLevel() && videoLoaded;
  }

  void Describe(Fields& f) override;
  void DescribeOperations(Operations& op) override;

  void Show(float delay);
  void OnReadyToDraw(bool contentLoaded);
  void OnGreatButtonClick();
  /// The window's close: home, without the next level.
  void OnCloseButtonClick();
  void OnPlayAdButtonClick();
  Task<> WatchDoubleAd();
  void ActivateAfterAdFinish();
  void TryDoubleRewardFromAd(bool completed);
  void ReloadWindow() override;
  Controller_Window& Window() const { return Controller(); }

  /// The tier's own reward is paid only on its first win, and never on replays, grind or event roads.
  static bool HasSpoonsReward();
  static bool IsCanContinue();
  static Ref<WinWindow> GetActiveInstance();
  static Ref<WinWindow> ForceRestoreWindow();
  static void OnAdFinish(bool completed);

  const RewardInfo& ShownReward() const { return _oldRewardInfo; }
  bool IsLevelRecorded() const { return _won.has_value(); }
  /// The event points that this win pays on an event road.
  int WonExtraLevelPoints() const { return _won ? _won->ExtraLevelPoints : 0; }

  Ref<Button> GreatButton;
  Ref<Text> GreatText;
  Ref<Button> PlayAdButton;
  Ref<Skeleton> CharacterSkeleton;
  Ref<Transform> ViewRoot;
  Ref<Selector_Window_Header> HeaderSelector;
  Ref<SceneObject> MainWindowContent;
  Ref<SceneObject> RecommendationTicket;
  Ref<SceneObject> Star;
  Ref<WinWindowContent::Initializer_Content> Content;
  Ref<Transform> RewardContent;
  Ref<Tarvik::ItemData> RewardTemplate;
  Ref<Text> goldCnt;
  Ref<Text> jewelCnt;
  Ref<Text> starCnt;
  Ref<Image> goldImg;
  Ref<Image> jewelImg;
  Ref<Image> starImg;
  Ref<Image> starRewardImg;
  Ref<SceneObject> CharityPoint;
  /// Another app of ours, while there is one to promote.
  Ref<WinPromotion> VelkasPanel;
  Ref<WinVipBadge> vipTag;
  // The celebration, thinned out on a low-end device; it starts as the window's contents are drawn.
  Ref<Holder_Particles> WinParticles;
  std::vector<Ref<Tarvik::ItemData>> Rewards;

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void OnWindowAppear(const Window_Appear& e);
  void OnWindowHide(const Window_Hide& e);

  /// What the win earns, read before the result is recorded, since recording it changes the answers.
  struct WonFacts {
    bool Spoons = false, ChestTickets = false, BattlePassPoints = false, Recommendation = false;
    int TotalWins = 0;
    /// Read before the level is recorded, which moves the road on and leaves the level paying nothing more.
    int ExtraLevelPoints = 0;
  };
  static WonFacts ReadWonFacts();
  PriceInfo LevelReward(int gold, bool spoons) const;
  void RefreshCounters() const;
  void InitSequence(float delay);
  /// A food-court level: the won dish pops up and drops into the court's counter.
  void FoodCourtDishAnim(float delay);
  /// An event level: the row of levels marks this one done and opens the next.
  void AnimateNextLevel(float delay);
  void SetupReward();
  void AnimateButton(const Ref<Button>& button);
  void SetupVideoAdButton();
  void FlyRewards();
  void SingleFlyGoldUE();
  void FinishLevel();
  void TryAddCollectLevelReward(const PriceInfo& collectReward, Action<> callback, bool isDouble);
  void DoubleReward();

  std::vector<std::pair<std::string, Ref<Image>>> tempRewardImage;
  float _greatBtnDelay = 0.5f;
  float _speedScale = 0.7f;
  bool _inited = false;
  bool _postInited = false;
  bool _hasRecommendation = false;
  bool _canContinue = false;
  bool _continue = false;
  bool _trackAdStats = false;
  /// The star counter shows the star of this win, wherever the fund adds it.
  bool _starGranted = false;
  int _starsBefore = 0;
  LevelId _levelId;
  TweenSequence _dotSeq;
  TweenSequence _fcSeq;
  TweenSequence _seqNextLevel;
  State_Transform _foodCourtState_Transform;
  std::vector<TweenSequence> _buttonSeqs;
  float _showDelay = 1;
  std::vector<std::pair<std::string, int>> _ccRewards;
  /// The card's ingredient of this level, read before the win is recorded: recording it grants the ingredient and
  /// empties the card's pending drop, while the window still has to show it.
  std::optional<std::pair<std::string, int>> _levelDrop;
  RewardInfo _oldRewardInfo;
  std::optional<WonFacts> _won;
  bool _savedTransform = false;
  Vector3 _savedScale;
};
