#pragma once

#include <string>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "base/color.h"
#include "base/geometry.h"
#include "cooking/state/model/extra_target_type.h"
#include "cooking/ui/clans/clan_windows.h"
#include "engine/render/sprite.h"
#include "engine/tween/tween.h"
#include "framework/time/time_delta.h"

class Button;
class Image;
class Setup_Event_Prize;
class Text;
class Transform;
struct ClansTournament_StateChanged;
struct ClansTournament_TimerChange;
struct Window_Hide;

/// Why the clan tournament cannot be entered.
enum class ClansTournamentNotAvailableType : int { ClanCreatedAfterStart = 0, PlayerClansIsEmpty = 1, Default = 2 };

/// The clan tournament on a town's map bar: the time left with its fill, a pulsing mark while a finished
/// tournament's points wait, and a mark for a tournament not yet looked at. A tap opens the window that fits.
class Button_Clans_Tournaments final : public Component {
 public:
  static constexpr float StartPrizeTime = 0, MiddlePrizeTime = 0.4f, EndPrizeTime = 0.6f;
  static constexpr const char* FinishTimerLoc = "MapUI.ClansTournament.FinishTimerButton";

  void Describe(Fields& f) override;
  static bool IsShown();
  void UpdateView();
  void StartPrizeAnim();
  void StopPrizeAnim();
  void UpdateEventTimer(TimeDelta left);
  void SetTimer(const std::string& text);
  void OpenRelatedWindow();
  bool IsPrizeAnimStarted() const { return _animStarted; }
  /// Where the clan points of a won level land: the marked spot, else the button.
  Transform& MapItemTarget() { return _mapItemTarget ? *_mapItemTarget : GetTransform(); }

 private:
  void OnStart() override;
  void OnDestroy() override;
  void OnStateChange(const ClansTournament_StateChanged& e);
  void OnTimerChange(const ClansTournament_TimerChange& e);

  Ref<Button> _button;
  Ref<SceneObject> _newEventEffect, _hasReward;
  Ref<Text> _timerText;
  Ref<Transform> _mapItemTarget;
  Ref<Image> _progressBar;
  Vector3 _doneScale{1, 1, 1};
  TweenSequence _seq;
  Vector3 _originalScale{1, 1, 1};
  bool _animStarted = false;
};

/// A clan's places in its last tournaments, newest first, as burgers.
class Burgers_Clans_Tournaments final : public Component {
 public:
  static constexpr size_t MaxShown = 5;

  void Describe(Fields& f) override;
  void Setup(const std::string& groupId);
  /// The places to show of a clan's records, in the order they show.
  static std::vector<int> PlacesToShow(const Dto::StandardEventMetadata& metadata);

 private:
  void Fill(const std::string& groupId);

  std::vector<Ref<SceneObject>> _burgerTemplates;
  Ref<Transform> _root;
};

/// One holder for each kind of target; the one of the given kind shows.
struct Item_Tournament_Content {
  ExtraTargetType Type = ExtraTargetType::Unknown;
  Ref<SceneObject> Holder;

  void Describe(Fields& f);
};

/// What the running clan tournament counts, with its description.
class Content_Clans_Tournaments final : public Component {
 public:
  static constexpr const char* DescriptionLoc = "MapUI.ClansTournament.Description_Target.{0}";

  void Describe(Fields& f) override;
  void SetForType(ExtraTargetType type);

 private:
  void OnStart() override;

  std::vector<Item_Tournament_Content> _content;
  Ref<Text> _description;
};

/// The running clan tournament's target alone; hidden while none runs.
class Content_Clans_Tournament final : public Component {
 public:
  void Describe(Fields& f) override;
  void SetForType(ExtraTargetType type);

 private:
  void OnStart() override;

  std::vector<Item_Tournament_Content> _content;
};

/// The place that earns a reward, on a clan's row.
class Place_Clans_Tournaments_Content_By final : public Component {
 public:
  void Describe(Fields& f) override;
  void Setup(int place, bool hasReward);

 private:
  std::vector<Ref<SceneObject>> _places;
};

/// The clan's final place, and the way to its reward.
class Panel_Clans_Tournaments_Rating_Window_Claim_Reward final : public Component {
 public:
  static constexpr const char* YourPlaceLoc = "MapUI.ClansTournament.YourPlaceIs";

  void Describe(Fields& f) override;
  void Setup(int place);

 private:
  Ref<Button> _claimButton;
  Ref<Text> _placeText;
};

/// One clan of a board: number, crest, name, score, and where the template has them, its last places and the
/// place's reward. A tap opens the clan's card.
class Leaderboard_Clans_Tournament_Item final : public Component {
 public:
  void Describe(Fields& f) override;
  /// A negative position shows "-".
  void Setup(const Dto::GroupLeaderboardScore& entry, int position);
  /// The number a row shows: the board's rank where it has one, else the position from 1.
  static std::string NumberText(const Dto::GroupLeaderboardScore& entry, int position);
  const Dto::GroupLeaderboardScore& Entry() const { return _entry; }

 private:
  void OnClick();

  Ref<Text> _nameText, _numberText, _scoreText;
  std::vector<Ref<SceneObject>> _numberBackgrounds;
  Ref<SceneObject> _playerBackground;
  Ref<Item_Clans_Icon> _icon;
  Ref<Burgers_Clans_Tournaments> _burgers;
  Ref<Place_Clans_Tournaments_Content_By> _place;
  Ref<Button> _button;
  Dto::GroupLeaderboardScore _entry;
};

/// One player of the clan tournament's players' board.
class Leaderboard_Clans_Player_Item final : public Item_Clans_Player {
 public:
  void Describe(Fields& f) override;
  using Item_Clans_Player::Setup;
  void Setup(const Dto::PlayerLeaderboardScore& entry);

