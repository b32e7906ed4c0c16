/*
 * Runs the tournament's screens on the map: the button, the rows of the group's table, and the
 * windows for the start, rating, reward, league change, rules, name and hard leagues. They read
 * their state from Controller_Tournament through Cup(), which may be null. A window's Show fills
 * its view, while what follows its closing is mostly decided in OnWindowHide; that event reaches
 * every subscriber, so IsOwn filters it first. League art arrives later through promises, so views
 * keep what they need to redraw when OnContentLoaded comes.
 */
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
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/animation/helper_tween.h"
#include "cooking/ui/avatars/avatar_player.h"
#include "cooking/ui/common/tooltip.h"
#include "cooking/ui/common/view_parts.h"
#include "cooking/ui/map/scroll_city_map_ui.h"
#include "cooking/ui/rewards/helper_collect.h"
#include "cooking/ui/rewards/preview_reward.h"
#include "cooking/ui/rewards/reward_item.h"
#include "cooking/ui/rewards/setup_event_prize.h"
#include "cooking/ui/tournament/content_league_info.h"
#include "cooking/ui/tournament/content_tournament_individual_goals.h"
#include "cooking/ui/tournament/tournament_league_content.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/animation/clip_player.h"
#include "engine/input/input.h"
#include "engine/particles/particle_system.h"
#include "engine/render/canvas.h"
#include "engine/render/image.h"
#include "engine/render/text.h"
#include "engine/scene/component_registry.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "engine/ui/layout.h"
#include "engine/ui/scroll_view.h"
#include "events/app_events.h"
#include "events/map_events.h"
#include "events/tournament_events.h"
#include "events/window_events.h"
#include "framework/events/event_manager.h"
#include "framework/log/log.h"
#include "utils/cooking/sound.h"
#include "views/ui_view_controller.h"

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

// Clamps rather than rejects the index, so a short list repeats its last entry: with three sprites
// index 7 gives the third, and index -1 gives the first. Null comes back for an empty list alone,
// so callers test the pointer and not the index. The pointer leads into the list and lasts as long
// as the list is unchanged.
template <class T>
const T* At(const std::vector<T>& list, int index) {
  return list.empty() ? nullptr : &list[std::clamp(index, 0, static_cast<int>(list.size()) - 1)];
}
// A cup that names no target counts dishes.
ExtraTargetType TargetType(const std::string& tournament) {
  // Without a controller the answer is dishes as well, so callers can build their texts before the
  // tournament state exists.
  const ExtraTargetType type = Cup() ? Cup()->GetTournamentType(tournament) : ExtraTargetType::Dishes;
  return type == ExtraTargetType::Unknown ? ExtraTargetType::Dishes : type;
}

// Lower case because the result ends a localisation key: the start and rules windows join it after
// a dot, and the rating window appends it straight to ActiveDescriptionLoc.
std::string TargetName(const std::string& tournament) { return Strings::ToLower(ToText(TargetType(tournament))); }

// One shared flag, reached through Global, which carries a request to open the tournament from
// outside the map to the next button that starts. RequestOnMapOpen raises it and
// Button_Tournament::OnStart takes it down.
struct PendingOpen {
  bool IsPending = false;
};

// Built during static initialisation, before there is a tournament to ask about. The lambda puts
// the question off until the icon's visibility is really wanted.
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
  f("TargetEndAnim", _targetEndAnim);
}

// Gathers five facts and leaves the verdict to IsShownFor. It works without a button instance,
// since it is asked before there is one on the map.
bool Button_Tournament::IsShown() {
  Controller_Tournament* tournament = Cup();
  if (!tournament) return false;
  const std::string current = tournament->GetCurrentTournamentName();
  const std::string ready = tournament->GetReadyToCompleteTournamentName();
  bool something = !current.empty();
  // A finished cup that waits for completion takes precedence over a running one. If the player
  // scored nothing in it and has no individual rewards there, this turns false even though a
  // current cup had made it true.
  if (!ready.empty()) {
    const auto* player = tournament->GetLastPlayerInfo(ready);
    something = (player && player->Scores > 0) || tournament->HasIndividualRewards(ready);
  }
  const bool online = IsConnected() && TimedEvents::IsTimeAvailable();
  const bool scored = !current.empty() && tournament->GetPlayerLocalScore(current) > 0;
  const bool unfinished = tournament->HasUnfinishedTournamentInState();
  return IsShownFor(MapHandler::LevelType() == LevelType::Normal, online, scored, something, unfinished);
}

// The connection state has to be read before Setup, because UpdateView combines it with the score
// server's state. The art is requested first, but the button does not wait for it:
// SetupRewardImage does nothing until the content is in.
void Button_Tournament::OnStart() {
  TryGetDownloadContent();
  Rebind(_button, {this, &Button_Tournament::OnClick});
  EventManager::Subscribe(this, &Button_Tournament::OnState);
  EventManager::Subscribe(this, &Button_Tournament::OnInfo);
  EventManager::Subscribe(this, &Button_Tournament::OnPost);
  EventManager::Subscribe(this, &Button_Tournament::OnGet);
  EventManager::Subscribe(this, &Button_Tournament::OnConnection);
  EventManager::Subscribe(this, &Button_Tournament::OnTimer);
  _connected = IsConnected();
  Setup();
  // The exchange takes the request down before the window opens, so a single request opens a
  // single window. It is taken down even when there is no map starter to serve it.
  if (std::exchange(Global<PendingOpen>().IsPending, false) && MapStarter::Instance()) {
    MapStarter::Instance()->OpenRelevantTournamentWindow();
  }
}

// Mirrors the subscriptions of OnStart one for one; a handler added there needs its line here too.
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

// Brings the whole button up to date and may be called at any time: at the start, on a connection
// change and on a click. The new-event effects need a current cup that has not appeared to the
// player yet, and they give way while a finished one waits for completion.
void Button_Tournament::Setup() {
  Controller_Tournament* tournament = Cup();
  if (!tournament) return;
  const std::string current = tournament->GetCurrentTournamentName();
  const std::string ready = tournament->GetReadyToCompleteTournamentName();
  const bool isNew = !current.empty() && !tournament->IsTournamentAppeared(current) && ready.empty();
  for (const auto& effect : _newEventEffects) SetShown(effect, isNew);
  // The finished cup is shown before the running one, the same precedence by which
  // TryGetDownloadContent picks the league whose boxes it loads.
  UpdateView(ready.empty() ? current : ready);
  EventManager::Fire(Map_IconLoad{});
}

// Dereferences Cup() without a check, so the caller must have made it, as Setup does. The view has
// two halves: with the server ready it shows rank, timer or result, otherwise the disconnected
// panel with a reason. Each half also switches off what the other one shows, because the same
// button passes between them.
void Button_Tournament::UpdateView(const std::string& name) {
  Controller_Tournament& tournament = *Cup();
  const bool serverReady = tournament.IsScoreServerAvailable() && _connected;
  const bool cityCounts = tournament.IsCityCorrect(CityHelper::CurCityName());
  SetShown(_disconnected, !serverReady);
  SetShown(_glowPanel, !serverReady);
  SetShown(_glowTimer, serverReady && cityCounts);
  const auto* player = tournament.GetLastPlayerInfo(name);
  // Both stay false while the cup is active, while the server is not ready and when the group has
  // no entry for the player, so in those cases no box is drawn.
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
      // Once the cup has ended, exactly one of three signs is chosen. A place reward wins, so a
      // player with both a reward and goals sees the place's box; goals alone give the individual
      // box; with neither, the finished sign appears.
      finished = !active && !hasReward && !goals;
      rewardBox = !active && hasReward;
      individualBox = !active && !hasReward && goals;
    } else if (_rankText) {
      _rankText->GetObject().SetActive(false);
    }
    SetShown(_finished, finished);
    // Timer and no-progress sign exclude each other: an active cup shows the timer in a town that
    // counts and the sign in one that does not, and an ended cup shows neither.
    SetShown(_timer, cityCounts && active);
    SetShown(_noProgressCity, active && !cityCounts);
  } else {
    SetShown(_timer, false);
    SetShown(_finished, false);
    SetShown(_noProgressCity, false);
    if (_rankText) _rankText->GetObject().SetActive(false);
    // Someone who has already scored is told which side failed: connected means the server is
    // down, otherwise the connection is. Without a score the choice rests on the request instead:
    // one already made reads as disconnected, none made yet as still waiting.
    const char* reason = player && player->Scores > 0   ? (_connected ? ServerDownLoc : DisconnectedLoc)
                         : tournament.IsServerRequest() ? DisconnectedLoc
                                                        : WaitingResponseLoc;
    SetText(_disconnectedText, Trans(reason));
  }
  // Kept in fields because the art may arrive after this call; OnContentLoaded then runs
  // SetupRewardImage again with the same decision.
  _isRewardImageActive = rewardBox;
  _isIndividualRewardImageActive = individualBox;
  SetupRewardImage();
}

// Called from both UpdateView and OnContentLoaded, whichever comes first. Until content and image
// are both there it changes nothing, and the later call completes the picture.
void Button_Tournament::SetupRewardImage() {
  if (!_content || !_rewardImage) return;
  _rewardImage->GetObject().SetActive(_isRewardImageActive || _isIndividualRewardImageActive);
  if (_isRewardImageActive) {
    // Places count from one and sprites from zero: place 1 takes the first box, and place 7 with
    // three boxes takes the third, through the clamp in At.
    if (const Sprite* box = At(_content->PrizeBoxSprites, _rank - 1)) _rewardImage->SetSprite(*box);
  } else if (_isIndividualRewardImageActive) {
    _rewardImage->SetSprite(_content->IndividualPrizeBoxSprite);
  }
}

