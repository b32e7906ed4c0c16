#pragma once

#include <optional>
#include <string>
#include <vector>

#include "cooking/ui/tournament/tournament_league_content.h"
#include "cooking/ui/windows/controller_window.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "ids/avatar_id.h"
#include "ids/level_id.h"
#include "ids/reward_info.h"

class Avatar_Player;
class Content_Contest;
class Content_Tournament_Individual_Goals;
class Content_League_Info;
class Button;
class Canvas;
class CanvasGroup;
class ClipPlayer;
class LayoutElement;
class ScrollView;
class Content_Tournament_Rating_Window;
class Preview_Reward_Items;
class Tooltip;
class Window_Tournament_Rating;
class Content_Tournament_Reward_Window;
class ParticleSystem;
class RewardItem;
class Image;
class Setup_Event_Prize;
class Text;
class Tournament_City_Map_UI;
struct Connection_Change;
struct Tournament_Get_Score_Result;
struct Tournament_InfoUpdated;
struct Tournament_Post_Score_Result;
struct Tournament_StateChanged;
struct Tournament_TimerChanged;
struct Window_Hide;

/// The tournament on a town's map bar: the time left and the player's place while it runs, a prize box once a
/// reward waits, a finished mark, or the reason it cannot be reached. A tap opens whichever window fits.
class Button_Tournament final : public Component {
 public:
  static constexpr const char* DisconnectedLoc = "MapUI.Button_Tournament.Disconnected";
  static constexpr const char* ServerDownLoc = "MapUI.Button_Tournament.ServerDown";
  static constexpr const char* WaitingResponseLoc = "MapUI.Button_Tournament.WaitingResponse";

  void Describe(Fields& f) override;
  /// Whether the map's bar shows it.
  static bool IsShown();
  /// Only a town's map counts for the cup. A tournament still open in the saved state shows while offline, so that
  /// the player can see why it waits.
  static bool IsShownFor(bool townMap, bool online, bool scored, bool somethingToShow, bool unfinished) {
    return townMap && (((online || scored) && somethingToShow) || (unfinished && !online));
  }
  void Setup();
  /// Where the cup's target items land as they fly from a won level: the marked spot, else the button.
  Transform& TargetEndAnim() { return _targetEndAnim ? *_targetEndAnim : GetTransform(); }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnClick();
  void UpdateView(const std::string& name);
  void SetupRewardImage();
  void TryGetDownloadContent();
  void OnContentLoaded(const Ref<SceneObject>& content);
  void OnState(const Tournament_StateChanged&) {
    TryGetDownloadContent();
    Setup();
  }
  void OnInfo(const Tournament_InfoUpdated&) { Setup(); }
  void OnPost(const Tournament_Post_Score_Result&) { Setup(); }
  void OnGet(const Tournament_Get_Score_Result&) { Setup(); }
  void OnConnection(const Connection_Change& e);
  void OnTimer(const Tournament_TimerChanged& e);

  Ref<Button> _button;
  Ref<Text> _timerText, _rankText, _disconnectedText;
  Ref<Image> _rewardImage;
  Ref<SceneObject> _finished, _timer, _disconnected, _noProgressCity, _glowTimer, _glowPanel;
  std::vector<Ref<SceneObject>> _newEventEffects;
  /// The league's boxes of a reward that waits, by place; the last serves the places after it.
  Ref<Tournament_City_Map_UI> _content;
  Ref<Transform> _targetEndAnim;
  int _lastSecond = -1;
  int _rank = 0;
  bool _connected = true;
  bool _isRewardImageActive = false, _isIndividualRewardImageActive = false;
};