 private:
  void OnStateArrived(const std::shared_ptr<Data_Player_Shared_State>& state) override;

  Ref<Text> _placeText, _scoreText;
  Ref<SceneObject> _goldenFrame;
};

/// A board of a rating window, with its loading circle.
class Panel_I_Clans_Rating : public Component {
 public:
  void Describe(Fields& f) override;
  virtual void Setup();
  void SetupComplete();

 protected:
  Ref<SceneObject> _loadingCircle;
};

/// The clans of the player's tournament group; the player's clan last when the board lacks it.
class Clan_Clans_Rating_Panel_My final : public Panel_I_Clans_Rating {
 public:
  void Describe(Fields& f) override;
  void Setup() override;
  /// Destroys every row.
  void ClearItems();
  /// The entries to show: the board's, and the player's clan at the group's last place when it is missing.
  static std::vector<Dto::GroupLeaderboardScore> EntriesToShow(const Dto::GroupLeaderboard& board, int groupSize);

 private:
  void OnRequestComplete(const Dto::GroupLeaderboard& board);

  Ref<Transform> _root;
  Ref<Leaderboard_Clans_Tournament_Item> _template;
  std::vector<Ref<Leaderboard_Clans_Tournament_Item>> _clanItems;
  bool _requested = false;
};

/// The players of the clan tournament; the player last when the board lacks the player.
class Individual_Clans_Rating_Panel final : public Panel_I_Clans_Rating {
 public:
  void Describe(Fields& f) override;
  void Setup() override;
  /// Destroys every row.
  void ClearItems();
  /// The entries to show: the board's, and the player after its last entry when it is missing.
  static std::vector<Dto::PlayerLeaderboardScore> EntriesToShow(const Dto::PlayerLeaderboard& board);

 private:
  void OnRequestComplete(const Dto::PlayerLeaderboard& board);

  Ref<Transform> _root;
  Ref<Leaderboard_Clans_Player_Item> _template;
  std::vector<Ref<Leaderboard_Clans_Player_Item>> _playerItems;
  bool _requested = false;
};

/// The running clan tournament announced: what it counts and the time left. Start leads on to its rating.
class Window_Clans_Tournaments_Start final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTimerChange(const ClansTournament_TimerChange& e);
  void OnStartClick();
  void OpenRelatedWindow();

  Ref<Button> _startButton;
  Ref<Text> _timerText;
};

/// Why the player cannot take part; for a player without a clan, closing it opens the clans' start.
class Window_Clans_Tournaments_Not_Available final : public Window_Base {
 public:
  static const char* MessageLoc(ClansTournamentNotAvailableType type);

  void Describe(Fields& f) override;
  void Show(ClansTournamentNotAvailableType type);
  ClansTournamentNotAvailableType Reason() const { return _type; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);

  Ref<Text> _messageText;
  Ref<Button> _okButton;
  ClansTournamentNotAvailableType _type = ClansTournamentNotAvailableType::Default;
};

NAMED_ENUM(RatingType, MyClan, MyRating);

/// The boards of the clan tournament: the clans of the group and the players, the time left, and once it is over
/// the clan's place with the way to its reward.
class Window_Clans_Tournaments_Rating final : public Window_Base {
 public:
  struct Panel_Rating {
    RatingType Type = RatingType::MyClan;
    Ref<Panel_I_Clans_Rating> Panel;
    Ref<Image> ButtonView;
    Ref<Text> TabDescriptionText;

    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void Show();
  void Refresh();
  void OpenTab(RatingType type);
  RatingType CurrentTab() const { return _current; }

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnTimerChange(const ClansTournament_TimerChange& e);
  void Init();

  std::vector<Panel_Rating> _panels;
  RatingType _current = RatingType::MyClan;
  Sprite _selectedTab, _defaultTab;
  Color _selectedTextColor = Color::White(), _otherTextColor{1, 0.85f, 0.2f, 1};
  Ref<Button> _helpButton, _myClanButton, _myRatingButton, _claimRewardButton;
  Ref<Text> _timerText;
  Ref<SceneObject> _calculatingContent, _targetContent, _joinedTooLateContent;
  Ref<Panel_Clans_Tournaments_Rating_Window_Claim_Reward> _claimPanel;
};

/// The reward of the clan's place: a box for each of the first four places opens on the clan's, and closing the
/// window takes the reward.
class Window_Clans_Tournaments_Reward final : public Window_Base {
 public:
  static constexpr float OpenBoxDelay = 2;

  struct RewardBox {
    Ref<SceneObject> ClosedState, OpenState;
    void Describe(Fields& f);
  };

  void Describe(Fields& f) override;
  void Show();
  /// The box of a place, or none.
  static int BoxIndexForPlace(int place, size_t boxCount);

 private:
  void OnEnable() override;
  void OnDisable() override;
  void OnWindowHide(const Window_Hide& e);
  void SetupBoxes(int place);

  Ref<Setup_Event_Prize> _prize;
  Ref<Button> _collectButton;
  Ref<Text> _placeText;
  std::vector<RewardBox> _rewardBoxes;
  TweenSequence _open;
};

/// How the clan tournament goes.
class Window_Clans_Tournaments_Help final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  Ref<Button> _okButton;
};

/// The name the other clans see, once, before the first rating.
class Window_Clans_Tournament_Login final : public Window_Base {
 public:
  void Describe(Fields& f) override;
  void Show();

 private:
  Ref<SceneObject> _premiumFrame;
  Ref<Text> _nameText;
  Ref<Avatar_Player> _avatar;
  Ref<Button> _regenerateButton, _okButton;
};
