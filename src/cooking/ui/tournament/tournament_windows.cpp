#include "cooking/ui/tournament/tournament_windows.h"

#include <algorithm>

#include "base/format.h"
#include "base/singleton.h"
#include "base/strings.h"
#include "cooking/map/content_contest.h"
#include "cooking/map/handlers/map_handler.h"
#include "cooking/map/helper_level.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/flow/controller_map.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/common/view_parts.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/tournament/content_league_info.h"
#include "cooking/ui/tournament/content_tournament_individual_goals.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/app_events.h"
#include "events/map_events.h"
#include "events/tournament_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"

REGISTER_COMPONENT(Button_Tournament);
REGISTER_COMPONENT(Item_Tournament_Rank);
REGISTER_COMPONENT(Window_Tournament_Start);
REGISTER_COMPONENT(Window_Tournament_Rating);
REGISTER_COMPONENT(Window_Tournament_Reward);
REGISTER_COMPONENT(Window_Tournament_League_Change);
REGISTER_COMPONENT(Window_Tournament_Help);
REGISTER_COMPONENT(Window_Tournament_Login);
REGISTER_COMPONENT(Window_Tournament_City_Hard_League);
REGISTER_COMPONENT(Window_Tournament_League_Info);
REGISTER_COMPONENT(Window_Tournament_Raise_Hard_League);
REGISTER_COMPONENT(Window_Tournament_Disconnected);

namespace {

Controller_Tournament* Cup() { return Controller_Tournament::Instance().Get(); }
bool IsConnected() { return Controller_Download::Instance() && Controller_Download::Instance()->IsConnected(); }
std::string Trans(std::string_view key) { return Controller_Locale::Trans(key); }

using ViewParts::Rebind;
using ViewParts::SetShown;
using ViewParts::SetText;

template <class T>
const T* At(const std::vector<T>& list, int index) {
  return list.empty() ? nullptr : &list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}
// A cup that names no target counts dishes.
ExtraTargetType TargetType(const std::string& tournament) {
  const ExtraTargetType type = Cup() ? Cup()->GetTournamentType(tournament) : ExtraTargetType::Dishes;
  return type == ExtraTargetType::Unknown ? ExtraTargetType::Dishes : type;
}

std::string TargetName(const std::string& tournament) { return Strings::ToLower(ToText(TargetType(tournament))); }

struct PendingOpen {
  bool IsPending = false;
};

const CityMapIconEntry TournamentIcon{UIIconType::Tournament, [] { return Button_Tournament::IsShown(); }};

}  // namespace

void TournamentWindows::RequestOnMapOpen() { Global<PendingOpen>().IsPending = true; }
bool TournamentWindows::IsOpenRequested() { return Global<PendingOpen>().IsPending; }

// The map's button

void Button_Tournament::Describe(Fields& f) {
  f("Button", _button).Required();
  f("TimerText", _timerText);
  f("RankText", _rankText);
  f("RewardImage", _rewardImage);
  f("Finished", _finished);
  f("Timer", _timer);
  f("Disconnected", _disconnected);
  f("DisconnectedText", _disconnectedText);
  f("NoProgressCity", _noProgressCity);
  f("NewEventEffects", _newEventEffects);
  f("GlowTimer", _glowTimer);
  f("GlowPanel", _glowPanel);
  f("PrizeBoxSprites", _prizeBoxSprites);
  f("IndividualPrizeBoxSprite", _individualPrizeBoxSprite);
}

bool Button_Tournament::IsShown() {
  Controller_Tournament* tournament = Cup();
  if (!tournament || MapHandler::LevelType() != LevelType::Normal) return false;
  const std::string current = tournament->GetCurrentTournamentName();
  const std::string ready = tournament->GetReadyToCompleteTournamentName();
  bool something = !current.empty();
  if (!ready.empty()) {
    const auto* player = tournament->GetLastPlayerInfo(ready);
    something = (player && player->Scores > 0) || tournament->HasIndividualRewards(ready);
  }
  const bool online = IsConnected() && TimedEvents::IsTimeAvailable();
  const bool scored = !current.empty() && tournament->GetPlayerLocalScore(current) > 0;
  const bool unfinished = tournament->HasUnfinishedTournamentInState();
  return ((online || scored) && something) || (unfinished && !online);
}