/// One row of the group: place, name, avatar, score and the place's reward box. The player's own row also shows the
/// league, and whether the place moves it up or down.
class Item_Tournament_Rank final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(const std::string& tournament, int rank, const std::string& raveId, const std::string& name, int score,
             const AvatarId& avatar, Window_Tournament_Rating* window);
  /// The league's boxes, by place.
  void UpdateRewardSprite(const std::vector<Sprite>& sprites);
  const Ref<Transform>& TooltipPos() const { return _tooltipPos; }
  std::string RankText() const;
  Ref<Transform> TooltipObject() const;

 private:
  void OnClickRewardButton();
  void OnAvatarClick();
  void SetupRewardBox();

  Ref<Text> _rank, _userName, _scores;
  Ref<Image> _backImage, _rankImage, _rewardImage, _moveDir, _leagueLogo;
  Ref<Avatar_Player> _avatar;
  Ref<SceneObject> _premiumFrame, _tooltipObject;
  Ref<Button> _rewardButton, _avatarButton;
  Ref<Transform> _previewPosition, _tooltipPos;
  std::vector<Sprite> _rankSprites, _leagueLogos, _boxSprites;
  Sprite _moveUpIcon, _moveDownIcon, _currentPlayerBack, _otherPlayerBack, _placeholderAvatar;
  Window_Tournament_Rating* _window = nullptr;
  std::string _tournament;
  int _rankValue = 0, _immortality = 0;
  bool _isCurrentUser = false;
  std::optional<RewardInfo> _reward;
};

/// The running tournament announced: what counts, the leagues with the player's, the time left and the rules. Its
/// Play takes the player to the town's tournament level.
class Window_Tournament_Start final : public Window_Base {
 public:
  static constexpr const char* Description_TargetLoc = "MapUI.Window_Tournament_Start.Description_Target";

  void Describe(Fields& f) override;
  void Show();
  /// The first start window ever also explains the leagues.
  void ShowWithLeagueHelp();
  static void OpenLeagueHelpWindow();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnConfirm();
  void OnHelp();
  void OnTimer(const Tournament_TimerChanged& e);
  void OnWindowHide(const Window_Hide& e);

  Ref<Button> _confirmButton, _helpButton;
  Ref<Text> _descriptionTarget, _timer;
  std::vector<Ref<Image>> _leagues;
  /// By league; the others show as locked.
  std::vector<Sprite> _leagueSprites;
  Sprite _inactiveLeague;
  Ref<Content_League_Info> _leagueInfo;
  /// The picture of what this cup counts.
  Ref<Content_Contest> _contest;
  std::string _tournament;
  int _lastMinute = -1;
  bool _confirm = false;
};

/// The player's group in rank order, with the player's own row pinned below while it is scrolled away, the time
/// left, the personal goals, and a reward to collect once the tournament has ended.
class Window_Tournament_Rating final : public Window_Base {
 public:
  static constexpr const char* ActiveDescriptionLoc = "MapUI.Window_Tournament_Rating.Description_Target.";
  static constexpr const char* GetRewardDescriptionLoc = "MapUI.Window_Tournament_Rating.GetRewardDescription.Rank_";

  static constexpr const char* TooltipTextPromotionLoc = "MapUI.Window_Tournament_Rating.Tooltips.Promotion";
  static constexpr const char* TooltipTextDemotionLoc = "MapUI.Window_Tournament_Rating.Tooltips.Demotion";
  static constexpr const char* TooltipTextMaxLeagueLoc = "MapUI.Window_Tournament_Rating.Tooltips.MaxLeague";

  void Describe(Fields& f) override;
  void Show(const std::string& tournament);
  /// The player's row asks for it: hiding the window starts the reward.
  void ClaimReward() { Controller().Hide(); }
  /// The reward preview of a row, made on first use.
  Preview_Reward_Items& RewardHint();
  /// A place's reward in the preview, over the row's box.
  void ShowRewardHint(const RewardInfo& reward, int immortality, const Ref<Transform>& place);
  /// Opens or closes the tip on what the player's place does to the league.
  void TooltipOpen(const Ref<Transform>& target);

 private:
  /// The width of the screens the reward bubble is drawn for.
  static constexpr float LobbyWidth = 1080;

  void OnWake() override;
  void LoadContent(int league);
  void OnContentLoaded(const Ref<SceneObject>& content);
  Task<> OverrideHintSorting(Ref<Canvas> canvas);
  void SetPrizeImage(int rank);
  void UpdateTooltip();
  void PlaceTooltip(const Transform& target);
  /// The player's row climbs from its old place to its new one, once.
  void StartClimb(int previous, int current);
  void StopClimb();
  void EndClimb();
  void PutRowBack();
  /// The scroll switched off and on, so that its layout is built again.
  void ResetGo();
  Vector2 GetScrollCenteredPosition(const Ref<Transform>& target) const;
  void OnEnable() override;
  void OnDisable() override;
  void OnUpdate() override;
  void UpdateView();
  void OnInfo(const Tournament_InfoUpdated&) { UpdateView(); }
  void OnTimer(const Tournament_TimerChanged& e);
  void OnWindowHide(const Window_Hide& e);