// Once for the button's life: a league changed meanwhile keeps the boxes of the league it was loaded for.
void Button_Tournament::TryGetDownloadContent() {
  Controller_Tournament* tournament = Cup();
  if (_content || !tournament) return;
  const std::string ready = tournament->GetReadyToCompleteTournamentName();
  const std::string name = ready.empty() ? tournament->GetCurrentTournamentName() : ready;
  if (name.empty()) return;
  // Success and failure end in the same handler, a failure as null, so the missing art is reported
  // in one place.
  TournamentLeagueContent::Load("Tournament_City_Map_UI", tournament->GetCurrentLeague(name))
      .Then(this, [this](const Ref<SceneObject>& content) { OnContentLoaded(content); })
      .Catch(this, [this](const Failure&) { OnContentLoaded(nullptr); });
}

// Content is null after a failed load and also when the loaded object lacks the component. Either
// way the button goes on working without a box picture, and the log names the league of the
// current cup.
void Button_Tournament::OnContentLoaded(const Ref<SceneObject>& content) {
  _content = content ? content->GetComponent<Tournament_City_Map_UI>() : nullptr;
  if (_content) return SetupRewardImage();
  const int league = Cup() ? Cup()->GetCurrentLeague(Cup()->GetCurrentTournamentName()) : 0;
  Log::TraceErrorFormat(Tag_Cooking_Log::Window, "Button_Tournament: Get not Tournament_City_Map_UI for {0}", league);
}

void Button_Tournament::OnTimer(const Tournament_TimerChanged& e) {
  const int second = static_cast<int>(e.Time.Span.TotalSeconds());
  // The new second is stored before anything else is decided, so the text is rebuilt once per
  // whole second: events at 12.8 and 12.3 seconds both truncate to 12, and the second one stops
  // here.
  if (std::exchange(_lastSecond, second) == second || !_timerText) return;
  _timerText->SetText(e.Time.PrettyShortWithDays());
}

void Button_Tournament::OnClick() {
  Sound::Play(AudioEvent::MenuClick);
  // Refreshes the button before a window covers it, so that its state agrees with what
  // OpenRelevantTournamentWindow reads from the same controller.
  Setup();
  if (const auto& starter = MapStarter::Instance()) starter->OpenRelevantTournamentWindow();
}

// A row of the group

void Item_Tournament_Rank::Describe(Fields& f) {
  f("Rank", _rank).Required();
  f("UserName", _userName).Required();
  f("Scores", _scores).Required();
  f("BackImage", _backImage);
  f("RankImage", _rankImage);
  f("RewarImage", _rewardImage);
  f("Avatar_Player", _avatar);
  f("MoveDirImage", _moveDir);
  f("LeagueLogo", _leagueLogo);
  f("PremiumFrame", _premiumFrame);
  f("RewardButton", _rewardButton);
  f("AvatarButton", _avatarButton);
  f("PreviewPosition", _previewPosition);
  f("TooltipObject", _tooltipObject);
  f("TooltipPos", _tooltipPos);
  f("RankSprites", _rankSprites);
  f("LeagueLogos", _leagueLogos);
  f("MoveUpIcon", _moveUpIcon);
  f("MoveDownIcon", _moveDownIcon);
  f("CurrentPlayerBack", _currentPlayerBack);
  f("OtherPlayerBack", _otherPlayerBack);
  // The avatar widget draws its own stand-in; the row only carries the picture.
  f("PlaceholderAvatar", _placeholderAvatar);
}

// The place as text, which the rating window's StartClimb compares to find a row. Setup writes it
// even for a medal place, where the label itself is hidden, so the top rows can be found too.
std::string Item_Tournament_Rank::RankText() const { return _rank->GetText(); }

Ref<Transform> Item_Tournament_Rank::TooltipObject() const {
  return _tooltipObject ? Ref<Transform>(&_tooltipObject->GetTransform()) : nullptr;
}

// Fills a row for one player and expects Cup() to exist. Rows come from a pool and are filled
// again and again, so each optional part is set in both directions, shown or hidden, own or other;
// a part set only for the player's own row would linger when the row passes to someone else.
void Item_Tournament_Rank::Setup(const std::string& tournament, int rank, const std::string& raveId,
                                 const std::string& name, int score, const AvatarId& avatar,
                                 Window_Tournament_Rating* window) {
  Controller_Tournament& state = *Cup();
  _window = window;
  _tournament = tournament;
  _rankValue = rank;
  // Identity is settled by the id the tournament knows the player under, not by name or place.
  // Name source, background, avatar, frame, league logo and arrow all follow from this one flag.
  _isCurrentUser = raveId == state.GetTournamentRaveId(tournament);
  const auto place = state.GetRewardInfoAtRank(tournament, rank);
  // A place without an entry in the reward table leaves no reward and zero immortality, and
  // SetupRewardBox then hides the box. The reward is the row's own copy, so the battle pass below
  // works on that and not on the table.
  _reward = place ? std::optional<RewardInfo>(place->Reward) : std::nullopt;
  _immortality = place ? place->Immortality : 0;
  if (_reward) {
    if (const auto& pass = Controller_Battle_Pass::Instance()) pass->TournamentCombine(*_reward, rank);
  }
  _rank->SetText(std::to_string(rank));
  // Medals reach as far as there are sprites: with three of them places 1 to 3 show a picture and
  // place 4 shows its number. A place of 0 has no medal either, so the index below cannot go
  // negative.
  const bool medal = rank >= 1 && rank <= static_cast<int>(_rankSprites.size());
  if (_rankImage) {
    _rankImage->GetObject().SetActive(medal);
    if (medal) _rankImage->SetSprite(_rankSprites[rank - 1]);
  }
  _rank->GetObject().SetActive(!medal);
  const auto social = Controller_Social::Instance();
  // The player's own name comes from the social profile, because the group's list may still hold
  // the one used before a change. Everyone else's comes from the list.
  _userName->SetText(
      Controller_Tournament::TryModifyDisplayName(_isCurrentUser && social ? social->CurrentUser().DisplayName : name));
  _scores->SetText(std::to_string(score));
  if (_backImage) _backImage->SetSprite(_isCurrentUser ? _currentPlayerBack : _otherPlayerBack);
  SetupRewardBox();
  if (_avatar) {
    if (_isCurrentUser) {
      if (social) social->TryUpdateCurrentUser();
      _avatar->SetupSelf();
    } else {
      _avatar->Setup(avatar, raveId);
    }
    // The picker is the lobby's profile popup, so a map's table has no edit button; rows are reused, so another
    // player's row must lose the one the player's own row showed.
    _avatar->ActiveButton(_isCurrentUser && UIViewController::Instance());
  }
  if (_premiumFrame) {
    const auto& pass = Controller_Battle_Pass::Instance();
    const auto& shared = Controller_Shared_State::Instance();
    const auto other = !_isCurrentUser && shared ? shared->TryGetSharedStateForRaveId(raveId) : nullptr;
    // Two sources for the frame: the player's own needs a running battle pass event and the
    // premium pass, another player's comes from the state they share. Without a shared state the
    // frame is hidden.
    _premiumFrame->SetActive(_isCurrentUser ? pass && pass->IsEventActive() && pass->IsPremiumActive()
                                            : other && other->BattlePassPremium);
  }
  Rebind(_rewardButton, {this, &Item_Tournament_Rank::OnClickRewardButton});
  // Cleared for every row and bound again below for the player's own, so that a reused row does
  // not keep the click of its former owner.
  if (_avatarButton) _avatarButton->OnClick.Clear();
  // Zero for everyone else, which hides both the arrow and the tooltip button further down. For
  // the player a positive value means a rise and a negative one a fall.
  const int direction = _isCurrentUser ? state.PlayerLeagueMoveDirection(tournament) : 0;
  if (_leagueLogo) {
    _leagueLogo->GetObject().SetActive(_isCurrentUser);
    if (const Sprite* logo = _isCurrentUser ? At(_leagueLogos, state.GetCurrentLeague(tournament) - 1) : nullptr)
      _leagueLogo->SetSprite(*logo);
  }
  if (_isCurrentUser) Rebind(_avatarButton, {this, &Item_Tournament_Rank::OnAvatarClick});
  if (_moveDir) {
    _moveDir->GetObject().SetActive(direction != 0);
    if (direction != 0) _moveDir->SetSprite(direction > 0 ? _moveUpIcon : _moveDownIcon);
  }
  SetShown(_tooltipObject, direction != 0);
  // The arrow itself opens the tip on what the place does to the league.
  if (const Ref<Button> tip = _tooltipObject ? _tooltipObject->GetComponent<Button>() : nullptr) {
    Rebind(tip, {this, [this] {
                   if (_window) _window->TooltipOpen(TooltipObject());
                 }});
  }
}

// Keeps a copy of the sprites, so the two inputs may come in either order: if the art arrives
// after the row was filled, this call draws the box; if the row is filled again later, Setup draws
// it from the stored sprites.
void Item_Tournament_Rank::UpdateRewardSprite(const std::vector<Sprite>& sprites) {
  _boxSprites = sprites;
  SetupRewardBox();
}

void Item_Tournament_Rank::SetupRewardBox() {
  if (!_rewardImage) return;
  // A place that pays only immortality still gets a box; it is hidden when the place pays neither
  // that nor a reward, or when no art is in yet.
  if (_boxSprites.empty() || (!_reward && _immortality < 1)) return _rewardImage->GetObject().SetActive(false);
  if (const Sprite* box = At(_boxSprites, _rankValue - 1)) {
    _rewardImage->SetSprite(*box);
    _rewardImage->GetObject().SetActive(true);
  }
}