void Button_Tournament::OnStart() {
  Rebind(_button, {this, &Button_Tournament::OnClick});
  EventManager::Subscribe(this, &Button_Tournament::OnState);
  EventManager::Subscribe(this, &Button_Tournament::OnInfo);
  EventManager::Subscribe(this, &Button_Tournament::OnPost);
  EventManager::Subscribe(this, &Button_Tournament::OnGet);
  EventManager::Subscribe(this, &Button_Tournament::OnConnection);
  EventManager::Subscribe(this, &Button_Tournament::OnTimer);
  _connected = IsConnected();
  Setup();
  if (std::exchange(Global<PendingOpen>().IsPending, false) && MapStarter::Instance()) {
    MapStarter::Instance()->OpenRelevantTournamentWindow();
  }
}

void Button_Tournament::OnDestroy() {
  EventManager::Unsubscribe(this, &Button_Tournament::OnState);
  EventManager::Unsubscribe(this, &Button_Tournament::OnInfo);
  EventManager::Unsubscribe(this, &Button_Tournament::OnPost);
  EventManager::Unsubscribe(this, &Button_Tournament::OnGet);
  EventManager::Unsubscribe(this, &Button_Tournament::OnConnection);
  EventManager::Unsubscribe(this, &Button_Tournament::OnTimer);
}

void Button_Tournament::OnConnection(const Connection_Change& e) {
  _connected = e.IsConnected;
  Setup();
}

void Button_Tournament::Setup() {
  Controller_Tournament* tournament = Cup();
  if (!tournament) return;
  const std::string current = tournament->GetCurrentTournamentName();
  const std::string ready = tournament->GetReadyToCompleteTournamentName();
  const bool isNew = !current.empty() && !tournament->IsTournamentAppeared(current) && ready.empty();
  for (const auto& effect : _newEventEffects) SetShown(effect, isNew);
  UpdateView(ready.empty() ? current : ready);
  EventManager::Fire(Map_IconLoad{});
}

void Button_Tournament::UpdateView(const std::string& name) {
  Controller_Tournament& tournament = *Cup();
  const bool serverReady = tournament.IsScoreServerAvailable() && _connected;
  const bool cityCounts = tournament.IsCityCorrect(CityHelper::CurCityName());
  SetShown(_disconnected, !serverReady);
  SetShown(_glowPanel, !serverReady);
  SetShown(_glowTimer, serverReady && cityCounts);
  const auto* player = tournament.GetLastPlayerInfo(name);
  bool rewardBox = false, individualBox = false;
  if (serverReady) {
    const bool active = tournament.IsTournamentActive(name);
    bool finished = !active;
    if (player) {
      _rank = tournament.GetPlayerRank(name);
      const auto reward = tournament.GetRewardAtRank(name, _rank, false);
      const bool hasReward = reward && !reward->IsEmpty();
      const bool goals = tournament.HasIndividualRewards(name);
      if (_rankText) {
        _rankText->SetText(std::to_string(_rank));
        _rankText->GetObject().SetActive(active && player->Scores > 0 && _rank > 0);
      }
      finished = !active && !hasReward && !goals;
      rewardBox = !active && hasReward;
      individualBox = !active && !hasReward && goals;
    } else if (_rankText) {
      _rankText->GetObject().SetActive(false);
    }
    SetShown(_finished, finished);
    SetShown(_timer, cityCounts && active);
    SetShown(_noProgressCity, active && !cityCounts);
  } else {
    SetShown(_timer, false);
    SetShown(_finished, false);
    SetShown(_noProgressCity, false);
    if (_rankText) _rankText->GetObject().SetActive(false);
    const char* reason = player && player->Scores > 0   ? (_connected ? ServerDownLoc : DisconnectedLoc)
                         : tournament.IsServerRequest() ? DisconnectedLoc
                                                        : WaitingResponseLoc;
    SetText(_disconnectedText, Trans(reason));
  }
  if (!_rewardImage) return;
  _rewardImage->GetObject().SetActive(rewardBox || individualBox);
  if (rewardBox) {
    if (const Sprite* box = At(_prizeBoxSprites, _rank - 1)) _rewardImage->SetSprite(*box);
  } else if (individualBox) {
    _rewardImage->SetSprite(_individualPrizeBoxSprite);
  }
}