  Ref<SceneObject> _activeInfo, _descriptionPanel, _getRewardInfo, _finishedInfo, _searchingText;
  Ref<Content_Tournament_Individual_Goals> _goals;
  Ref<Text> _activeDescription, _getRewardDescription, _timer;
  std::vector<Ref<Text>> _rankTexts;
  Ref<SceneObject> _rankTextGetReward;
  Ref<Button> _getRewardButton, _helpButton, _leagueInfoButton;
  Ref<Image> _getRewardRankImage;
  std::vector<Sprite> _getRewardRankImages;
  Ref<Transform> _scrollView;
  /// The table's rows, a fixed pool in display order; a larger group shows its first rows only.
  std::vector<Ref<Item_Tournament_Rank>> _rankItems;
  Ref<Item_Tournament_Rank> _pinnedRow, _ownRow;
  /// What each target looks like; the window itself shows the target through its counts block.
  std::vector<Image_Tournament_Target> _targetSprs;
  Ref<ScrollView> _scroll;
  Ref<CanvasGroup> _scrollGroup;
  Ref<LayoutElement> _newPosDummy, _oldPosDummy;
  TweenSequence _animSequence;
  bool _animating = false;
  Ref<Image> _back, _getRewardPrizeImage;
  Ref<Tooltip> _tooltip;
  Ref<Transform> _tooltipTarget, _maxPosTooltip;
  bool _tapDelay = false;
  Ref<Content_Tournament_Rating_Window> _content;
  Ref<Preview_Reward_Items> _previewPrefab, _rewardHint;
  int _curRank = -1;
  std::string _tournament;
  /// The list's height with no pinned row under it.
  float _scrollViewHeight = 0;
  int _lastSecond = -1;
  bool _blockCloseActions = false;
};

/// The final place of an ended tournament with its reward: the first three on a podium that opens on the first tap,
/// the others with a consolation; closing it claims the reward and tells of a change of league.
class Window_Tournament_Reward final : public Window_Base {
 public:
  static constexpr const char* DescriptionLoc = "MapUI.Window_Tournament_Reward.Description";

  void Describe(Fields& f) override;
  /// With the league's content, or none when it did not load: then nothing animates.
  void Show(const Ref<SceneObject>& content);
  void Anim123(int place);
  void AnimConsolation();
  void OnCollectButton() { Controller().Hide(); }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  void ApplyContent(const Ref<SceneObject>& content);
  void Setup();
  /// The reward's items wait at `from`, shrunk to nothing, until the animation brings them in.
  void HoldItems(const std::vector<Ref<RewardItem>>& items, const Ref<Transform>& from);
  void BringItemsIn();

  float _durationAnim = 1.45f;
  Ref<Button> _collectButton;
  Ref<Setup_Event_Prize> _prizeSetup;
  Ref<Text> _titleText, _descriptionText;
  Ref<Image> _logo;
  std::vector<Sprite> _leagueLogos;
  Ref<SceneObject> _rewardItem, _consolationRewardItem;
  std::vector<Ref<SceneObject>> _decors, _consolationDecors;
  std::vector<Ref<ClipPlayer>> _pedestalClips, _prizeClips;
  std::vector<std::string> _pedestalIdleAnims, _pedestalOpenAnims, _idleAnims, _openAnims, _titleTexts;
  std::vector<Ref<ParticleSystem>> _prizeParticles;
  std::vector<Ref<Transform>> _animStartPos;
  Ref<ClipPlayer> _consolationClip;
  Ref<ParticleSystem> _consolationParticle;
  Ref<Transform> _consolationAnimStartPos;
  std::string _consolationTitleText, _consolationIdleAnim, _consolationOpenAnim;

  std::vector<Ref<Transform>> _rewardsTrans;
  std::vector<Vector2> _rewardsPos;
  Ref<Transform> _itemsStart;
  bool _validationAnim = false;
  Ref<Content_Tournament_Reward_Window> _content;
  TweenSequence _seq;
  std::string _tournament;
  bool _claimed = false;
};