// One button with two meanings. On the player's own row of an ended cup, with something left to
// claim, it claims; in every other case it opens the bubble that lists what the place pays.
void Item_Tournament_Rank::OnClickRewardButton() {
  Controller_Tournament* state = Cup();
  if (!state || !_window) return;
  Sound::Play(AudioEvent::MenuClick);
  const auto claim = state->GetRewardToClaim(_tournament, false);
  // All the conditions are needed together: the place must pay, the row must be the player's, the
  // cup must be over, and a reward or immortality must still be unclaimed. After a claim the same
  // tap therefore shows the hint.
  if (state->HasRewardAtRank(_tournament, _rankValue) && _isCurrentUser && !state->IsTournamentActive(_tournament) &&
      (state->GetImmortalityToClaim(_tournament) > 0 || claim)) {
    return _window->ClaimReward();
  }
  // A place that gives immortality alone has no reward, so an empty one is passed along with the
  // immortality count.
  _window->ShowRewardHint(_reward.value_or(RewardInfo()), _immortality, _previewPosition);
}

// The avatars are picked once their pictures are in; until then the loading sign says to wait.
void Item_Tournament_Rank::OnAvatarClick() {
  if (_isCurrentUser) Avatar_Player::OnEditWhileLoading();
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

// Starts by resetting what the last showing left behind: the confirm flag, which OnWindowHide
// reads, and the minute, set to -1 so that the first timer event writes its text. Without a
// current cup the window still opens, but nothing is filled in or bound.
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
        // League numbers start at one and the list at zero, so league 3 lights the icon at index
        // 2. All others get the inactive sprite, and so does the player's own if there are no
        // league sprites at all.
        if (_leagues[i]) _leagues[i]->SetSprite(static_cast<int>(i) + 1 == league && own ? *own : _inactiveLeague);
      }
    }
    tournament->ApplyTournamentAppear(_tournament);
  }
  Controller().Show();
}

// The start window goes first so that the league help is requested on top of it; its Show also
// prepares the state that is needed when both are closed.
void Window_Tournament_Start::ShowWithLeagueHelp() {
  Show();
  OpenLeagueHelpWindow();
}

void Window_Tournament_Start::OpenLeagueHelpWindow() {
  Manager_Window::Instance().ShowWindow<Window_Tournament_League_Info>(
      [](Window_Tournament_League_Info& info) { info.Show(); });
}

// Only records the choice. What it leads to happens in OnWindowHide, so that the next window is
// not asked for while this one still stands.
void Window_Tournament_Start::OnConfirm() {
  _confirm = true;
  Controller().Hide();
}

void Window_Tournament_Start::OnHelp() {
  Sound::Play(AudioEvent::MenuClick);
  Manager_Window::Instance().ShowWindow<Window_Tournament_Help>([](Window_Tournament_Help& help) { help.Show(); });
}

void Window_Tournament_Start::OnTimer(const Tournament_TimerChanged& e) {
  const int minute = e.Time.Span.Minutes();
  // Rewrites the text only when the minute value changes. The exchange stores the new value in
  // either case, so the comparison is with the last event.
  if (std::exchange(_lastMinute, minute) != minute) SetText(_timer, e.Time.PrettyShort());
}

// Chooses the next step once the window has gone. It needs an active map, because the windows it
// opens belong to it, and an empty _tournament means that Show found no cup to act on.
void Window_Tournament_Start::OnWindowHide(const Window_Hide& e) {
  const auto& starter = MapStarter::Instance();
  const auto& map = Controller_Map::Instance();
  if (!IsOwn(e.Window) || !starter || !map || !map->IsMapActive() || !Cup() || _tournament.empty()) return;
  const std::string city = map->CurCityName();
  const bool raise = Cup()->IsShowRaiseHardLeague(_tournament);
  const bool counts = Cup()->IsCityCorrect(city);
  // Closed without confirming, so the notices receive an empty level: their own hide handlers look
  // for an existing level and, finding none, start no game.
  if (!_confirm) {
    if (raise) starter->OpenWindow_Tournament_Raise_Hard_League(LevelId::Empty());
    if (!counts) starter->OpenTournamentNoProgressCityWindow(LevelId::Empty());
    return;
  }
  // Confirmed, so the player wants to play. The level is passed through whichever notice comes
  // first, and that window opens the play window when it closes; with no notice due it opens
  // directly.
  const LevelId level = Helper_Level::FindContestLevel(city);
  if (!level.IsExists()) return;
  if (raise) return starter->OpenWindow_Tournament_Raise_Hard_League(level);
  counts ? starter->OpenPlayWindow(level) : starter->OpenTournamentNoProgressCityWindow(level);
}

// Handlers live from enable to disable, so a hidden window gets neither timer events nor other
// windows' closings.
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
  f("DescriptionPanel", _descriptionPanel);
  f("GetRewardInfo", _getRewardInfo).Required();
  f("FinishedInfo", _finishedInfo).Required();
  f("SearchingText", _searchingText);
  f("ActiveDescription", _activeDescription);
  f("GetRewardDescription", _getRewardDescription);
  f("Timer", _timer);
  f("RankTexts", _rankTexts);
  f("RankTextGetReward", _rankTextGetReward);
  f("GetRewardRankImage", _getRewardRankImage);
  f("GetRewardRankImages", _getRewardRankImages);
  f("GetRewardButton", _getRewardButton);
  f("HelpButton", _helpButton);
  f("LeagueInfoButton", _leagueInfoButton);
  f("ScrollView", _scrollView);
  // The row pool and the pinned row are required because UpdateView and OnUpdate use them without
  // a null check. Most of the other parts are tested where they are used.
  f("RankItems", _rankItems).Required();
  f("AdditionalPlayerRank", _pinnedRow).Required();
  f("TargetSprs", _targetSprs);
  f("IndividualGoalsContent", _goals);
  f("Back", _back);
  f("GetRewardPrizeImage", _getRewardPrizeImage);
  f("Tooltip", _tooltip);
  f("MaxPosTooltip", _maxPosTooltip);
  f("Preview_Reward_ItemsPrefab", _previewPrefab);
  f("Scroll", _scroll);
  f("ScrollGroup", _scrollGroup);
  f("NewPosDummy", _newPosDummy);
  f("OldPosDummy", _oldPosDummy);
}

void Window_Tournament_Rating::LoadContent(int league) {
  TournamentLeagueContent::Load("Window_Tournament_Rating", league)
      .Then(this, [this](const Ref<SceneObject>& content) { OnContentLoaded(content); })
      .Catch(this, [this](const Failure&) { OnContentLoaded(nullptr); });
}

// Applies the league's look and then rebuilds the table, since the window may have been shown
// before its art was in. When the content is missing it logs and leaves the background and prize
// images as they are.
void Window_Tournament_Rating::OnContentLoaded(const Ref<SceneObject>& content) {
  _content = content ? content->GetComponent<Content_Tournament_Rating_Window>() : nullptr;
  if (!_content) {
    Log::TraceErrorFormat(Tag_Cooking_Log::Window,
                          "Window_Tournament_Rating: Get not Content_Tournament_Rating_Window for {0}",
                          Cup() ? Cup()->GetCurrentLeague(_tournament) : 0);
    return;
  }
  if (_back && _content->Back) {
    // Position and size come along with the sprite, because the leagues' backgrounds may differ in
    // both. The image is enabled last; OnWake had switched it off so that no unset picture shows
    // during the load.
    const Transform& from = _content->Back->GetTransform();
    _back->GetTransform().SetAnchoredPosition(from.AnchoredPosition());
    _back->GetTransform().SetSize(from.Size());
    _back->SetSprite(_content->Back->GetSprite());
    _back->SetEnabled(true);
  }
  // UpdateView sets the prize only when it finds the player in the group's list, so the last known
  // place is applied here independently of that.
  SetPrizeImage(_curRank);
  for (const auto& row : _rankItems) row->UpdateRewardSprite(_content->BoxRewardSprites);
  _pinnedRow->UpdateRewardSprite(_content->BoxRewardSprites);
  UpdateView();
}

void Window_Tournament_Rating::SetPrizeImage(int rank) {
  if (!_content || !_getRewardPrizeImage) return;
  // Place 1 takes the first picture, and places past the end of the list share the last one.
  if (const Sprite* prize = At(_content->GetRewardPrizeSprites, rank - 1)) {
    _getRewardPrizeImage->SetSprite(*prize);
    _getRewardPrizeImage->SetEnabled(true);
  }
}

// Creates the bubble on first use and returns the same one afterwards. It hangs from a holder of
// its own under the window, so opening hints repeatedly adds no further objects.
Preview_Reward_Items& Window_Tournament_Rating::RewardHint() {
  if (!_rewardHint) {
    // The bubble is drawn for the lobby's screens, wider than a cooking window: a holder brings it to the window's
    // scale, so that its own scale stays what its pop-in animation returns to.
    Transform& holder = SceneObject::Create("RewardHintHolder", Ref<Transform>(&GetTransform()))->GetTransform();
    // Converts lobby units to the window's: a window half as wide as LobbyWidth gives a scale of
    // 0.5. ShowRewardHint can then give all its sizes in lobby units.
    holder.SetLocalScale(GetTransform().Size().x / LobbyWidth);
    holder.SetSiblingIndex(100);
    _rewardHint = Instantiate(_previewPrefab, Ref<Transform>(&holder));
    _rewardHint->GetTransform().SetLocalPosition({});
    // Its own canvas keeps the bubble above the list's rows and boxes.
    const Ref<Canvas> canvas = _rewardHint->GetObject().AddComponent<Canvas>();
    canvas->SetSortingLayer(SortingLayer::Cook_UI);
    canvas->SetSortingOrder(5);
    // Not awaited, since the caller needs the bubble now and the sorting takes hold a frame later.
    OverrideHintSorting(canvas).Forget();
  }
  return *_rewardHint;
}