void Button_Tournament::OnTimer(const Tournament_TimerChanged& e) {
  const int second = static_cast<int>(e.Time.Span.TotalSeconds());
  if (std::exchange(_lastSecond, second) == second || !_timerText) return;
  _timerText->SetText(e.Time.PrettyShortWithDays());
}

void Button_Tournament::OnClick() {
  Sound::Play(AudioEvent::MenuClick);
  Setup();
  if (const auto& starter = MapStarter::Instance()) starter->OpenRelevantTournamentWindow();
}

// A row of the group

void Item_Tournament_Rank::Describe(Fields& f) {
  f("Rank", _rank).Required();
  f("UserName", _userName).Required();
  f("Scores", _scores).Required();
  f("RankImage", _rankImage);
  f("RewardImage", _rewardImage);
  f("Avatar", _avatar);
  f("MoveDir", _moveDir);
  f("Me", _me);
  f("RankSprites", _rankSprites);
  f("MoveUpIcon", _moveUpIcon);
  f("MoveDownIcon", _moveDownIcon);
}

void Item_Tournament_Rank::Setup(const std::string& tournament, int rank, const std::string& raveId,
                                 const std::string& name, int score, const AvatarId& avatar) {
  Controller_Tournament& state = *Cup();
  const bool isMe = raveId == state.GetTournamentRaveId(tournament);
  _rank->SetText(std::to_string(rank));
  const bool medal = rank >= 1 && rank <= static_cast<int>(_rankSprites.size());
  if (_rankImage) {
    _rankImage->GetObject().SetActive(medal);
    if (medal) _rankImage->SetSprite(_rankSprites[rank - 1]);
  }
  _rank->GetObject().SetActive(!medal);
  const auto social = Controller_Social::Instance();
  _userName->SetText(
      Controller_Tournament::TryModifyDisplayName(isMe && social ? social->CurrentUser().DisplayName : name));
  _scores->SetText(std::to_string(score));
  SetShown(_me, isMe);
  if (_rewardImage) _rewardImage->GetObject().SetActive(state.HasRewardAtRank(tournament, rank));
  if (_avatar) {
    if (isMe) {
      _avatar->SetupSelf();
    } else {
      _avatar->Setup(avatar, raveId);
    }
  }
  if (_moveDir) {
    const int direction = isMe ? state.PlayerLeagueMoveDirection(tournament) : 0;
    _moveDir->GetObject().SetActive(direction != 0);
    if (direction != 0) _moveDir->SetSprite(direction > 0 ? _moveUpIcon : _moveDownIcon);
  }
}

// The start window

void Window_Tournament_Start::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("HelpButton", _helpButton);
  f("Description_Target", _descriptionTarget).Required();
  f("Timer", _timer);
  f("Leagues", _leagues);
  f("LeagueSprites", _leagueSprites);
  f("InactiveLeague", _inactiveLeague);
  f("LeagueInfo", _leagueInfo);
  f("Contest", _contest);
}

void Window_Tournament_Start::Show() {
  _confirm = false;
  _lastMinute = -1;
  Controller_Tournament* tournament = Cup();
  _tournament = tournament ? tournament->GetCurrentTournamentName() : std::string();
  if (!_tournament.empty()) {
    Rebind(_confirmButton, {this, &Window_Tournament_Start::OnConfirm});
    Rebind(_helpButton, {this, &Window_Tournament_Start::OnHelp});
    _descriptionTarget->SetText(Trans(Format("{0}.{1}", Description_TargetLoc, TargetName(_tournament))));
    if (_contest) _contest->SetupForLevel(TargetType(_tournament));
    if (_leagueInfo) {
      _leagueInfo->Setup(true);
    } else {
      const int league = tournament->GetCurrentLeague(_tournament);
      for (size_t i = 0; i < _leagues.size(); ++i) {
        const Sprite* own = At(_leagueSprites, static_cast<int>(i));
        if (_leagues[i]) _leagues[i]->SetSprite(static_cast<int>(i) + 1 == league && own ? *own : _inactiveLeague);
      }
    }
    tournament->ApplyTournamentAppear(_tournament);
  }
  Controller().Show();
}