/// The animated block of the league change, one for moving up and one for moving down: the new league's clip plays
/// after a delay, then its title comes to its place and the clip idles.
struct Info_League_Change_Window {
  static constexpr const char* TitleLoc = "MapUI.Window_Tournament_Start.Leagues.League_{0}";

  void Describe(Fields& f);
  /// Appends its steps for the league of that zero-based index.
  void SetupView(int league, const TweenSequence& sequence) const;

  Ref<SceneObject> Parent;
  Ref<Text> TitleText;
  Ref<SceneObject> TitleObj;
  float Delay = 1;
  Ref<ClipPlayer> ClipController;
  std::vector<float> Durations;
  std::vector<std::string> AnimSequencesAction, AnimSequencesIdle;
  std::vector<Ref<Transform>> Targets;
};

/// The player moved up or down a league.
class Window_Tournament_League_Change final : public Window_Base {
 public:
  static constexpr const char* UpLeagueChefTextDefault = "MapUI.Window_Tournament_League_Change.LeagueUp";
  static constexpr const char* UpLeagueChefTextMax = "MapUI.Window_Tournament_League_Change.LeagueUpMax";

  void Describe(Fields& f) override;
  void Show(int league, int direction, int maxLeague);

 private:
  void OnDisable() override;

  Ref<Button> _confirmButton;
  Info_League_Change_Window _upLeagueInfo, _downLeagueInfo;
  Ref<Text> _upChefText;
  TweenSequence _seq;
};

/// The rules: what counts, how many places pay, how the leagues move.
class Window_Tournament_Help final : public Window_Base {
 public:
  static constexpr const char* LowLeagueDescLoc = "MapUI.Window_Tournament_Help.LevelStep";
  static constexpr const char* HighLeagueDescLoc = "MapUI.Window_Tournament_Help.LevelStepUpperLeague";
  static constexpr const char* Description_TargetLoc = "MapUI.Window_Tournament_Help.Description_Target";
  static constexpr const char* PlacesDescriptionLoc = "MapUI.Window_Tournament_Help.PrizeStep";

  void Describe(Fields& f) override;
  void Show();

 private:
  Ref<Button> _confirmButton;
  Ref<Text> _descriptionTarget, _placesDescription, _levelStepDescription;
};

/// The name and avatar under which the player competes, with a button that draws a new name.
class Window_Tournament_Login final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnRegenerate();
  void OnWindowHide(const Window_Hide& e);

  Ref<Text> _fakeName;
  Ref<Button> _regenButton, _confirmButton;
  Ref<Avatar_Player> _avatar;
  Ref<SceneObject> _premiumFrame;
};

/// In a hard league only the newest town counts: told once per tournament, and when a town gives no progress.
class Window_Tournament_City_Hard_League final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void ShowFirstCityHard();
  void ShowNoProgressCity(const LevelId& level);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void Setup(bool first);
  void OnWindowHide(const Window_Hide& e);

  Ref<Text> _rankText, _titleText, _descriptionText, _confirmText, _cancelText;
  Ref<Button> _confirmButton, _cancelButton;
  /// Each the keys of the title, description, confirm and cancel texts.
  std::vector<std::string> _firstCityHardRowSet, _noProgressCitySet;
  LevelId _levelId;
  bool _isMoveCity = false, _isApplyFirst = false;
};

/// How the leagues work, over the start or rating window; from the rating window with the ladder.
class Window_Tournament_League_Info final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();
  void ShowWithLeague();

 private:
  void OnWake() override;

  Ref<Button> _confirmButton;
  Ref<Content_League_Info> _leagueInfo;
};

/// The player has reached a hard league (4 or 5), where only the newest town scores. Told once for each of them.
class Window_Tournament_Raise_Hard_League final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();
  /// Opens that level once the player has read it.
  void Show(const LevelId& level);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);

  Ref<Button> _confirmButton;
  Ref<Image> _iconLeague;
  Sprite _spriteLeague4, _spriteLeague5;
  LevelId _levelId;
};

/// A notice that the tournament needs the network; it has no behaviour of its own.
class Window_Tournament_Disconnected final : public Window_Base {};

namespace TournamentWindows {
/// The lobby's button asks for the tournament's window once the town's map is open.
void RequestOnMapOpen();
/// Until the map's button has opened it.
bool IsOpenRequested();
}  // namespace TournamentWindows