void Window_Tournament_Rating::ShowRewardHint(const RewardInfo& reward, int immortality, const Ref<Transform>& place) {
  // As wide as its prizes, over the box, but inside the window: the boxes stand at the rows' right end.
  // Each row past the first adds a slot and the rows' spacing, so a second row stays inside the bubble.
  constexpr float Margin = 60, SlotWidth = 180, Height = 260, RowHeight = 180, Edge = 110;
  Preview_Reward_Items& hint = RewardHint();
  Transform& bubble = hint.GetTransform();
  const Transform& holder = *bubble.Parent();
  // The place is brought into the holder's space, so the holder's scale is already accounted for
  // and the limits below stay in lobby units. Without a place the bubble stands at the holder's
  // origin.
  const Vector3 at = place ? holder.WorldToLocal(place->Position()) : Vector3{};
  hint.ShowAt(reward, immortality, at, Margin, SlotWidth, LobbyWidth / 2 - Edge);
  // Read after ShowAt, which fills the rows and sets the width that is kept here. One row gives a
  // height of 260, two give 440 and three give 620; an empty reward counts as one row.
  const float rows = static_cast<float>(std::max<size_t>(1, hint.FilledRows()));
  bubble.SetSizeDelta({bubble.SizeDelta().x, Height + RowHeight * (rows - 1)});
}

Task<> Window_Tournament_Rating::OverrideHintSorting(Ref<Canvas> canvas) {
  co_await Wait::NextFrame();
  // The bubble may have been destroyed during the frame of waiting, so the reference is tested
  // again before use.
  if (canvas) canvas->SetOverrideSorting(true);
}

// Works as a toggle: a second tap on the arrow closes the tip. Otherwise it places the tip first,
// then chooses its text, and only then makes it visible, so it does not appear in its old spot or
// with its old words.
void Window_Tournament_Rating::TooltipOpen(const Ref<Transform>& target) {
  if (!_tooltip || !Cup()) return;
  if (_tooltip->Shown()) {
    _tooltip->Hide();
    _tooltipTarget = nullptr;
    return;
  }
  // The tap that opens the tip is still a pointer press when UpdateTooltip next runs, and would
  // close the tip at once. The flag makes that one pass ignore the press and is cleared at its
  // end.
  _tapDelay = true;
  _tooltipTarget = target;
  if (target) PlaceTooltip(*target);
  const int direction = Cup()->PlayerLeagueMoveDirection(_tournament);
  if (direction != 0) {
    _tooltip->TextId = direction > 0 ? TooltipTextPromotionLoc : TooltipTextDemotionLoc;
    _tooltip->UpdateText();
  }
  // At the top league there is nowhere to climb, whatever the place.
  if (Cup()->GetCurrentLeague(_tournament) == Cup()->GetMaxLeague(_tournament)) {
    _tooltip->TextId = TooltipTextMaxLeagueLoc;
    _tooltip->UpdateText();
  }
  _tooltip->GetObject().SetActive(true);
  _tooltip->Show(true);
}