void Window_Tournament_Start::ShowWithLeagueHelp() {
  Show();
  OpenLeagueHelpWindow();
}

void Window_Tournament_Start::OpenLeagueHelpWindow() {
  Manager_Window::Instance().ShowWindow<Window_Tournament_League_Info>(
      [](Window_Tournament_League_Info& info) { info.Show(); });
}

void Window_Tournament_Start::OnConfirm() {
  _confirm = true;
  Controller().Hide();
}

void Window_Tournament_Start::OnHelp() {
  Sound::Play(AudioEvent::MenuClick);
  Manager_Window::Instance().ShowWindow<Window_Tournament_Help>([](Window_Tournament_Help& help) { help.Show(); });
}

void Window_Tournament_Start::OnTimer(const Tournament_TimerChanged& e) {
  const int minute = static_cast<int>(e.Time.Span.TotalMinutes());
  if (std::exchange(_lastMinute, minute) != minute) SetText(_timer, e.Time.PrettyShortWithDays());
}

void Window_Tournament_Start::OnWindowHide(const Window_Hide& e) {
  const auto& starter = MapStarter::Instance();
  const auto& map = Controller_Map::Instance();
  if (!IsOwn(e.Window) || !starter || !map || !map->IsMapActive() || !Cup() || _tournament.empty()) return;
  const std::string city = map->CurCityName();
  const bool raise = Cup()->IsShowRaiseHardLeague(_tournament);
  const bool counts = Cup()->IsCityCorrect(city);
  if (!_confirm) {
    if (raise) starter->OpenWindow_Tournament_Raise_Hard_League(LevelId::Empty());
    if (!counts) starter->OpenTournamentNoProgressCityWindow(LevelId::Empty());
    return;
  }
  const LevelId level = Helper_Level::FindContestLevel(city);
  if (!level.IsExists()) return;
  if (raise) return starter->OpenWindow_Tournament_Raise_Hard_League(level);
  counts ? starter->OpenPlayWindow(level) : starter->OpenTournamentNoProgressCityWindow(level);
}

void Window_Tournament_Start::OnEnable() {
  EventManager::Subscribe(this, &Window_Tournament_Start::OnTimer);
  EventManager::Subscribe(this, &Window_Tournament_Start::OnWindowHide);
}

void Window_Tournament_Start::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Tournament_Start::OnTimer);
  EventManager::Unsubscribe(this, &Window_Tournament_Start::OnWindowHide);
}

// The rating window

void Window_Tournament_Rating::Describe(Fields& f) {
  f("ActiveInfo", _activeInfo).Required();
  f("GetRewardInfo", _getRewardInfo).Required();
  f("FinishedInfo", _finishedInfo).Required();
  f("SearchingText", _searchingText);
  f("ActiveDescription", _activeDescription);
  f("GetRewardDescription", _getRewardDescription);
  f("Timer", _timer);
  f("RankText", _rankText);
  f("RankImage", _rankImage);
  f("RankSprites", _rankSprites);
  f("GetRewardButton", _getRewardButton);
  f("HelpButton", _helpButton);
  f("LeagueInfoButton", _leagueInfoButton);
  f("Rows", _rowsParent).Required();
  f("ScrollView", _scrollView);
  f("RowSample", _rowSample).Required();
  f("PinnedRow", _pinnedRow).Required();
  f("IndividualGoalsContent", _goals);
}

void Window_Tournament_Rating::Show(const std::string& tournament) {
  _tournament = tournament;
  _blockCloseActions = false;
  _lastSecond = -1;
  Rebind(_getRewardButton, {this, [this] { Controller().Hide(); }});
  Rebind(_helpButton, {this, [] {
                         Manager_Window::Instance().ShowWindow<Window_Tournament_Help>(
                             [](Window_Tournament_Help& help) { help.Show(); });
                       }});
  Rebind(_leagueInfoButton, {this, [] {
                               Manager_Window::Instance().ShowWindow<Window_Tournament_League_Info>(
                                   [](Window_Tournament_League_Info& info) { info.ShowWithLeague(); });
                             }});
  UpdateView();
  Controller().Show();
}