void Window_Tournament_Rating::Show(const std::string& tournament) {
  if (Cup()) {
    // At least 1, because std::clamp requires its lower bound not to exceed the upper one. A
    // current league of 0 is loaded as league 1.
    const int max = std::max(1, Cup()->GetMaxLeague(tournament));
    LoadContent(std::clamp(Cup()->GetCurrentLeague(tournament), 1, max));
  }
  _tournament = tournament;
  _blockCloseActions = false;
  _lastSecond = -1;
  // The collect button merely closes the window; the reward is started from OnWindowHide, so
  // closing in another way leads to it as well.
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

// Rebuilds the table from the controller's current state, and is safe to repeat: Show calls it,
// and so does OnContentLoaded once the art is in. It chooses the panel, fills the pool and the
// pinned row, and finally starts the climb if the player's place has improved.
void Window_Tournament_Rating::UpdateView() {
  Controller_Tournament* tournament = Cup();
  if (!tournament || _tournament.empty()) return;
  // Has to come before the rows are touched. A climb holds the player's row outside the list, and
  // refilling the pool in that state would leave a gap in the table.
  StopClimb();
  _curRank = tournament->GetPlayerRank(_tournament);
  if (tournament->IsWaitingFinalScoreUpdate(_tournament)) {
    // Set before Hide, so that OnWindowHide does not take this closing for the player's and move
    // on to the reward while scores are still being counted.
    _blockCloseActions = true;
    Controller().Hide();
    if (const auto& starter = MapStarter::Instance())
      starter->OpenWindow_Notice(NoticeMessageTypes::tournament_scores_counting);
    return;
  }
  const bool active = tournament->IsTournamentActive(_tournament);
  const auto reward = tournament->GetRewardToClaim(_tournament, false);
  // Immortality counts as something to claim even when the reward itself is missing or empty.
  const bool claimable = (reward && !reward->IsEmpty()) || tournament->GetImmortalityToClaim(_tournament) > 0;
  const bool individual = tournament->HasIndividualRewards(_tournament);
  // Of the active, collect and finished panels exactly one is shown. An ended cup with goals to
  // collect but no place reward still counts as collectable, so the finished panel is left to
  // players with nothing due.
  SetShown(_activeInfo, active);
  SetShown(_descriptionPanel, active && tournament->IsEndedIndividualGoals(_tournament));
  SetShown(_getRewardInfo, !active && (claimable || individual));
  SetShown(_finishedInfo, !active && !claimable && !individual);
  if (_helpButton) _helpButton->GetObject().SetActive(active);
  SetText(_activeDescription, Trans(ActiveDescriptionLoc + TargetName(_tournament)));

  // Everything is switched off first and only filled rows are switched on again, so a group that
  // is smaller than before leaves no old rows visible.
  for (const auto& row : _rankItems) row->GetObject().SetActive(false);
  const auto* players = tournament->GetLastPlayerGroupUsers(_tournament);
  const TournamentInfo* config = tournament->GetTournament(_tournament);
  const std::string me = tournament->GetTournamentRaveId(_tournament);
  const std::vector<Sprite>* boxes = _content ? &_content->BoxRewardSprites : nullptr;
  // Both the group and the cup's configuration are needed; without either, the count of zero skips
  // the loop and the table stays empty.
  const size_t count = players && config ? players->size() : 0;
  _ownRow = nullptr;
  bool listed = false;
  for (size_t i = 0; i < count; ++i) {
    const auto& player = *(*players)[i];
    // Shared by the list row and the pinned row, so both show the same data. Sprites that are
    // already loaded are passed on at once; otherwise OnContentLoaded delivers them.
    const auto setup = [&](Item_Tournament_Rank& row) {
      row.Setup(_tournament, player.Rank, player.RaveId, player.DisplayName, player.Scores, player.Avatar, this);
      if (boxes) row.UpdateRewardSprite(*boxes);
    };
    // The pool limits the rows drawn, not the players examined. With 20 rows and a group of 30,
    // entry 25 gets no row, but if it is the player it still reaches the part below that fills the
    // pinned row and the panel.
    if (i < _rankItems.size()) {
      _rankItems[i]->GetObject().SetActive(true);
      setup(*_rankItems[i]);
      if (player.RaveId == me) _ownRow = _rankItems[i];
    }
    if (player.RaveId != me) continue;
    // The player's place fills the pinned row and the reward panel, whether or not a row of the pool shows it.
    listed = true;
    setup(*_pinnedRow);
    for (const auto& text : _rankTexts) SetText(text, std::to_string(player.Rank));
    SetText(_getRewardDescription, Controller_Locale::Trans(GetRewardDescriptionLoc + std::to_string(player.Rank)));
    // The reward panel shows places 1 to 3 as a medal and places from 4 on as a number, so one of
    // the two is visible at a time.
    SetShown(_rankTextGetReward, player.Rank > 3);
    if (_getRewardRankImage) {
      _getRewardRankImage->GetObject().SetActive(player.Rank < 4);
      if (const Sprite* medal = At(_getRewardRankImages, player.Rank - 1)) _getRewardRankImage->SetSprite(*medal);
    }
    if (_content) SetPrizeImage(player.Rank);
  }
  // Past the pool the pinned row is the only place the player's row can show.
  if (!listed) _pinnedRow->GetObject().SetActive(false);
  // With no row of their own in the list, OnUpdate never decides about the pinned row, so it is
  // switched on here and stays on.
  if (listed && !_ownRow) _pinnedRow->GetObject().SetActive(true);
  // The search text allows for two missing players: with a group size of 20 it shows up to 17
  // entries and goes away at 18. It is also dropped for a group that counts as old.
  SetShown(_searchingText,
           config && active && static_cast<int>(count) < config->GroupSize - 2 && !tournament->IsGroupOld(_tournament));
  if (_goals) _goals->Setup(active && !tournament->IsEndedIndividualGoals(_tournament), _tournament);
  const int previous = tournament->GetPreviousPlayerRank(_tournament);
  // A smaller number is a better place, so 9 to 4 climbs and 4 to 9 does not. Zero on either side
  // means that a place is unknown, and a player beyond the pool has no row to move.
  if (previous > 0 && _ownRow && _curRank > 0 && _curRank < previous) StartClimb(previous, _curRank);
}

void Window_Tournament_Rating::ResetGo() {
  if (!_scroll) return;
  _scroll->GetObject().SetActive(false);
  _scroll->GetObject().SetActive(true);
}

// Returns a scroll position from 0 to 1 on each axis that brings the target towards the middle of
// the view. Vertically 1 is the top, hence the reversal at the end: content 1000 high, view 400,
// target 100 high at -500 gives y1 = 475 / 800 = 0.594, and then 0.406 + 0.2 * 0.406 = 0.4875. The
// clamps keep targets near an edge from asking for more than the list can scroll.
Vector2 Window_Tournament_Rating::GetScrollCenteredPosition(const Ref<Transform>& target) const {
  if (!target || !_scroll) return {};
  const Vector2 view = _scroll->Viewport().Size();
  const Vector2 content = _scroll->Content().Size();
  const Vector3 local = _scroll->Content().WorldToLocal(target->Position());
  const Vector2 size = target->Size();
  const auto clamp01 = [](float value) { return std::clamp(value, 0.f, 1.f); };
  const float x1 = clamp01((local.x + 0.25f * size.x) / (content.x - 0.5f * view.x));
  const float y1 = clamp01((local.y + 0.25f * size.y) / -(content.y - 0.5f * view.y));
  return {clamp01(x1 - (0.5f * view.x / content.x) * (1 - x1)),
          clamp01(1 - y1 + (0.5f * view.y / content.y) * (1 - y1))};
}

// Shows the player's row travelling from its old place to the new one. The list already holds the
// final order, so the row is taken out, a dummy marks each of the two places, and the row moves
// over the others between them. EndClimb or StopClimb must follow, as they return the row and the
// input.
void Window_Tournament_Rating::StartClimb(int previous, int current) {
  if (!_scroll || !_newPosDummy || !_oldPosDummy || !_ownRow) return;
  Transform& row = _ownRow->GetTransform();
  const int index = row.SiblingIndex();
  // The old place is under the row that shows the place above it; a place below the list is after its last row.
  Ref<Item_Tournament_Rank> anchor;
  for (const auto& candidate : _rankItems) {
    // Unused rows of the pool still carry the text of an earlier filling, so only visible ones may
    // be matched.
    if (!candidate->GetObject().IsActiveInHierarchy()) continue;
    if (candidate->RankText() == std::to_string(previous - 1)) {
      anchor = candidate;
      break;
    }
  }
  // Taken when no visible row shows that place, for instance when the old one lay beyond the pool;
  // the loop runs to the end and so keeps the last visible row.
  if (!anchor) {
    for (const auto& candidate : _rankItems) {
      if (candidate->GetObject().IsActiveInHierarchy()) anchor = candidate;
    }
  }
  // The travel must go upwards, so the old place has to lie below the row. A rise by one, from 5
  // to 4, searches for the row showing 4, which is the player's own, and therefore plays nothing.
  if (!anchor || anchor->GetTransform().SiblingIndex() <= index) return;

  // The pinned copy would show the player twice during the travel. The list gets its full height
  // back too, and OnUpdate leaves both alone while _animating is set.
  _pinnedRow->GetObject().SetActive(false);
  if (_scrollView) _scrollView->SetHeight(_scrollViewHeight);
  if (_scrollGroup) {
    // The player must not scroll while the sequence drives the list; PutRowBack lifts the block.
    _scrollGroup->SetInteractable(false);
    _scrollGroup->SetBlocksRaycasts(false);
  }
  Transform& oldDummy = _oldPosDummy->GetTransform();
  Transform& newDummy = _newPosDummy->GetTransform();
  // A sibling index is the final one, so a dummy that leaves a place before its target counts one less.
  const auto placeNextTo = [](Transform& dummy, const Transform& target, bool after) {
    // For example, a dummy at 2 that goes behind a target at 5 wants 6, but its own departure
    // moves the target to 4, so 5 is the right index. A dummy at 8 that goes before a target at 3
    // simply takes 3.
    int at = target.SiblingIndex() + (after ? 1 : 0);
    if (dummy.SiblingIndex() < at) --at;
    dummy.SetSiblingIndex(at);
  };
  placeNextTo(oldDummy, anchor->GetTransform(), true);
  placeNextTo(newDummy, row, false);
  const float height = row.Size().y;
  // At first the gap is open at the old place and almost closed at the new one. The sequence later
  // swaps the two, so the other rows make way as the player's row arrives.
  _newPosDummy->MinHeight = 1;
  _oldPosDummy->MinHeight = height;
  oldDummy.GetObject().SetActive(true);
  newDummy.GetObject().SetActive(true);
  // Out of the layout, so that it can travel over the other rows.
  row.SetParent(Ref<Transform>(&_scroll->GetTransform()), true);
  row.SetAsLastSibling();

  // Scroll time grows with the distance but stays between 0.5 and 2.1 seconds: 9 to 4 gives 3 *
  // 0.2 + 0.5 = 1.1, and from a rise of ten places on the upper limit holds.
  const float move = static_cast<float>(std::clamp(previous - current - 2, 0, 8)) * 0.2f + 0.5f;
  const Ref<Transform> rowRef(&row), oldRef(&oldDummy), newRef(&newDummy);
  _animating = true;
  _animSequence = Helper_Tween::ReplaceSequence(this, _animSequence);
  _animSequence.AppendInterval(2.5f)
      .InsertCallback(0.05f, {this,
                              [this, rowRef, oldRef] {
                                // Waits a moment after the dummies were switched on, so that their
                                // positions come from the new layout. The list jumps to the old
                                // place and the row is put over the gap there.
                                _scroll->SetNormalizedPosition(GetScrollCenteredPosition(oldRef));
                                ResetGo();
                                rowRef->SetPosition(oldRef->Position());
                              }})
      .Insert(2.5f, Tween::Scale(rowRef, 1.05f, 0.25f))
      .AppendCallback(
          {this, [this, rowRef, oldRef, newRef, move, height] {
             // Built inside the callback and not in advance, because the start and the end of the
             // scroll are positions that are right only at this moment. The inner sequence below
             // is nested for the same reason: the row's goal is read after the list has stopped
             // scrolling.
             TweenSequence scrollIn(this);
             scrollIn
                 .Append(Tween::Value(this, _scroll->VerticalPosition(), GetScrollCenteredPosition(newRef).y, move,
                                      {this, [this](float y) { _scroll->SetVerticalPosition(y); }})
                             .SetEase(Ease::InQuad))
                 .Join(Tween::Value(this, 0, height, 0.5f, {this, [this](float h) { _newPosDummy->MinHeight = h; }}))
                 .AppendCallback({this, [this, rowRef, oldRef, newRef, height] {
                                    ResetGo();
                                    TweenSequence settle(this);
                                    settle.Append(Tween::Move(rowRef, newRef->Position(), 0.5f).SetEase(Ease::OutQuad))
                                        .Join(Tween::Value(this, height, 0, 0.5f,
                                                           {this, [this](float h) { _oldPosDummy->MinHeight = h; }}))
                                        .Append(Tween::Scale(rowRef, 1.f, 0.25f))
                                        .AppendCallback({this, [this] { EndClimb(); }});
                                  }});
           }});
}

// Puts the row back into the list at its new place, and stores the place so that the climb shows once.
void Window_Tournament_Rating::EndClimb() {
  // The row is back in the list before the new place is stored. After that UpdateView finds no
  // improvement and starts no second climb.
  PutRowBack();
  _animSequence = {};
  if (Cup()) Cup()->UpdatePreviousPlayersRank(_tournament);
}

// Undoes everything StartClimb changed, both after a finished climb and after one that was broken
// off. The dummies are switched off, and the row takes the index of the new-place dummy, which
// stays where it was among its siblings even when inactive.
void Window_Tournament_Rating::PutRowBack() {
  _animating = false;
  if (_oldPosDummy) _oldPosDummy->GetObject().SetActive(false);
  if (!_newPosDummy) return;
  Transform& newDummy = _newPosDummy->GetTransform();
  newDummy.GetObject().SetActive(false);
  if (_ownRow && newDummy.Parent()) {
    // World position is not kept, as the list's layout places the row from here on. The scale is
    // set back because the climb had enlarged the row to 1.05.
    _ownRow->GetTransform().SetParent(newDummy.Parent(), false);
    _ownRow->GetTransform().SetSiblingIndex(newDummy.SiblingIndex());
    _ownRow->GetTransform().SetLocalScale(1.f);
  }
  if (_scrollGroup) {
    _scrollGroup->SetInteractable(true);
    _scrollGroup->SetBlocksRaycasts(true);
  }
}

// Breaks off a running climb and does nothing if there is none. The sequence ends first, so that
// none of its callbacks can move the row after it has been put back. Unlike EndClimb it does not
// store the new place, so the climb can still be shown later.
void Window_Tournament_Rating::StopClimb() {
  if (!_animSequence) return;
  _animSequence = Helper_Tween::ResetSequence(_animSequence);
  const float rowHeight = _rankItems.empty() ? 0 : _rankItems.front()->GetTransform().Size().y;
  // Tweens may have stopped halfway, with one dummy nearly flat and the other partly open, so both
  // get a plain row's height.
  if (_newPosDummy) _newPosDummy->MinHeight = rowHeight;
  if (_oldPosDummy) _oldPosDummy->MinHeight = rowHeight;
  PutRowBack();
}

void Window_Tournament_Rating::OnWake() {
  if (Cup()) LoadContent(Cup()->GetCurrentLeague(_tournament));
  if (_back) _back->SetEnabled(false);
  if (_getRewardPrizeImage) _getRewardPrizeImage->SetEnabled(false);
  // The full height is measured once here, before OnUpdate begins to shorten the list for the
  // pinned row; measured later it could be the shortened one.
  if (_scrollView) _scrollViewHeight = _scrollView->Size().y;
}

void Window_Tournament_Rating::OnUpdate() {
  // The player's own row stays in sight: pinned at the bottom while the list has scrolled it away, and the list
  // gives up the room it takes, so that the pinned row covers none of the others.
  if (_ownRow && !_animating) {
    const float own = _ownRow->GetTransform().Position().y;
    const float bottom = _pinnedRow->GetTransform().Position().y;
    // World y grows upwards, so the pinned row appears as soon as the player's own row is level
    // with it or below it. During a climb this is skipped, because the own row is then outside the
    // list.
    _pinnedRow->GetObject().SetActive(own <= bottom);
  }
  UpdateTooltip();
  if (!_scrollView) return;
  const bool pinned = _pinnedRow->GetObject().IsActiveSelf() && !_animating;
  // A list 900 high with a pinned row of 120 gets 780, and all 900 again when the pinned row goes.
  // The comparison below avoids setting the same height every frame.
  const float height = pinned ? _scrollViewHeight - _pinnedRow->GetTransform().Size().y : _scrollViewHeight;
  if (_scrollView->Size().y != height) _scrollView->SetHeight(height);
}

void Window_Tournament_Rating::PlaceTooltip(const Transform& target) {
  Transform& tip = _tooltip->GetTransform();
  // Over the row of the arrow, unless it would reach into the block above the table (a finished cup's collect
  // button there): then under it. Never over the row itself, which holds the name and medal it speaks of.
  const Vector3 at = target.Position();
  // The arrow's parent is taken as the row, because the tip has to clear the whole row and not
  // just the arrow.
  const Rect row = target.Parent() ? target.Parent()->WorldRect() : target.WorldRect();
  const Vector3 scale = tip.WorldScale();
  const float width = tip.Size().x * scale.x, height = tip.Size().y * scale.y;
  // With the row's bottom at 300, a row height of 100 and a tip of 150, the upper edge would be at
  // 550; if the limit lies at 500, the tip goes under the row. Without a limit object it is always
  // placed above.
  const bool under = _maxPosTooltip && row.y + row.height + height > _maxPosTooltip->Position().y;
  // Beside the arrow, but inside the panel: centred on it, the tip would stick out past the panel's rim.
  float x = at.x;
  if (const auto& panel = tip.Parent()) {
    const Rect bounds = panel->WorldRect();
    const float margin = 16 * scale.x;
    // The inner max matters for a tip wider than the panel: the right limit would fall below the
    // left one, which std::clamp does not allow. The tip then keeps to the left margin.
    x = std::clamp(x, bounds.x + width / 2 + margin,
                   std::max(bounds.x + width / 2 + margin, bounds.x + bounds.width - width / 2 - margin));
  }
  // The pivot sits on the edge that touches the row, the top edge when the tip is under it and the
  // bottom edge when over, so the tip's height does not enter into the position below.
  tip.SetPivot({0.5f, under ? 1.f : 0.f});
  tip.SetPosition({x, under ? row.y : row.y + row.height, at.z});
}

// Runs every frame. First the tip follows its row while the list scrolls, then it is closed if the
// player pressed anywhere or the tip was carried up to the limit.
void Window_Tournament_Rating::UpdateTooltip() {
  if (!_tooltip) return;
  if (_tooltipTarget && _tooltip->GetObject().IsActiveSelf()) {
    // While the pinned row is visible it stands in for the player's row in the list, so the tip
    // points at the pinned one and not at a row that has scrolled out of sight.
    const bool pinned = _pinnedRow->GetObject().IsActiveSelf() && _pinnedRow->TooltipPos();
    PlaceTooltip(pinned ? *_pinnedRow->TooltipPos() : *_tooltipTarget);
  }
  const bool pressed = Input::WasPointerPressed() && !_tapDelay;
  const bool tooHigh = _maxPosTooltip && _tooltip->GetTransform().Position().y >= _maxPosTooltip->Position().y;
  if (_tooltip->Shown() && (pressed || tooHigh)) {
    _tooltipTarget = nullptr;
    _tooltip->Hide();
    _tooltip->GetObject().SetActive(false);
  }
  // Cleared at the end and not before, so the opening tap is ignored for exactly one pass.
  _tapDelay = false;
}

void Window_Tournament_Rating::OnTimer(const Tournament_TimerChanged& e) {
  const int second = static_cast<int>(e.Time.Span.TotalSeconds());
  if (std::exchange(_lastSecond, second) != second) SetText(_timer, e.Time.Pretty());
}

void Window_Tournament_Rating::OnWindowHide(const Window_Hide& e) {
  // _blockCloseActions marks a closing that UpdateView forced while the final scores were
  // outstanding; nothing may be opened or settled for it.
  if (!IsOwn(e.Window) || _blockCloseActions || !Cup()) return;
  // The controller decides whether a reward is due. The reward window reads the cup again itself,
  // so only the name is passed on, and that for its league.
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
  f("SpriteLeagueLogos", _leagueLogos);
  f("DurationAnim", _durationAnim);
  f("CollectButton", _collectButton).Required();
  f("PrizeSetup", _prizeSetup).Required();
  f("TitleText", _titleText);
  f("Logo", _logo);
  f("RewardItem", _rewardItem);
  f("Decors", _decors);
  f("PedestalSwfClips", _pedestalClips);
  f("PedestalIdleAnims", _pedestalIdleAnims);
  f("PedestalOpenAnims", _pedestalOpenAnims);
  f("PrizeSwfClips", _prizeClips);
  f("PrizeParticles", _prizeParticles);
  f("AnimStartPos", _animStartPos);
  f("TitleTexts", _titleTexts);
  f("IdleAnims", _idleAnims);
  f("OpenAnims", _openAnims);
  f("ConsolationRewardItem", _consolationRewardItem);
  f("ConsolationDecors", _consolationDecors);
  f("DescriptionText", _descriptionText);
  f("ConsolationSwfClip", _consolationClip);
  f("ConsolationParticle", _consolationParticle);
  f("ConsolationAnimStartPos", _consolationAnimStartPos);
  f("ConsolationTitleText", _consolationTitleText);
  f("ConsolationIdleAnim", _consolationIdleAnim);
  f("ConsolationOpenAnim", _consolationOpenAnim);
}

// ApplyContent has to run first, because it sets _validationAnim, and Setup uses that to choose
// between the animated and the plain course. Content may be null, as happens when its loading
// failed.
void Window_Tournament_Reward::Show(const Ref<SceneObject>& content) {
  ApplyContent(content);
  Setup();
  Controller().Show();
}

void Window_Tournament_Reward::ApplyContent(const Ref<SceneObject>& content) {
  _content = content ? content->GetComponent<Content_Tournament_Reward_Window>() : nullptr;
  _validationAnim = static_cast<bool>(_content);
  // A copy, so that the consolation clip can be handled in the same loop without becoming part of
  // the podium's list.
  std::vector<Ref<ClipPlayer>> clips = _prizeClips;
  if (_consolationClip) clips.push_back(_consolationClip);
  for (const Ref<ClipPlayer>& clip : clips) {
    if (!clip) continue;
    // Without content the clips have nothing to play, so their objects are hidden and the prizes
    // stand there without an opening.
    clip->GetObject().SetActive(_validationAnim);
    if (!_validationAnim) continue;
    clip->SetAutoPlay(false);
    clip->SetClips(_content->PrizeSwfClipAsset);
  }
  if (!_validationAnim) {
    Controller_Tournament& tournament = *Cup();
    Log::TraceErrorFormat(Tag_Cooking_Log::Window,
                          "Window_Tournament_Reward: Get not Content_Tournament_Reward_Window for {0}",
                          tournament.GetCurrentLeague(tournament.GetReadyToCompleteTournamentName()));
  }
}

// Prepares the window for the cup that is ready to complete. Places 1 to 3 get the podium set and
// the rest the consolation set; each branch hides the other's objects, so the window can be shown
// again for a different place.
void Window_Tournament_Reward::Setup() {
  Controller_Tournament& tournament = *Cup();
  _tournament = tournament.GetReadyToCompleteTournamentName();
  // Arms the claim: OnWindowHide raises the flag when it claims, so each Setup permits one claim.
  _claimed = false;
  const int place = tournament.GetPlayerRank(_tournament);
  std::optional<RewardInfo> reward = tournament.GetRewardAtRank(_tournament, place, true);
  const int immortality = tournament.GetImmortalityAtRank(_tournament, place);
  if (const Sprite* sprite = _logo ? At(_leagueLogos, tournament.GetCurrentLeague(_tournament) - 1) : nullptr)
    _logo->SetSprite(*sprite);
  if (!reward && immortality < 1) {
    Log::TraceError(Tag_Cooking_Log::Window, "Window_Tournament_Reward: Reward is Empty");
    Rebind(_collectButton, {this, &Window_Tournament_Reward::OnCollectButton});
  }
  // Only for display. Chest tickets and battle pass extras are combined into this copy, while
  // OnWindowHide asks the controller afresh for the reward to claim.
  RewardInfo shown = reward.value_or(RewardInfo());
  if (const auto& chests = Controller_Chests::Instance()) chests->TournamentCombineWithDefaultTickets(shown, place);
  if (const auto& pass = Controller_Battle_Pass::Instance()) pass->TournamentCombine(shown, place);
  const std::vector<Ref<RewardItem>> items = _prizeSetup->TryInit(shown, immortality);
  // HoldItems and BringItemsIn append to these lists, so entries from an earlier showing would
  // otherwise be animated again.
  _rewardsTrans.clear();
  _rewardsPos.clear();
  const bool podium = place >= 1 && place <= 3;
  if (podium) {
    SetShown(_consolationRewardItem, false);
    for (const auto& decor : _consolationDecors) SetShown(decor, false);
    if (_validationAnim) {
      const Ref<Transform>* from = At(_animStartPos, place - 1);
      HoldItems(items, from ? *from : Ref<Transform>());
      for (size_t i = 0; i < _prizeClips.size(); ++i) {
        if (const std::string* open = At(_openAnims, static_cast<int>(i)); open && _prizeClips[i]) {
          // Play followed at once by Stop selects the opening clip without letting it run. Anim123
          // starts it properly on the first press.
          _prizeClips[i]->Play(*open);
          _prizeClips[i]->Stop();
        }
      }
    }
    SetShown(_rewardItem, true);
    for (const auto& decor : _decors) SetShown(decor, true);
    if (const std::string* title = At(_titleTexts, place - 1)) SetText(_titleText, Trans(*title));
    // With art the button takes two presses: the first runs Anim123, which rebinds the button, and
    // the second goes to OnCollectButton. Without art the first press goes there directly.
    Rebind(_collectButton, {this, [this, place] { _validationAnim ? Anim123(place) : OnCollectButton(); }});
  } else {
    SetShown(_rewardItem, false);
    SetText(_descriptionText, Controller_Locale::TransFormat(DescriptionLoc, place));
    for (const auto& decor : _decors) SetShown(decor, false);
    if (_validationAnim) {
      HoldItems(items, _consolationAnimStartPos);
      if (_consolationClip) {
        _consolationClip->Play(_consolationOpenAnim);
        _consolationClip->Stop();
      }
    }
    SetShown(_consolationRewardItem, true);
    for (const auto& decor : _consolationDecors) SetShown(decor, true);
    SetText(_titleText, Trans(_consolationTitleText));
    Rebind(_collectButton, {this, [this] { _validationAnim ? AnimConsolation() : OnCollectButton(); }});
  }
}

// Shrinks the items to nothing and remembers where they shall emerge. They are still placed by the
// layout at this scale, and BringItemsIn relies on that to read their final positions.
void Window_Tournament_Reward::HoldItems(const std::vector<Ref<RewardItem>>& items, const Ref<Transform>& from) {
  _itemsStart = from;
  for (const Ref<RewardItem>& item : items) {
    if (!item) continue;
    _rewardsTrans.push_back(&item->GetTransform());
    item->GetTransform().SetLocalScale(0.f);
  }
}

void Window_Tournament_Reward::BringItemsIn() {
  // Their places are read now, once the prize's layout has placed them; the start lies in another branch of the
  // card, so it is matched in world space.
  for (const Ref<Transform>& item : _rewardsTrans) {
    // The order matters: the layout's place is stored before the item is moved to the start, since
    // it is the goal of the move below.
    _rewardsPos.push_back(item->AnchoredPosition());
    if (_itemsStart) item->SetPosition(_itemsStart->Position());
  }
  for (size_t i = 0; i < _rewardsTrans.size(); ++i) {
    const Ref<Transform>& item = _rewardsTrans[i];
    // Expects the caller to have set up _seq for this opening. With _durationAnim at 2 an item
    // grows from 2.5 to 3.0, travels from 2.6 to 3.0 and gives a short punch from 3.1 to 3.6, so
    // it is in place before the punch.
    _seq.Insert(_durationAnim + 0.5f, Tween::Scale(item, 1.f, 0.5f))
        .Insert(_durationAnim + 0.6f, Tween::AnchoredMove(item, _rewardsPos[i], 0.4f))
        .Insert(_durationAnim + 1.1f,
                Tween::PunchScale(item, {0.1f, 0.1f, 0.1f}, 0.5f, {.Vibrato = 8, .Elasticity = 1}));
  }
}

// Plays the opening for a podium place: prize and pedestal open, after _durationAnim both change
// to their idle clips and the particles start, and the items fly out last.
void Window_Tournament_Reward::Anim123(int place) {
  // Rebound before anything plays, so that a press during the opening collects and does not start
  // the opening over.
  Rebind(_collectButton, {this, &Window_Tournament_Reward::OnCollectButton});
  const int index = place - 1;
  // Clamped by the number of opening animations, so the prize clip and the particles match the
  // animation At returns: for place 3 with two animations all of them use index 1.
  const int openIndex = _openAnims.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_openAnims.size()) - 1);
  const Ref<ClipPlayer>* prize = At(_prizeClips, openIndex);
  const Ref<ClipPlayer>* pedestal = At(_pedestalClips, index);
  const std::string* open = At(_openAnims, index);
  const std::string* pedestalOpen = At(_pedestalOpenAnims, index);
  const std::string* idle = At(_idleAnims, index);
  const int idleIndex = _idleAnims.empty() ? 0 : std::clamp(index, 0, static_cast<int>(_idleAnims.size()) - 1);
  const std::string* pedestalIdle = At(_pedestalIdleAnims, idleIndex);
  const Ref<ParticleSystem>* particles = At(_prizeParticles, openIndex);
  // At gives null for an empty list and a list may hold empty references, so both are tested here
  // once for all four uses.
  const auto play = [](const Ref<ClipPlayer>* clip, const std::string* name) {
    if (clip && *clip && name) (*clip)->Play(*name);
  };
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  // The callbacks hold pointers into the member lists, not copies of the entries, so those lists
  // must stay unchanged while the sequence runs.
  _seq.AppendCallback({this, [=] { play(prize, open); }})
      .InsertCallback(0.01f, {this, [=] { play(pedestal, pedestalOpen); }})
      .AppendInterval(_durationAnim)
      .AppendCallback({this, [=, this] {
                         if (!_content) return;
                         play(prize, idle);
                         play(pedestal, pedestalIdle);
                         if (particles && *particles) (*particles)->Play();
                       }});
  BringItemsIn();
}

// The counterpart of Anim123 for places outside the podium, with a single clip, no pedestal and
// the same timing for the items.
void Window_Tournament_Reward::AnimConsolation() {
  Rebind(_collectButton, {this, &Window_Tournament_Reward::OnCollectButton});
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  _seq.AppendCallback({this,
                       [this] {
                         if (_consolationClip) _consolationClip->Play(_consolationOpenAnim);
                       }})
      .AppendInterval(_durationAnim)
      .AppendCallback({this, [this] {
                         if (_consolationClip) _consolationClip->Play(_consolationIdleAnim);
                         if (_consolationParticle) _consolationParticle->Play();
                       }});
  BringItemsIn();
}

void Window_Tournament_Reward::OnWindowHide(const Window_Hide& e) {
  // The flag is raised only for this window's own closing, because the test before it ends the
  // expression for others. A second closing event finds it raised and claims nothing.
  if (!IsOwn(e.Window) || std::exchange(_claimed, true) || _tournament.empty()) return;
  Controller_Tournament& tournament = *Cup();
  // Read before the claim moves the league.
  const int direction = tournament.PlayerLeagueMoveDirection(_tournament);
  const int league = tournament.GetCurrentLeague(_tournament);
  const int maxLeague = tournament.GetMaxLeague(_tournament);
  // Reward and immortality are read before ClaimReward, which may leave nothing to read. The
  // values read here are what Helper_Collect presents.
  const std::optional<RewardInfo> reward = tournament.GetRewardToClaim(_tournament, true);
  const int immortality = tournament.GetImmortalityToClaim(_tournament);
  tournament.ClaimReward(_tournament, true);
  // Whatever still stands over the map gives way to the reward's presentation.
  Manager_Window::Instance().TryToHideByBackgroundClick();
  Helper_Collect::Instance().AddTournamentReward(reward.value_or(RewardInfo()), immortality);
  // The old league is passed with the direction, and the league window works out the new one from
  // them. At zero the player stays where they are and no window follows.
  if (direction != 0) {
    if (const auto& starter = MapStarter::Instance())
      starter->OpenTournamentLeagueMoveWindow(league, direction, maxLeague);
  }
}