void Window_Tournament_Rating::UpdateView() {
  Controller_Tournament* tournament = Cup();
  if (!tournament || _tournament.empty()) return;
  if (tournament->IsWaitingFinalScoreUpdate(_tournament)) {
    _blockCloseActions = true;
    Controller().Hide();
    if (const auto& starter = MapStarter::Instance())
      starter->OpenWindow_Notice(NoticeMessageTypes::tournament_scores_counting);
    return;
  }
  const bool active = tournament->IsTournamentActive(_tournament);
  const auto reward = tournament->GetRewardToClaim(_tournament, false);
  const bool claimable = (reward && !reward->IsEmpty()) || tournament->GetImmortalityToClaim(_tournament) > 0;
  const bool individual = tournament->HasIndividualRewards(_tournament);
  SetShown(_activeInfo, active);
  SetShown(_getRewardInfo, !active && (claimable || individual));
  SetShown(_finishedInfo, !active && !claimable && !individual);
  if (_helpButton) _helpButton->GetObject().SetActive(active);
  SetText(_activeDescription, Trans(ActiveDescriptionLoc + TargetName(_tournament)));

  const auto* players = tournament->GetLastPlayerGroupUsers(_tournament);
  const std::string me = tournament->GetTournamentRaveId(_tournament);
  const size_t count = players ? players->size() : 0;
  while (_rows.size() < count) {
    _rows.push_back(Instantiate(_rowSample, _rowsParent));
  }
  _rowSample->GetObject().SetActive(false);
  _ownRow = nullptr;
  int myRank = -1;
  for (size_t i = 0; i < _rows.size(); ++i) {
    _rows[i]->GetObject().SetActive(i < count);
    if (i >= count) continue;
    const auto& player = *(*players)[i];
    _rows[i]->Setup(_tournament, player.Rank, player.RaveId, player.DisplayName, player.Scores, player.Avatar);
    if (player.RaveId == me) {
      _ownRow = _rows[i];
      myRank = player.Rank;
      _pinnedRow->Setup(_tournament, player.Rank, player.RaveId, player.DisplayName, player.Scores, player.Avatar);
    }
  }
  if (!_ownRow) _pinnedRow->GetObject().SetActive(false);
  SetText(_rankText, myRank > 0 ? std::to_string(myRank) : std::string("-"));
  SetText(_getRewardDescription, Controller_Locale::TransFormat(GetRewardDescriptionLoc, std::max(myRank, 0)));
  if (_rankImage) {
    const bool medal = myRank >= 1 && myRank <= 3;
    _rankImage->GetObject().SetActive(medal);
    if (const Sprite* sprite = medal ? At(_rankSprites, myRank - 1) : nullptr) _rankImage->SetSprite(*sprite);
    if (_rankText) _rankText->GetObject().SetActive(!medal);
  }
  SetShown(_searchingText, active && static_cast<int>(count) < tournament->GetTournamentGroupSize(_tournament) - 2 &&
                               !tournament->IsGroupOld(_tournament));
  if (_goals) _goals->Setup(active && !tournament->IsEndedIndividualGoals(_tournament), _tournament);
  tournament->UpdatePreviousPlayersRank(_tournament);
}

void Window_Tournament_Rating::OnWake() {
  if (_scrollView) _scrollViewHeight = _scrollView->Size().y;
}

void Window_Tournament_Rating::OnUpdate() {
  // The player's own row stays in sight: pinned at the bottom while the list has scrolled it away, and the list
  // gives up the room it takes, so that the pinned row covers none of the others.
  if (_ownRow) {
    const float own = _ownRow->GetTransform().Position().y;
    const float bottom = _pinnedRow->GetTransform().Position().y;
    _pinnedRow->GetObject().SetActive(own <= bottom);
  }
  if (!_scrollView) return;
  const bool pinned = _pinnedRow->GetObject().IsActiveSelf();
  const float height = pinned ? _scrollViewHeight - _pinnedRow->GetTransform().Size().y : _scrollViewHeight;
  if (_scrollView->Size().y != height) _scrollView->SetHeight(height);
}