void Window_Tournament_Reward::OnEnable() { EventManager::Subscribe(this, &Window_Tournament_Reward::OnWindowHide); }

void Window_Tournament_Reward::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Tournament_Reward::OnWindowHide);
  // Stops an opening that is still running, so that its callbacks do not act on a closed window.
  _seq = Helper_Tween::ResetSequence(_seq);
}

// The league change

void Info_League_Change_Window::Describe(Fields& f) {
  f("Parent", Parent).Required();
  f("TitleText", TitleText);
  f("TitleObj", TitleObj);
  f("Delay", Delay);
  f("ClipController", ClipController);
  f("Durations", Durations);
  f("AnimSequencesAction", AnimSequencesAction);
  f("AnimSequencesIdle", AnimSequencesIdle);
  f("Targets", Targets);
}

// Appends the change of league to a sequence the caller provides: the clip is held still, the
// action plays after Delay, and the idle clip follows with the title. The league given here counts
// from zero, since it indexes the animation and target lists directly.
void Info_League_Change_Window::SetupView(int league, const TweenSequence& sequence) const {
  SetShown(TitleObj, false);
  SetText(TitleText, Trans(Format(TitleLoc, league)));
  // Durations is indexed by the animation that really plays: if league 4 falls back to the last of
  // three animations, the duration is taken at index 2 as well.
  const int actionIndex =
      AnimSequencesAction.empty() ? 0 : std::clamp(league, 0, static_cast<int>(AnimSequencesAction.size()) - 1);
  const float* duration = At(Durations, actionIndex);
  const float action = duration ? *duration : 0;
  // The callbacks run after this method has returned, so they capture references and strings by
  // value and not the members or the pointers from At.
  const Ref<ClipPlayer> clip = ClipController;
  const std::string* actionClip = At(AnimSequencesAction, league);
  const std::string* idleClip = At(AnimSequencesIdle, league);
  const Ref<Transform>* target = At(Targets, league);
  const Ref<SceneObject> title = TitleObj;
  sequence.AppendCallback({Parent, [clip] {
                             if (!clip) return;
                             clip->SetAutoPlay(false);
                             clip->Stop();
                           }});
  sequence.InsertCallback(Delay, {Parent, [clip, name = actionClip ? *actionClip : std::string()] {
                                    if (clip) clip->Play(name);
                                  }});
  // With a Delay of 0.5 and an action of 2 seconds, title and idle clip come at 2.5, when the
  // action is over. The title is moved to the league's target before it is shown, so it does not
  // jump.
  sequence.InsertCallback(Delay + action, {Parent, [clip, title, to = target ? *target : Ref<Transform>(),
                                                    name = idleClip ? *idleClip : std::string()] {
                                             if (title) {
                                               if (to) title->GetTransform().SetLocalPosition(to->LocalPosition());
                                               title->SetActive(true);
                                             }
                                             if (clip) clip->Play(name);
                                           }});
}

void Window_Tournament_League_Change::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("UpLeagueInfo", _upLeagueInfo);
  f("DownLeagueInfo", _downLeagueInfo);
  f("UpLeagueChefText", _upChefText);
}

// Takes the league the player has just left. From league 4 with direction 1 and a maximum of 5,
// the league reached is 5, which is not below the maximum, so the text for the top is used.
void Window_Tournament_League_Change::Show(int league, int direction, int maxLeague) {
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
  // The league reached decides: the finished one is below the top whenever the player rises, so it would never
  // tell of reaching the top.
  SetText(_upChefText, Trans(league + direction < maxLeague ? UpLeagueChefTextDefault : UpLeagueChefTextMax));
  SetShown(_upLeagueInfo.Parent, direction > 0);
  SetShown(_downLeagueInfo.Parent, direction <= 0);
  const Info_League_Change_Window& view = direction > 0 ? _upLeagueInfo : _downLeagueInfo;
  _seq = Helper_Tween::ReplaceSequence(this, _seq);
  // Converts the league reached to an index from zero: league 3 with direction 1 gives 3, the
  // entry of league 4, and with direction -1 it gives 1, the entry of league 2.
  view.SetupView(league + direction - 1, _seq);
  Controller().Show();
}