void Window_Tournament_Rating::OnTimer(const Tournament_TimerChanged& e) {
  const int second = static_cast<int>(e.Time.Span.TotalSeconds());
  if (std::exchange(_lastSecond, second) != second) SetText(_timer, e.Time.Pretty());
}

void Window_Tournament_Rating::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || _blockCloseActions || !Cup()) return;
  if (Cup()->OnRatingClosed(_tournament)) {
    if (const auto& starter = MapStarter::Instance()) starter->OpenWindow_Tournament_Reward(_tournament);
  }
}

void Window_Tournament_Rating::OnEnable() {
  EventManager::Subscribe(this, &Window_Tournament_Rating::OnInfo);
  EventManager::Subscribe(this, &Window_Tournament_Rating::OnTimer);
  EventManager::Subscribe(this, &Window_Tournament_Rating::OnWindowHide);
}

void Window_Tournament_Rating::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Tournament_Rating::OnInfo);
  EventManager::Unsubscribe(this, &Window_Tournament_Rating::OnTimer);
  EventManager::Unsubscribe(this, &Window_Tournament_Rating::OnWindowHide);
}

// The reward window

void Window_Tournament_Reward::Describe(Fields& f) {
  f("CollectButton", _collectButton).Required();
  f("PrizeSetup", _prizeSetup).Required();
  f("TitleText", _titleText);
  f("DescriptionText", _descriptionText);
  f("Medal", _medal);
  f("Logo", _logo);
  f("Podium", _podium);
  f("Consolation", _consolation);
  f("Medals", _medals);
  f("SpriteLeagueLogos", _leagueLogos);
  f("TitleTexts", _titleTexts);
}

void Window_Tournament_Reward::Show() {
  Controller_Tournament& tournament = *Cup();
  _tournament = tournament.GetReadyToCompleteTournamentName();
  _claimed = false;
  const int place = tournament.GetPlayerRank(_tournament);
  std::optional<RewardInfo> reward = tournament.GetRewardToClaim(_tournament, true);
  const int immortality = tournament.GetImmortalityAtRank(_tournament, place);
  if (!reward && immortality < 1) Log::TraceError(Tag_Cooking_Log::Window, "Window_Tournament_Reward: Reward is Empty");
  _prizeSetup->TryInit(reward.value_or(RewardInfo()), immortality);
  const bool podium = place >= 1 && place <= 3;
  SetShown(_podium, podium);
  SetShown(_consolation, !podium);
  if (_medal && podium) {
    if (const Sprite* sprite = At(_medals, place - 1)) _medal->SetSprite(*sprite);
  }
  if (_logo) {
    if (const Sprite* sprite = At(_leagueLogos, tournament.GetCurrentLeague(_tournament) - 1))
      _logo->SetSprite(*sprite);
  }
  if (const std::string* title = podium ? At(_titleTexts, place - 1) : nullptr) SetText(_titleText, Trans(*title));
  SetText(_descriptionText, Controller_Locale::TransFormat(DescriptionLoc, place));
  Rebind(_collectButton, {this, [this] { Controller().Hide(); }});
  Controller().Show();
}

void Window_Tournament_Reward::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || std::exchange(_claimed, true) || _tournament.empty()) return;
  Controller_Tournament& tournament = *Cup();
  // Read before the claim moves the league.
  const int direction = tournament.PlayerLeagueMoveDirection(_tournament);
  const int league = tournament.GetCurrentLeague(_tournament);
  const int maxLeague = tournament.GetMaxLeague(_tournament);
  const std::optional<RewardInfo> reward = tournament.GetRewardToClaim(_tournament, true);
  const int immortality = tournament.GetImmortalityToClaim(_tournament);
  tournament.ClaimReward(_tournament, true);
  Helper_Collect::Instance().AddTournamentReward(reward.value_or(RewardInfo()), immortality);
  if (direction != 0) {
    if (const auto& starter = MapStarter::Instance())
      starter->OpenTournamentLeagueMoveWindow(league, direction, maxLeague);
  }
}

void Window_Tournament_Reward::OnEnable() { EventManager::Subscribe(this, &Window_Tournament_Reward::OnWindowHide); }
void Window_Tournament_Reward::OnDisable() { EventManager::Unsubscribe(this, &Window_Tournament_Reward::OnWindowHide); }

// The league change

void Window_Tournament_League_Change::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("Up", _up).Required();
  f("Down", _down).Required();
  f("UpChefText", _upChefText);
  f("UpTitle", _upTitle);
  f("DownTitle", _downTitle);
  f("UpLogo", _upLogo);
  f("DownLogo", _downLogo);
  f("LeagueLogos", _leagueLogos);
}

void Window_Tournament_League_Change::Show(int league, int direction, int maxLeague) {
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
  SetText(_upChefText, Trans(league < maxLeague ? UpLeagueChefTextDefault : UpLeagueChefTextMax));
  SetShown(_up, direction > 0);
  SetShown(_down, direction <= 0);
  const int index = league + direction - 1;
  const std::string title = Trans(Format("MapUI.Window_Tournament_Start.Leagues.League_{0}", index));
  SetText(direction > 0 ? _upTitle : _downTitle, title);
  const Ref<Image>& logo = direction > 0 ? _upLogo : _downLogo;
  if (const Sprite* sprite = logo ? At(_leagueLogos, index) : nullptr) logo->SetSprite(*sprite);
  Controller().Show();
}

// The rules

void Window_Tournament_Help::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("Description_Target", _descriptionTarget).Required();
  f("PlacesDescription", _placesDescription).Required();
  f("LevelStepDescription", _levelStepDescription).Required();
}

void Window_Tournament_Help::Show() {
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
  Controller_Tournament* tournament = Cup();
  const std::string name = tournament ? tournament->GetCurrentOrGraceTournament() : std::string();
  _descriptionTarget->SetText(
      Trans(Format("{0}.{1}", Description_TargetLoc, name.empty() ? "dishes" : TargetName(name))));
  _placesDescription->SetText(Controller_Locale::TransFormat(
      PlacesDescriptionLoc, name.empty() ? 3 : tournament->GetRewardedPlacesCount(name)));
  _levelStepDescription->SetText(
      Trans(!name.empty() && tournament->IsHardLeague() ? HighLeagueDescLoc : LowLeagueDescLoc));
  Controller().Show();
}

// The player's name

void Window_Tournament_Login::Describe(Fields& f) {
  f("FakeName", _fakeName).Required();
  f("RegenButton", _regenButton).Required();
  f("ConfirmButton", _confirmButton);
  f("Avatar", _avatar);
}

void Window_Tournament_Login::Show() {
  Controller_Tournament* tournament = Cup();
  if (tournament && tournament->Available()) {
    const std::string current = tournament->GetCurrentTournamentName();
    if (const auto* player = tournament->GetLastPlayerInfo(current)) {
      _fakeName->SetText(Controller_Tournament::TryModifyDisplayName(player->DisplayName));
      tournament->ApplyTournamentLoginAppear(current);
    }
    Rebind(_regenButton, {this, &Window_Tournament_Login::OnRegenerate});
    Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
  }
  if (_avatar) _avatar->SetupSelf();
  Controller().Show();
}

void Window_Tournament_Login::OnRegenerate() {
  Sound::Play(AudioEvent::MenuClick);
  const auto& social = Controller_Social::Instance();
  if (!social) return;
  social->TryUpdateCurrentUserName("");
  _fakeName->SetText(Controller_Tournament::TryModifyDisplayName(social->CurrentUser().DisplayName));
}

void Window_Tournament_Login::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || !Cup()) return;
  const std::string current = Cup()->GetCurrentTournamentName();
  if (const auto& starter = MapStarter::Instance(); starter && !current.empty()) {
    starter->OpenWindow_Tournament_Rating(current);
  }
}

void Window_Tournament_Login::OnEnable() { EventManager::Subscribe(this, &Window_Tournament_Login::OnWindowHide); }
void Window_Tournament_Login::OnDisable() { EventManager::Unsubscribe(this, &Window_Tournament_Login::OnWindowHide); }

// The hard leagues' towns