void Window_Tournament_League_Change::OnDisable() { _seq = Helper_Tween::ResetSequence(_seq, true); }

// The rules

void Window_Tournament_Help::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("Description_Target", _descriptionTarget).Required();
  f("PlacesDescription", _placesDescription).Required();
  f("LevelStepDescription", _levelStepDescription).Required();
}

// Can be opened without a cup as well; it then explains the rules with dishes as the target and
// three paid places. A cup in its grace time still counts, so the rules fit the rating the player
// may be looking at.
void Window_Tournament_Help::Show() {
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
  Controller_Tournament* tournament = Cup();
  const std::string name = tournament ? tournament->GetCurrentOrGraceTournament() : std::string();
  _descriptionTarget->SetText(
      Trans(Format("{0}.{1}", Description_TargetLoc, name.empty() ? "dishes" : TargetName(name))));
  // The places that pay in the player's league. The tournament's own count is of its leagues, which would promise
  // prizes to five places where three are paid.
  int paid = 0;
  // A name exists only if the controller does, so testing the name also guards the call through
  // the pointer. The test before IsHardLeague below rests on the same rule.
  if (const auto* places = name.empty() ? nullptr : tournament->GetRewardsByLeagueIndex(name)) {
    // HasRewardAtRank adds one for each place that pays: five places listed with rewards at three
    // of them give 3.
    for (int rank = 1; rank <= static_cast<int>(places->size()); ++rank)
      paid += tournament->HasRewardAtRank(name, rank);
  }
  _placesDescription->SetText(Controller_Locale::TransFormat(PlacesDescriptionLoc, name.empty() ? 3 : paid));
  _levelStepDescription->SetText(
      Trans(!name.empty() && tournament->IsHardLeague() ? HighLeagueDescLoc : LowLeagueDescLoc));
  Controller().Show();
}

// The player's name

void Window_Tournament_Login::Describe(Fields& f) {
  f("FakeName", _fakeName).Required();
  f("RegenButton", _regenButton).Required();
  f("ConfirmButton", _confirmButton);
  f("Avatar_Player", _avatar);
  f("PremiumFrame", _premiumFrame);
}

// Fills the window only while the tournament is available, but shows it in any case.
void Window_Tournament_Login::Show() {
  Controller_Tournament* tournament = Cup();
  if (tournament && tournament->Available()) {
    const auto& pass = Controller_Battle_Pass::Instance();
    SetShown(_premiumFrame, pass && pass->IsPremiumActive());
    const std::string current = tournament->GetCurrentTournamentName();
    if (const auto* player = tournament->GetLastPlayerInfo(current)) {
      _fakeName->SetText(Controller_Tournament::TryModifyDisplayName(player->DisplayName));
      // Marked only when a player entry existed, that is, when a name could be shown.
      // OpenRelevantTournamentWindow asks about this mark before it offers the login window.
      tournament->ApplyTournamentLoginAppear(current);
    }
    Rebind(_regenButton, {this, &Window_Tournament_Login::OnRegenerate});
    Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
    if (_avatar) _avatar->SetupSelf();
  }
  Controller().Show();
}

void Window_Tournament_Login::OnRegenerate() {
  Sound::Play(AudioEvent::MenuClick);
  const auto& social = Controller_Social::Instance();
  if (!social) return;
  social->TryUpdateCurrentUserName("");
  // Read back from the profile after the update, so the window shows the name that was really
  // stored and in the same form as in the table.
  _fakeName->SetText(Controller_Tournament::TryModifyDisplayName(social->CurrentUser().DisplayName));
}

void Window_Tournament_Login::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window)) return;
  // The rating follows however the window was closed, by the confirm button or otherwise, because
  // the choice of name is optional.
  if (const auto& starter = MapStarter::Instance()) starter->TryOpenCurrentWindow_Tournament_Rating();
}

void Window_Tournament_Login::OnEnable() { EventManager::Subscribe(this, &Window_Tournament_Login::OnWindowHide); }
void Window_Tournament_Login::OnDisable() { EventManager::Unsubscribe(this, &Window_Tournament_Login::OnWindowHide); }

// The hard leagues' towns

void Window_Tournament_City_Hard_League::Describe(Fields& f) {
  f("RankText", _rankText);
  f("TitleText", _titleText).Required();
  f("DescriptionText", _descriptionText).Required();
  f("ConfirmText", _confirmText);
  f("CancelText", _cancelText);
  f("ConfirmButton", _confirmButton).Required();
  f("CancelButton", _cancelButton);
  f("FirstCityHardRowSet", _firstCityHardRowSet);
  f("NoProgressCitySet", _noProgressCitySet);
}

// Serves both notices of this window. The flag selects the set of texts and is kept for
// OnWindowHide, which marks the first hard town as told only for that notice.
void Window_Tournament_City_Hard_League::Setup(bool first) {
  _isMoveCity = false;
  _isApplyFirst = first;
  Rebind(_confirmButton, {this, [this] {
                            // Set before Hide, because OnWindowHide reads it to tell a confirmed
                            // move from a plain closing. Cancel leaves it false.
                            _isMoveCity = true;
                            Controller().Hide();
                          }});
  Rebind(_cancelButton, {this, [this] { Controller().Hide(); }});
  if (_rankText) {
    Controller_Tournament* tournament = Cup();
    const std::string name = tournament ? tournament->GetCurrentOrGraceTournament() : std::string();
    const auto* player = tournament ? tournament->GetLastPlayerInfo(name) : nullptr;
    // Without an entry for the player the text becomes -1, but the line that follows hides the
    // label in that case.
    const int rank = player ? tournament->GetPlayerRank(name) : -1;
    _rankText->SetText(std::to_string(rank));
    _rankText->GetObject().SetActive(player && tournament->IsTournamentActive(name) && player->Scores > 0 && rank > 0);
  }
  const auto& keys = first ? _firstCityHardRowSet : _noProgressCitySet;
  // The order is fixed by the data: title, description, confirm, cancel, the same in both key
  // sets. A shorter set leaves the remaining texts as they are.
  const Ref<Text> texts[] = {_titleText, _descriptionText, _confirmText, _cancelText};
  for (size_t i = 0; i < std::size(texts) && i < keys.size(); ++i) SetText(texts[i], Trans(keys[i]));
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
    // The player may already be in a town that counts, in which case confirming just closes the
    // window. Otherwise the map travels to the town the controller names, if it names one.
    if (tournament->IsCityCorrect(CityHelper::CurCityName())) return;
    const std::string city = tournament->GetMaxRealCityName();
    if (const auto& map = Controller_Map::Instance(); map && !city.empty()) map->TryGoToCity(city);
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

// The league panel is off by default; ShowWithLeague alone switches it on, after Show has run.
void Window_Tournament_League_Info::OnWake() {
  if (_leagueInfo) _leagueInfo->GetObject().SetActive(false);
}

void Window_Tournament_League_Info::Show() {
  // Recorded on both ways in, since ShowWithLeague passes through here as well.
  if (Controller_Tournament* tournament = Cup()) tournament->SetLeagueHelpAppeared(true);
  Controller().Show();
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
}

void Window_Tournament_League_Info::ShowWithLeague() {
  Show();
  if (!_leagueInfo) return;
  _leagueInfo->GetObject().SetActive(true);
  // Set up after its object has been made active, as OnWake had switched it off.
  _leagueInfo->Setup(false);
}

// The raise to a hard league

void Window_Tournament_Raise_Hard_League::Describe(Fields& f) {
  f("ConfirmButton", _confirmButton).Required();
  f("IconLeague", _iconLeague);
  f("SpriteLeague4", _spriteLeague4);
  f("SpriteLeague5", _spriteLeague5);
}

// The level is kept for OnWindowHide, which opens it when the notice closes; an empty one means
// that only the notice was wanted.
void Window_Tournament_Raise_Hard_League::Show(const LevelId& level) {
  _levelId = level;
  Show();
}

void Window_Tournament_Raise_Hard_League::Show() {
  Rebind(_confirmButton, {this, [this] { Controller().Hide(); }});
  const int league = Cup() ? Cup()->GetCurrentLeague(Cup()->GetCurrentTournamentName()) : 0;
  if (_iconLeague) {
    // There are pictures for leagues 4 and 5 only. For any other league, including 0 without a
    // controller, the icon is disabled so that it does not show a wrong one.
    _iconLeague->SetEnabled(league == 4 || league == 5);
    if (league == 4 || league == 5) _iconLeague->SetSprite(league == 5 ? _spriteLeague5 : _spriteLeague4);
  }
  Controller().Show();
}

void Window_Tournament_Raise_Hard_League::OnWindowHide(const Window_Hide& e) {
  if (!IsOwn(e.Window) || !Cup()) return;
  // Noted on every closing of this window, whether or not a level follows, so the notice counts as
  // seen.
  Cup()->ApplyRaiseHardLeague();
  const auto& starter = MapStarter::Instance();
  const auto& map = Controller_Map::Instance();
  // The map may have been left while the notice stood open, so it is checked again before a play
  // window is put on it.
  if (starter && map && map->IsMapActive() && _levelId.IsExists()) starter->OpenPlayWindow(_levelId);
}

void Window_Tournament_Raise_Hard_League::OnEnable() {
  EventManager::Subscribe(this, &Window_Tournament_Raise_Hard_League::OnWindowHide);
}
void Window_Tournament_Raise_Hard_League::OnDisable() {
  EventManager::Unsubscribe(this, &Window_Tournament_Raise_Hard_League::OnWindowHide);
}