void Window_Tournament_City_Hard_League::Describe(Fields& f) {
  f("TitleText", _titleText).Required();
  f("DescriptionText", _descriptionText).Required();
  f("ConfirmButton", _confirmButton).Required();
  f("CancelButton", _cancelButton);
  f("FirstCityHardTexts", _firstCityHardTexts);
  f("NoProgressCityTexts", _noProgressCityTexts);
}

void Window_Tournament_City_Hard_League::Setup(bool first) {
  _isMoveCity = false;
  _isApplyFirst = first;
  Rebind(_confirmButton, {this, [this] {
                            _isMoveCity = true;
                            Controller().Hide();
                          }});
  Rebind(_cancelButton, {this, [this] { Controller().Hide(); }});
  const auto& texts = first ? _firstCityHardTexts : _noProgressCityTexts;
  if (texts.size() >= 2) {
    _titleText->SetText(Trans(texts[0]));
    _descriptionText->SetText(Trans(texts[1]));
  }
  Controller().Show();
}

void Window_Tournament_City_Hard_League::ShowFirstCityHard() { Setup(true); }

void Window_Tournament_City_Hard_League::ShowNoProgressCity(const LevelId& level) {
  _levelId = level;
  Setup(false);
}

void Window_Tournament_City_Hard_League::OnWindowHide(const Window_Hide& e) {
  Controller_Tournament* tournament = Cup();
  if (!IsOwn(e.Window) || !tournament) return;
  if (_isApplyFirst) tournament->ApplyFirstCityHard(tournament->GetCurrentTournamentName());
  const auto& starter = MapStarter::Instance();
  if (_isMoveCity) {
    if (tournament->IsCityCorrect(CityHelper::CurCityName())) return;
    if (const auto& map = Controller_Map::Instance()) map->TryGoToCity(tournament->GetMaxCityName());
  } else if (starter && _levelId.IsExists()) {
    starter->OpenPlayWindow(_levelId);
  }
}

void Window_Tournament_City_Hard_League::OnEnable() {
  EventManager::Subscribe(this, &Window_Tournament_City_Hard_League::OnWindowHide);
}
void Window_Tournament_City_Hard_League::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Tournament_City_Hard_League::OnWindowHide);
}

// The leagues' rules

void Window_Tournament_League_Info::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("LeagueInfo", _leagueInfo);
}

void Window_Tournament_League_Info::OnWake() {
  if (_leagueInfo) _leagueInfo->GetObject().SetActive(false);
}

void Window_Tournament_League_Info::Show() {
  if (Controller_Tournament* tournament = Cup()) tournament->SetLeagueHelpAppeared(true);
  Controller().Show();
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
}

void Window_Tournament_League_Info::ShowWithLeague() {
  Show();
  if (!_leagueInfo) return;
  _leagueInfo->GetObject().SetActive(true);
  _leagueInfo->Setup(false);
}

// The raise to a hard league

void Window_Tournament_Raise_Hard_League::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("IconLeague", _iconLeague);
  f("SpriteLeague4", _spriteLeague4);
  f("SpriteLeague5", _spriteLeague5);
}

void Window_Tournament_Raise_Hard_League::Show(const LevelId& level) {
  _levelId = level;
  Show();
}

void Window_Tournament_Raise_Hard_League::Show() {
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
  const int league = Cup() ? Cup()->GetCurrentLeague(Cup()->GetCurrentTournamentName()) : 0;
  if (_iconLeague) {
    _iconLeague->SetEnabled(league == 4 || league == 5);
    if (league == 4 || league == 5) _iconLeague->SetSprite(league == 5 ? _spriteLeague5 : _spriteLeague4);
  }
  Controller().Show();
}

void Window_Tournament_Raise_Hard_League::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || !Cup()) return;
  Cup()->ApplyRaiseHardLeague();
  const auto& starter = MapStarter::Instance();
  const auto& map = Controller_Map::Instance();
  if (starter && map && map->IsMapActive() && _levelId.IsExists()) starter->OpenPlayWindow(_levelId);
}

void Window_Tournament_Raise_Hard_League::OnEnable() {
  EventManager::Subscribe(this, &Window_Tournament_Raise_Hard_League::OnWindowHide);
}
void Window_Tournament_Raise_Hard_League::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Tournament_Raise_Hard_League::OnWindowHide);
}
