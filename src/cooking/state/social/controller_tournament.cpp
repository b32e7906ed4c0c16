/*
 * Runs the player's side of timed tournaments: which one is current, which has ended and waits to
 * be closed, how the league moves, and what the rank and the individual goals pay. _localConfig
 * holds the schedule and rewards, _serviceState the groups, and _saveState what is loaded and
 * saved with the profile. Update drives it: it asks for the final scores of an ended tournament,
 * or else looks after the current one. ApplyComplete, reached through ClaimReward or
 * TryCompleteTournamentWithoutProgress, closes a tournament, which then counts as neither current
 * nor ready.
 */
#include "cooking/state/social/controller_tournament.h"
#include "cooking/ui/window_events/event_tournament_windows.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/strings.h"
#include "cooking/state/campaign/controller_city.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/core/features.h"
#include "cooking/state/economy/controller_immortality.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/state/live_ops/controller_battle_pass.h"
#include "cooking/state/live_ops/controller_chef_card.h"
#include "cooking/state/live_ops/controller_chests.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/utils/helper_extra_target.h"
#include "cooking/utils/text_utils.h"
#include "events/avatar_events.h"
#include "events/balance_events.h"
#include "events/battle_pass_events.h"
#include "events/chests_events.h"
#include "events/level_events.h"
#include "events/social_events.h"
#include "events/tournament_events.h"
#include "framework/log/log.h"
#include "ids/reward_type.h"

REGISTER_STATE_CONTROLLER(Controller_Tournament);

using namespace Tournament;

namespace {

constexpr int Tag = Tag_Cooking_Log::Tournaments;
// Ranks from this value up are taken as not known, and neither league nor subleague moves on them.
constexpr int UnknownRank = 999;

DateTime Now() { return TimedEvents::Now(); }

}  // namespace

Controller_Tournament::Controller_Tournament(Ref<IGameState> owner)
    : Controller_State(std::move(owner)), _impl(std::make_unique<Controller_Network_Tournament>()) {
  Listen(&Controller_Tournament::OnLevelEnd);
  Listen(&Controller_Tournament::OnStandartNameChange);
}

void Controller_Tournament::Load(XmlNode node) { _saveState.Load(node); }

void Controller_Tournament::PostLoad() {
  ReloadCurrentConfig();
  // Flags for any tournament show that the player has met tournaments before. IsMinLevelPassed
  // then lets the player in whatever level is unlocked, so a later change of the unlock level in
  // the config does not shut out someone already playing.
  if (!_saveState.StateFlags.empty()) _saveState.EverAppeared = true;
  TournamentWindowEvents::Register();
}

void Controller_Tournament::Save(XmlNode node) { _saveState.Save(node); }

void Controller_Tournament::TryRefreshConfig() { ReloadCurrentConfig(); }

void Controller_Tournament::Reset() {
  // ClaimReward subscribes this handler by hand, so it is taken off by hand too. The flag has to
  // go back to false with it, or the next ClaimReward would believe it is still subscribed and the
  // collected reward would go unnoticed.
  if (_listensForCollect) EventManager::Unsubscribe(this, &Controller_Tournament::OnRewardCollected);
  _listensForCollect = false;
  Controller_State::Reset();
}

void Controller_Tournament::ReloadCurrentConfig() {
  // Replaces the whole config, so a pointer taken earlier from GetTournament or GetTournamentsInfo
  // must not be used after a reload.
  _localConfig = TimedEvents::LoadConfig<TournamentsConfig>(Tag, "Loading embedded tournaments config fail!");
}

// Readiness.

bool Controller_Tournament::IsReadyToUse() const {
  const auto& download = Controller_Download::Instance();
  return download && download->IsConnected() && TimedEvents::IsTimeAvailable();
}

bool Controller_Tournament::IsMinLevelPassed() const {
  // Comes before the EverAppeared test on purpose of order: a true answer from this method means
  // that a config is loaded, and Update relies on that when it reads the start league without a
  // check of its own.
  if (!_localConfig) return false;
  if (_saveState.EverAppeared) return true;
  const auto& progress = Controller_Progress::Instance();
  return progress && _localConfig->Common.UnlockLevel.IsLessOrEquals(progress->UnlockedMaxLevelId());
}

bool Controller_Tournament::HasInfo() const {
  const std::string ready = GetReadyToCompleteTournamentName();
  // An ended tournament that waits to be closed decides alone. When its group is not loaded the
  // answer is false, even if the current tournament has its group.
  if (!ready.empty()) return HasGroupInfo(ready);
  const std::string current = GetCurrentTournamentName();
  return !current.empty() && HasGroupInfo(current);
}

bool Controller_Tournament::IsScoreServerAvailable() const {
  return HasInfo() && _scoreAPIAccessible && TimedEvents::IsTimeAvailable();
}

bool Controller_Tournament::Appeared() const {
  const std::string name = GetCurrentOrGraceTournament();
  return !name.empty() && IsTournamentAppeared(name);
}

void Controller_Tournament::SetLeagueHelpAppeared(bool value) {
  // The flag goes one way: once it is true, further calls neither change nor save it, and passing
  // false cannot clear it.
  if (_saveState.LeagueHelpAppeared) return;
  _saveState.LeagueHelpAppeared = value;
  if (Owner) Owner->Save();
}

// Schedule.

const TournamentInfo* Controller_Tournament::GetTournament(std::string_view name) const {
  // A result other than null also proves that _localConfig is loaded. Methods below read
  // _localConfig->Info right after a successful GetTournament for that reason.
  return name.empty() || !_localConfig ? nullptr : _localConfig->FindTournament(name);
}

bool Controller_Tournament::IsActive(const TournamentInfo& tournament) const {
  const DateTime now = Now();
  // Both ends belong to the running time, and IsEnded starts strictly after the end. With an end
  // at 12:00:00 the tournament is still active at 12:00:00 and is ended from the next instant on,
  // so it is never both. A running tournament for which the player has no group does not count as
  // active.
  return tournament.Start <= now && now <= tournament.EndTime() && tournament.Enabled &&
         HasGroupForTournament(tournament.Name) && !IsComplete(tournament.Name);
}

bool Controller_Tournament::IsEnded(const TournamentInfo& tournament) const { return Now() > tournament.EndTime(); }

bool Controller_Tournament::IsTournamentActive(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament && IsActive(*tournament);
}

std::string Controller_Tournament::GetCurrentTournamentName() const {
  if (!_localConfig) return {};
  for (const auto& tournament : _localConfig->Tournaments) {
    // The first match in config order wins when the times of two joined tournaments overlap.
    if (IsActive(tournament)) return tournament.Name;
  }
  return {};
}

bool Controller_Tournament::IsTournamentEnded(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament && IsEnded(*tournament);
}

std::string Controller_Tournament::GetReadyToCompleteTournamentName() const {
  if (!_localConfig) return {};
  for (const auto& tournament : _localConfig->Tournaments) {
    // Three conditions make a tournament ready to complete: the player has a group in it, its time
    // is over, and its Completed flag is not set. When several wait, the first in config order is
    // answered until ApplyComplete marks it, and then the next one comes up.
    if (HasGroupForTournament(tournament.Name) && IsEnded(tournament) && !IsComplete(tournament.Name)) {
      return tournament.Name;
    }
  }
  return {};
}

bool Controller_Tournament::IsTournamentInGracePeriod(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  // Looks at the upper bound alone, so it is also true before and during the tournament;
  // GetCurrentOrGraceTournament passes a name that is known to have ended. With an end at 12:00
  // and 30 grace minutes the answer stays true up to and including 12:30.
  return tournament && Now() <= tournament->EndTime() + _localConfig->Info.GraceMinutes.Span;
}

std::string Controller_Tournament::GetCurrentOrGraceTournament() const {
  std::string ready = GetReadyToCompleteTournamentName();
  // During the grace period the ended tournament goes ahead of one already running. Once that
  // period is over, the running one is answered even if the ended one is still not completed.
  if (!ready.empty() && IsTournamentInGracePeriod(ready)) return ready;
  return GetCurrentTournamentName();
}

bool Controller_Tournament::IsTournamentCanBeStarted(const TournamentInfo* tournament) const {
  if (!tournament || !tournament->Enabled) return false;
  const DateTime now = Now();
  // The window for joining is narrower than the tournament. With a start at 10:00, a delay of 120
  // seconds, an end at 12:00 and 30 last minutes, a group can be asked for from 10:02 to 11:30.
  return now >= tournament->Start.AddSeconds(StartDelayInSecs()) &&
         now <= tournament->EndTime() - _localConfig->Info.LastMinutes.Span;
}

std::string Controller_Tournament::GetNotInitializedStartedTournament() const {
  if (!_localConfig) return {};
  std::string found;
  for (const auto& tournament : _localConfig->Tournaments) {
    // The loop goes on after a match, so the last fitting tournament in config order is returned,
    // whereas GetCurrentTournamentName stops at the first.
    if (IsTournamentCanBeStarted(&tournament) && !HasGroupForTournament(tournament.Name)) found = tournament.Name;
  }
  return found;
}

std::string Controller_Tournament::GetEndedTournamentWithoutProgress() const {
  if (!_localConfig) return {};
  for (const auto& tournament : _localConfig->Tournaments) {
    if (!IsEnded(tournament) || !HasTournamentFlags(tournament.Name) || IsComplete(tournament.Name)) continue;
    // The first ended, flagged and uncompleted tournament settles the answer. With no queued
    // score, or a local score of zero or less, its name is returned. With a positive one the
    // result is empty and later tournaments are not looked at in this call.
    const auto* score = _saveState.QueueScores.Find(tournament.Name);
    return !score || score->LocalCache <= 0 ? tournament.Name : std::string();
  }
  return {};
}

std::string Controller_Tournament::GetNextTournamentName() const {
  if (!TimedEvents::IsTimeAvailable() || !IsReadyToUse() || !IsMinLevelPassed() || !_localConfig) return {};
  const TournamentInfo* next = nullptr;
  for (const auto& tournament : _localConfig->Tournaments) {
    // A tournament that has started but gave the player no group is not active, so it is not
    // skipped here and can be named as the next one.
    if (IsEnded(tournament) || IsActive(tournament)) continue;
    if (!next || tournament.Start < next->Start) next = &tournament;
  }
  return next ? next->Name : std::string();
}

bool Controller_Tournament::HasActiveTournamentAt(DateTime time) const {
  if (!_localConfig) return false;
  return std::ranges::any_of(_localConfig->Tournaments, [&](const TournamentInfo& tournament) {
    return tournament.Enabled && tournament.Start <= time && time < tournament.EndTime();
  });
}

bool Controller_Tournament::IsAvailableOrHasFutureTournaments() const {
  if (Available()) return true;
  if (!_localConfig || !TimedEvents::IsTimeAvailable()) return false;
  const DateTime now = Now();
  return std::ranges::any_of(_localConfig->Tournaments, [&](const TournamentInfo& tournament) {
    return tournament.Enabled && tournament.Start > now;
  });
}

bool Controller_Tournament::IsWaitingFinalScoreUpdate(std::string_view name) const {
  if (DebugIndividualGoals || name.empty() || name != GetReadyToCompleteTournamentName()) return false;
  const TournamentInfo* tournament = GetTournament(name);
  if (!tournament) return false;
  const GroupInfo* group = FindGroup(name);
  // Scores fetched before the grace period is over can still change. With an end at 12:00 and 30
  // grace minutes, a group updated at 12:10 is still waited for, and one updated at 12:30 is
  // final. A group that is not loaded at all counts as waiting too.
  return !group || group->UpdateTime < tournament->EndTime() + _localConfig->Info.GraceMinutes.Span;
}

DateTime Controller_Tournament::GetTournamentStartTime(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? tournament->Start : DateTime::MinValue();
}

DateTime Controller_Tournament::GetTournamentEndTime(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? tournament->EndTime() : DateTime::MinValue();
}

bool Controller_Tournament::HasGroupInfo(std::string_view name) const { return FindGroup(name) != nullptr; }

const GroupInfo* Controller_Tournament::FindGroup(std::string_view name) const {
  const auto* group = _serviceState.TournamentGroups.Find(std::string(name));
  return group ? group->get() : nullptr;
}

bool Controller_Tournament::HasUnfinishedTournamentInState() const {
  if (!_localConfig) return false;
  return std::ranges::any_of(_localConfig->Tournaments, [&](const TournamentInfo& tournament) {
    // A tournament without a record does not count as unfinished; it takes a record whose
    // Completed flag is not set.
    const auto* flags = FindFlags(tournament.Name);
    return flags && !flags->Completed;
  });
}

const TournamentsCommonInfo* Controller_Tournament::GetTournamentsInfo() const {
  return _localConfig ? &_localConfig->Info : nullptr;
}

namespace {

/// Spreads the players over the range by their ids. The game's chance is left alone, so that a seeded run plays
/// the same with a tournament as without.
int SpreadByPlayer(const std::string& raveId, std::string_view what, int min, int max) {
  // Also keeps the modulus below above zero. The range leaves out max: with min 10, max 40 and a
  // hash of 95 the result is 10 + 95 % 30 = 15. The text in what goes into the hash, so one player
  // gets unrelated values for the start and the final delay.
  if (max <= min) return min;
  const size_t hash = std::hash<std::string>()(raveId + "/" + std::string(what));
  return min + static_cast<int>(hash % static_cast<size_t>(max - min));
}

}  // namespace

int Controller_Tournament::StartDelayInSecs() const {
  if (!_localConfig) return 0;
  // A negative value means not worked out yet. Once set, the delay is handed out again unchanged,
  // so the start of the joining window does not shift between calls, even when a reload brings
  // other limits.
  if (_cachedStartDelay < 0) {
    const auto& info = _localConfig->Info;
    _cachedStartDelay =
        static_cast<float>(SpreadByPlayer(GetCurrentRaveId(), "start", info.FirstReqMinDelay, info.FirstReqMaxDelay));
  }
  return static_cast<int>(_cachedStartDelay);
}

int Controller_Tournament::RequestDelayInSecs() const {
  if (!_localConfig) return 0;
  // Spreads the players' final score requests over 0 up to MaxRandomDelay seconds, the upper bound
  // left out. The value has to stay the same between calls: TryCompleteExpiredTournaments adds it
  // to the request time and Update takes it off again.
  if (_cachedDelay < 0)
    _cachedDelay = SpreadByPlayer(GetCurrentRaveId(), "final", 0, _localConfig->Info.MaxRandomDelay);
  return _cachedDelay;
}

// The per-frame driver.

void Controller_Tournament::Update() {
  if (!IsReadyToUse() || !IsMinLevelPassed()) return;
  // std::exchange answers the old value, so this block is tried once, on the first frame that
  // passes the checks above. NewPlayer is left set here; it is UpdateLeague that clears it, so a
  // player who has not yet finished a tournament gets the start league again in the next session.
  if (!std::exchange(_first, true) && _saveState.NewPlayer) {
    _saveState.LeagueIndex = _localConfig->Info.StartLeague;
    if (Owner) Owner->Save();
  }
  // True means that no ended tournament is waiting, so the current one can be served. While one is
  // waiting, the other branch works towards its final scores.
  if (TryCompleteExpiredTournaments()) {
    RunCurrentTournament();
  } else {
    const std::string ready = GetReadyToCompleteTournamentName();
    // TryCompleteTournamentWithoutProgress stands last because it does more than test: it can
    // close a tournament and fire events. It is therefore tried only once the request time has
    // passed, and when it succeeds no scores are asked for in this frame.
    if (!ready.empty() && _needToCompleteTournament && Now() > _finishRequestTime &&
        !TryCompleteTournamentWithoutProgress()) {
      const GroupInfo* group = FindGroup(ready);
      // Taking the delay off gives the end of the grace period. With an end at 12:00, 30 grace
      // minutes and a delay of 45 seconds, _finishRequestTime is 12:30:45: requests start after
      // that moment and stop once the group carries an UpdateTime of 12:30:00 or later.
      if (group && group->UpdateTime < _finishRequestTime.AddSeconds(-RequestDelayInSecs())) {
        RequestGroupScoresWithCooldown(ready);
      }
    }
  }
  Queue_UpdatedScores();
}

void Controller_Tournament::RunCurrentTournament() {
  const std::string current = GetCurrentTournamentName();
  // Without a current tournament the player may still be able to join one, so a table is asked
  // for; otherwise the group already held is checked for its age.
  current.empty() ? TryReceiveTournamentTableName() : CheckIfGroupIsOutdated(current);
  UpdateActiveState();
  RequestGroupScores();
}

bool Controller_Tournament::TryCompleteExpiredTournaments() {
  // While the flag is set, the preparation below has been done for the waiting tournament. Without
  // this test the finish time would be set and the scores requested on each frame.
  if (_needToCompleteTournament) return false;
  const std::string ready = GetReadyToCompleteTournamentName();
  if (ready.empty()) return true;
  const TournamentInfo* tournament = GetTournament(ready);
  if (!tournament) return false;
  // The player's own delay comes on top of the grace period, so the members of one group do not
  // all ask for the final scores at the same second.
  _finishRequestTime = (tournament->EndTime() + _localConfig->Info.GraceMinutes.Span).AddSeconds(RequestDelayInSecs());
  _infoCooldown = 0;
  RequestGroupScores(ready);
  _needToCompleteTournament = true;
  return false;
}

bool Controller_Tournament::TryCompleteTournamentWithoutProgress() {
  const std::string name = GetEndedTournamentWithoutProgress();
  if (name.empty()) return false;
  // The two marks belong to the tournament that is ready to complete. If another one is being
  // closed here, they stay as they are, so that the ready one still gets its final scores.
  if (name == GetReadyToCompleteTournamentName()) _needToCompleteTournament = _isServerRequest = false;
  LogTournamentEnd(name, std::nullopt);
  // Must come before RunCurrentTournament below, which looks up the current tournament and has to
  // see this one as completed.
  ApplyComplete(name, true);
  EventManager::Fire(Tournament_StateChanged{name});
  RunCurrentTournament();
  return true;
}

void Controller_Tournament::UpdateActiveState() {
  if (!Available()) return;
  const DateTime now = Now();
  for (const auto& tournament : _localConfig->Tournaments) {
    if (IsActive(tournament)) {
      // Compares the previous check with the start, so the change is told once. With a start at
      // 10:00:00, a previous check at 9:59:59 and the present one at 10:00:01, the event fires
      // now; the next check finds 10:00:01 stored and stays quiet. The timer event below goes out
      // on each call while the tournament is active.
      if (_lastCheckedTime < tournament.Start) EventManager::Fire(Tournament_StateChanged{tournament.Name});
      EventManager::Fire(Tournament_TimerChanged{tournament.Name, TimeDelta(tournament.EndTime() - now)});
    } else if (IsEnded(tournament) && _lastCheckedTime < tournament.EndTime()) {
      EventManager::Fire(Tournament_StateChanged{tournament.Name});
    }
  }
  // Stored after the loop, so that all tournaments are measured against the same previous check.
  // Set any earlier, it would hide the starts and ends that lie between the two checks.
  _lastCheckedTime = now;
}

// Flags of one tournament.

const TournamentStateFlags* Controller_Tournament::FindFlags(std::string_view name) const {
  return name.empty() ? nullptr : _saveState.StateFlags.Find(std::string(name));
}

TournamentStateFlags* Controller_Tournament::GetOrCreateTournamentFlags(std::string_view name) {
  if (name.empty()) return nullptr;
  const std::string key(name);
  if (auto* flags = _saveState.StateFlags.Find(key)) return flags;
  TournamentStateFlags flags;
  flags.Name = key;
  _saveState.StateFlags.Set(key, std::move(flags));
  // Looked up again because the local record was moved into the map: the caller must get the
  // stored record, or its changes would be lost.
  return _saveState.StateFlags.Find(key);
}

bool Controller_Tournament::HasTournamentFlags(std::string_view name) const { return FindFlags(name) != nullptr; }

bool Controller_Tournament::GetNewGroupReceiveFlag(std::string_view name) const {
  const auto* flags = FindFlags(name);
  return flags && flags->NewGroupReceived;
}

// The times are read from the record, made when missing, as the statistics ask for them.
DateTime Controller_Tournament::GetTournamentGroupCreationTime(std::string_view name) {
  // Asking for a time can add a record for the name, after which HasTournamentFlags answers true
  // for it. Nothing is saved here, and an empty name gives the minimum time without adding
  // anything.
  const auto* flags = GetOrCreateTournamentFlags(name);
  return flags ? flags->GroupCreationTime : DateTime::MinValue();
}
DateTime Controller_Tournament::GetTournamentGroupReceiveTime(std::string_view name) {
  const auto* flags = GetOrCreateTournamentFlags(name);
  return flags ? flags->GroupReceiveTime : DateTime::MinValue();
}
DateTime Controller_Tournament::GetTournamentActualStartTime(std::string_view name) {
  const auto* flags = GetOrCreateTournamentFlags(name);
  return flags ? flags->ActualStartTime : DateTime::MinValue();
}

template <class Flag>
void Controller_Tournament::ApplyFlag(std::string_view name, Flag flag, std::string_view error) {
  if (name.empty()) return Log::TraceError(Tag, error);
  // The flag to set is passed as a pointer to a member, which lets one body serve all the Apply
  // methods. GetOrCreateTournamentFlags gives null for an empty name, and that case was turned
  // away above.
  GetOrCreateTournamentFlags(name)->*flag = true;
  if (Owner) Owner->Save();
}

template <class Flag>
bool Controller_Tournament::ReadFlag(std::string_view name, Flag flag, std::string_view error) const {
  // The comma expression logs and then returns false. Unlike ApplyFlag, reading never creates a
  // record; a tournament without one reads as false for whichever flag is asked.
  if (name.empty()) return Log::TraceError(Tag, error), false;
  const auto* flags = FindFlags(name);
  return flags && flags->*flag;
}

void Controller_Tournament::ApplyTournamentAppear(std::string_view name) {
  ApplyFlag(name, &TournamentStateFlags::Appeared, "ApplyEventAppear: invalid tournament name!");
}
bool Controller_Tournament::IsTournamentAppeared(std::string_view name) const {
  return ReadFlag(name, &TournamentStateFlags::Appeared, "IsTournamentAppeared: invalid tournament name!");
}
void Controller_Tournament::ApplyTournamentNoticeAppear(std::string_view name) {
  ApplyFlag(name, &TournamentStateFlags::NoticeShown, "ApplyTournamentNoticeAppear: invalid tournament name!");
}
bool Controller_Tournament::IsTournamentNoticeAppeared(std::string_view name) const {
  return ReadFlag(name, &TournamentStateFlags::NoticeShown, "IsTournamentNoticeAppeared: invalid tournament name!");
}
void Controller_Tournament::ApplyTournamentLoginAppear(std::string_view name) {
  ApplyFlag(name, &TournamentStateFlags::LoginAppeared, "ApplyTournamentLoginAppear: invalid tournament name!");
}
bool Controller_Tournament::IsTournamentLoginAppeared(std::string_view name) const {
  return ReadFlag(name, &TournamentStateFlags::LoginAppeared, "IsTournamentLoginAppeared: invalid tournament name!");
}
void Controller_Tournament::ApplyFirstLose(std::string_view name) {
  ApplyFlag(name, &TournamentStateFlags::FirstFail, "ApplyFirstLose: invalid tournament name!");
}
bool Controller_Tournament::IsFirstLose(std::string_view name) const {
  return ReadFlag(name, &TournamentStateFlags::FirstFail, "IsFirstLose: invalid tournament name!");
}
void Controller_Tournament::ApplyFirstCityHard(std::string_view name) {
  ApplyFlag(name, &TournamentStateFlags::FirstCityHard, "FirstCityHard: invalid tournament name!");
}
bool Controller_Tournament::IsComplete(std::string_view name) const {
  return ReadFlag(name, &TournamentStateFlags::Completed, "IsComplete: invalid tournament name!");
}

void Controller_Tournament::ApplyComplete(std::string_view name, bool completed) {
  if (name.empty()) return Log::TraceError(Tag, "ApplyComplete: invalid tournament name!");
  GetOrCreateTournamentFlags(name)->Completed = completed;
  // The goals' marks are kept once, not per tournament, so closing one tournament clears them for
  // the next. Rewards still uncollected must be paid before this point.
  ResetIndividualGoalsStates(name);
  if (Owner) Owner->ForceSave();
}

bool Controller_Tournament::NeedShowWindow_Tournament_Login() const {
  if (!Available()) return false;
  const std::string current = GetCurrentTournamentName();
  const PlayerInfo* player = GetLastPlayerInfo(current);
  const auto& social = Controller_Social::Instance();
  // A missing social controller counts as not logged in, so the window may still be shown.
  return player && player->Scores > 0 && !IsTournamentLoginAppeared(current) && !(social && social->IsFacebookLogged());
}

// Leagues.

int Controller_Tournament::GetCurrentLeague(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  if (!tournament) return _saveState.LeagueIndex;
  // The saved league can lie above what this tournament offers: league 5 in a tournament with four
  // leagues is played as league 4, while the saved value stays 5. The inner std::max keeps the
  // upper bound at 1 or more, since std::clamp needs bounds in order. For an unknown name the
  // saved league comes back as it is.
  return std::clamp(_saveState.LeagueIndex, 1, std::max(1, tournament->MaxLeague));
}

int Controller_Tournament::GetMaxLeague(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? tournament->MaxLeague : 0;
}

bool Controller_Tournament::IsHardLeague() const {
  return _localConfig && GetCurrentLeague(GetCurrentTournamentName()) >= _localConfig->Info.MinHardLeague;
}

int Controller_Tournament::GetMaxSubLeagueForLeague(int league) const {
  if (!_localConfig) return 1;
  const auto& info = _localConfig->Info;
  const auto found = std::ranges::find(info.CountSubleagues, league, &CountSubleague::League);
  // A league missing from the list gets HiddenLeague as its limit. For a listed one, a positive
  // MaxHiddenLeague caps the count: a count of 6 with a cap of 4 gives 4, and with a cap of 0 it
  // gives 6.
  if (found == info.CountSubleagues.end()) return info.HiddenLeague;
  return info.MaxHiddenLeague > 0 ? std::min(found->Count, info.MaxHiddenLeague) : found->Count;
}

float Controller_Tournament::GetRatingPercent(int rank, std::string_view name) const {
  const GroupInfo* group = FindGroup(name);
  // NaN stands for no group. Comparisons with NaN are false, so callers have to test for it or
  // look for the group first, as GetPlayerRankGroup and PlayerLeagueMoveDirection do.
  if (!group) return std::numeric_limits<float>::quiet_NaN();
  const auto active =
      std::ranges::count_if(group->OrderedPlayers, [](const auto& player) { return player->Scores > 0; });
  const float count = active < 2 ? 1.0f : static_cast<float>(active);
  // Only players with points count. Among 10 of them rank 1 gives 100, rank 3 gives 100 - 10 * 2 =
  // 80 and rank 10 gives 10; rank 12 would give -10 and is held at 0. With fewer than two such
  // players rank 1 gives 100 and any rank below it 0.
  return std::clamp(100.0f - 100.0f / count * static_cast<float>(rank - 1), 0.0f, 100.0f);
}

int Controller_Tournament::PlayerLeagueMoveDirection(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  if (!tournament || !FindGroup(name)) return 0;
  const int rank = GetPlayerRank(name);
  // A rank that is not known, or a player missing from the group, moves nobody, so a failed load
  // of the scores cannot cost the player a league.
  if (rank < 0 || rank >= UnknownRank || !GetLastPlayerInfo(name)) return 0;
  const float percent = GetRatingPercent(rank, name);
  const int league = _saveState.LeagueIndex;
  const auto reaches = [percent](int bound, bool above) {
    const auto value = static_cast<float>(bound);
    // The bound itself counts as reached, and the small tolerance keeps a rounding error in the
    // division from deciding a player's league. With a bound of 80, the third of 10 scoring
    // players has 80 percent and moves up.
    return (above ? percent > value : percent < value) || std::abs(percent - value) < 1e-4f;
  };
  // Rising is tested first and wins if the bounds overlap. The top league has no way up and league
  // 1 no way down.
  if (league < tournament->MaxLeague && reaches(tournament->AdvancePercent, true)) return 1;
  if (league > 1 && reaches(tournament->DescensionPercent, false)) return -1;
  return 0;
}

std::string Controller_Tournament::GetPlayerRankGroup(int rank, std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  const float percent = GetRatingPercent(rank, name);
  // The empty text matters to LogTournamentEnd, which reports nothing when the rank group is
  // empty.
  if (!tournament || std::isnan(percent)) return {};
  if (percent >= static_cast<float>(tournament->AdvancePercent)) return Format("Top_{0}%", tournament->AdvancePercent);
  if (percent <= static_cast<float>(tournament->DescensionPercent)) {
    return Format("Bottom_{0}%", tournament->DescensionPercent);
  }
  return Format("Middle_{0}%", 100 - tournament->AdvancePercent - tournament->DescensionPercent);
}

void Controller_Tournament::UpdateLeague(const std::string& name) {
  const TournamentInfo* tournament = GetTournament(name);
  if (!tournament || !FindGroup(name)) return;
  // From here on the league is earned, and Update no longer sets it to the start league.
  _saveState.NewPlayer = false;
  const int move = PlayerLeagueMoveDirection(name);
  const int old = _saveState.LeagueIndex;
  _saveState.LeagueIndex = std::clamp(old + move, 1, std::max(1, tournament->MaxLeague));
  // Has to follow the change of league: the subleague step reads the new LeagueIndex, both to see
  // whether this is the top league and to find the highest subleague allowed there.
  UpdatePlayerSubleague(name);
  auto& statistics = *Controller_Statistics::Instance();
  if (_saveState.LeagueIndex != old) {
    statistics.TournamentMovePlayer(_saveState.LeagueIndex > old, std::to_string(old),
                                    std::to_string(_saveState.LeagueIndex));
  }
  if (Owner) Owner->Save();
}

void Controller_Tournament::UpdatePlayerSubleague(const std::string& name) {
  const int rank = GetPlayerRank(name);
  if (rank < 1 || rank >= UnknownRank) return;
  // Used without a null check, so the name must be that of a known tournament; UpdateLeague has
  // made sure of it before the call.
  const TournamentInfo* tournament = GetTournament(name);
  const float percent = GetRatingPercent(rank, name);
  const bool maxLeague = tournament->MaxLeague == _saveState.LeagueIndex;
  int direction = 0;
  for (const auto& band : _localConfig->Info.SubLeagues) {
    // In the top league, bands marked DisregardMaxLeague are passed over, and a later band may
    // then match the same percent. The first band that contains the percent decides, so the order
    // of the bands in the config matters.
    if (maxLeague && band.DisregardMaxLeague) continue;
    if (band.Contains(percent)) {
      direction = band.Direction;
      break;
    }
  }
  if (direction == 0) return;
  const int old = _saveState.SubleagueIndex;
  // Only the sign of the direction counts, so the move is a single step: a direction of -3 takes
  // subleague 4 to 3, and subleague 1 stays at 1. The upper bound is that of the league just
  // reached, which can also pull down a subleague too high for it.
  _saveState.SubleagueIndex =
      std::clamp(old + (direction > 0 ? 1 : -1), 1, std::max(1, GetMaxSubLeagueForLeague(_saveState.LeagueIndex)));
  if (_saveState.SubleagueIndex != old) {
    Controller_Statistics::Instance()->TournamentChangeSubleague(_saveState.SubleagueIndex > old, std::to_string(old),
                                                                 std::to_string(_saveState.SubleagueIndex));
  }
}

// Counting levels.

bool Controller_Tournament::IsLevelCorrect(const LevelId& level) const {
  if (!Available()) return false;
  // Below the hard leagues any level counts.
  if (!IsHardLeague()) return true;
  if (!level.IsExists()) return false;
  // In a hard league a normal level counts by its city, which must be an extra content city or the
  // player's furthest one. Existing levels of other kinds count without a look at the city.
  return level.IsNormalLevel() ? IsCityCorrect(level.RegionId().CityName()) : true;
}

bool Controller_Tournament::IsCityCorrect(std::string_view city) const {
  if (!Available()) return false;
  if (!IsHardLeague()) return true;
  if (city.empty()) return false;
  const auto& cities = Controller_City::Instance();
  if (cities && cities->IsExtraContentCity(city)) return true;
  return IsMaxCity(city);
}

bool Controller_Tournament::IsMaxCity(std::string_view city) const {
  const std::string max = GetMaxRealCityName();
  return !max.empty() && city == max;
}

std::string Controller_Tournament::GetMaxRealCityName() const {
  std::string max = GetMaxCityName();
  // When the furthest city is the one named Dummy, the city before it takes its place. With none
  // before it the result is empty, and IsMaxCity then matches no city at all.
  if (max != "Dummy") return max;
  const auto& cities = Controller_City::Instance();
  const CityInfo* previous = cities ? cities->GetPrevCity(max) : nullptr;
  return previous ? previous->Name : std::string();
}

std::string Controller_Tournament::GetMaxCityName() const {
  const auto& progress = Controller_Progress::Instance();
  if (!progress) return {};
  const std::string& city = progress->UnlockedMaxCityName();
  // Once the furthest unlocked city is completed, the progress controller's own maximum is used
  // instead of it.
  return progress->IsCityCompleted(city) ? progress->MaxCityName() : city;
}

bool Controller_Tournament::IsFirstCityHard(std::string_view name, std::string_view city) const {
  if (name.empty()) return Log::TraceError(Tag, "FirstCityHard: invalid tournament name!"), false;
  if (city.empty()) return false;
  const auto* flags = FindFlags(name);
  // True as long as the city does not count for the league and ApplyFirstCityHard has not been
  // called for this tournament. Without a record for the tournament the answer is false.
  return flags && !IsCityCorrect(city) && !flags->FirstCityHard;
}

bool Controller_Tournament::IsShowRaiseHardLeague(std::string_view name) const {
  if (_saveState.ShowHard4League && _saveState.ShowHard5League) return false;
  if (!_localConfig) return false;
  const int league = GetCurrentLeague(name);
  // Told once for each hard league: without this the notice came back on every start window of league 4.
  if ((league == 4 && _saveState.ShowHard4League) || (league == 5 && _saveState.ShowHard5League)) return false;
  return league >= _localConfig->Info.MinHardLeague;
}

void Controller_Tournament::ApplyRaiseHardLeague() {
  const int league = GetCurrentLeague(GetCurrentTournamentName());
  if (league == 5) _saveState.ShowHard5League = true;
  if (league == 4) _saveState.ShowHard4League = true;
  if (Owner) Owner->Save();
}

ExtraTargetType Controller_Tournament::GetTournamentType(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? tournament->Target : ExtraTargetType::Unknown;
}

std::string Controller_Tournament::GetTournamentEventName(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  if (!tournament || tournament->Target == ExtraTargetType::Unknown) return {};
  return Format("{0}_{1}", Strings::ToLower(ToText(tournament->Target)), name);
}

ExtraTargetType Controller_Tournament::GetCurrentTournamentTarget() const {
  const std::string name = GetCurrentOrGraceTournament();
  const auto& level = Controller_Level::Instance();
  if (!Available() || name.empty() || !level || level->CurLevelId().IsGrindLevel() ||
      !IsLevelCorrect(level->CurLevelId())) {
    // Unknown tells the caller that the level collects nothing for a tournament. Grind levels end
    // here in any league, and other levels when IsLevelCorrect turns them down.
    return ExtraTargetType::Unknown;
  }
  return GetTournamentType(name);
}

bool Controller_Tournament::IsFoodMatchTarget(std::string_view alias, const RegionId& region) const {
  const std::string name = GetCurrentOrGraceTournament();
  return !name.empty() && Helper_Extra_Target::IsMatchTarget(alias, region, GetTournamentType(name));
}

// Place rewards.

const LeagueRewardInfo* Controller_Tournament::FindLeague(const std::vector<LeagueRewardInfo>& leagues, int league) {
  const auto found = std::ranges::find(leagues, league, &LeagueRewardInfo::LeagueIndex);
  return found != leagues.end() ? &*found : nullptr;
}

const LeagueRewardInfo* Controller_Tournament::FindLeagueRewards(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? FindLeague(tournament->Rewards, GetCurrentLeague(name)) : nullptr;
}

const std::vector<PlaceRewardInfo>* Controller_Tournament::GetRewardsInLeague(
    const std::vector<LeagueRewardInfo>& leagues, int league) {
  const LeagueRewardInfo* found = FindLeague(leagues, league);
  return found ? &found->Rewards : nullptr;
}

const std::vector<PlaceRewardInfo>* Controller_Tournament::GetRewardsByLeagueIndex(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? GetRewardsInLeague(tournament->Rewards, GetCurrentLeague(name)) : nullptr;
}

std::optional<PlaceRewardInfo> Controller_Tournament::GetRewardInfoAtRank(std::string_view name, int rank) const {
  const auto* places = GetRewardsByLeagueIndex(name);
  const int index = RewardIndexByTournamentRank(rank);
  // A rank past the end of the place list is an ordinary case and means no reward: HasRewardAtRank
  // turns it into false and GetImmortalityAtRank into 0.
  if (!places || index < 0 || index >= static_cast<int>(places->size())) return std::nullopt;
  // A copy, because the chef card controller is handed the reward to work on below, and the
  // config's own entry must stay the same for the next call.
  PlaceRewardInfo place = (*places)[index];
  if (const auto& chefCard = Controller_Chef_Card::Instance()) {
    chefCard->InitRewardForEvent(place.Reward, std::string(name), ChefCard::ScoringEventType::Tournament, index);
  }
  return place;
}

bool Controller_Tournament::HasRewardAtRank(std::string_view name, int rank) const {
  const auto place = GetRewardInfoAtRank(name, rank);
  return place && (place->Immortality >= 1 || !place->Reward.IsEmpty());
}

int Controller_Tournament::GetImmortalityAtRank(std::string_view name, int rank) const {
  const auto place = GetRewardInfoAtRank(name, rank);
  return place ? place->Immortality : 0;
}

std::optional<RewardInfo> Controller_Tournament::CombineRewardBoosters(const std::vector<RewardInfo>& rewards) {
  // No value means that there was nothing to add up, which callers can tell from a sum that
  // happens to be empty.
  if (rewards.empty()) return std::nullopt;
  RewardInfo sum;
  for (const RewardInfo& reward : rewards) sum = sum + reward;
  return sum;
}

std::optional<RewardInfo> Controller_Tournament::GetRewardAtRank(std::string_view name, int rank,
                                                                 bool mergeIndividual) {
  const auto place = GetRewardInfoAtRank(name, rank);
  if (!place) return std::nullopt;
  if (!mergeIndividual) return place->Reward;
  const auto individual = CombineRewardBoosters(GetAllAvailableIndividualRewards(name));
  return individual ? place->Reward + *individual : place->Reward;
}

std::optional<RewardInfo> Controller_Tournament::GetRewardToClaim(std::string_view name, bool mergeIndividual) {
  const int rank = GetPlayerRank(name);
  std::optional<RewardInfo> reward = GetRewardAtRank(name, rank, mergeIndividual);
  if (reward) {
    // The battle pass and the chests get the reward built for this call, so asking again starts
    // from the config's values and does not add their share twice.
    Controller_Battle_Pass::Instance()->TournamentCombine(*reward, rank);
    Controller_Chests::Instance()->TournamentCombineWithDefaultTickets(*reward, rank);
  }
  return reward;
}

int Controller_Tournament::GetImmortalityToClaim(std::string_view name) const {
  return GetImmortalityAtRank(name, GetPlayerRank(name));
}

int Controller_Tournament::GetRewardedPlacesCount(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? static_cast<int>(tournament->Rewards.size()) : 0;
}

int Controller_Tournament::CurEventRewardsCount() const {
  const std::string name = GetCurrentTournamentName();
  if (!GetLastPlayerInfo(name)) return 0;
  const auto* places = GetRewardsByLeagueIndex(name);
  return places ? static_cast<int>(places->size()) : 0;
}

void Controller_Tournament::ClaimReward(const std::string& name, bool mergeIndividual) {
  if (name.empty()) return Log::TraceError(Tag, "ClaimReward: invalid tournament name!");
  // Reward and immortality are both read before UpdateLeague runs below, as the place table is
  // looked up by the player's league. A player rising from league 2 to 3 would otherwise be paid
  // from the table of league 3.
  const std::optional<RewardInfo> reward = GetRewardToClaim(name, mergeIndividual && Features::IndividualGoals());
  const int immortality = GetImmortalityToClaim(name);
  const auto* flags = FindFlags(name);
  const int rank = flags ? flags->Rank : 100;
  const bool pays = immortality > 0 || (reward && !reward->IsEmpty());
  {
    // The prize, the league it moves and the cup marked complete reach the disk together: the prize saved alone
    // would be paid again at the next start, the mark alone would lose it.
    Group_Claim claim(Owner);
    // Immortality alone is enough to pay; a missing reward is then passed on as an empty one.
    if (pays) Controller_Progress::Instance()->ApplyReward(reward.value_or(RewardInfo()), immortality, "Tournament");
    LogReward(name, reward, rank);
    LogTournamentEnd(name, reward);
    UpdateLeague(name);
    ApplyComplete(name, true);
  }
  // With the marks cleared, the next Update can look for another ended tournament or go on with
  // the current one.
  _needToCompleteTournament = _isServerRequest = false;
  EventManager::Fire(Tournament_StateChanged{name});
  EventManager::Fire(Tournament_Completed{name, GetPlayerRank(name)});
  // With nothing to pay, nothing will be collected either, so the placement is sent at once.
  // Otherwise it waits for OnRewardCollected, and the exchanged flag keeps a second claim made
  // before the first is collected from subscribing twice.
  if (!pays) {
    Controller_Statistics::Instance()->EmitPlacement("tournament_end");
  } else if (!std::exchange(_listensForCollect, true)) {
    EventManager::Subscribe(this, &Controller_Tournament::OnRewardCollected);
  }
}

void Controller_Tournament::OnRewardCollected(const Reward_Collected& e) {
  // Collecting a reward of another type leaves the subscription in place. The tournament's own
  // reward ends it, so each subscription sends one placement.
  if (e.Type != RewardType::Tournament) return;
  EventManager::Unsubscribe(this, &Controller_Tournament::OnRewardCollected);
  _listensForCollect = false;
  Controller_Statistics::Instance()->EmitPlacement("tournament_end");
}

void Controller_Tournament::LogReward(const std::string& name, const std::optional<RewardInfo>& reward, int rank) {
  const std::string event = GetTournamentEventName(name);
  if (event.empty() || !reward) return;
  auto& statistics = *Controller_Statistics::Instance();
  if (reward->Price.Real > 0) statistics.EventWinReal(event, reward->Price.Real);
  for (const auto& booster : reward->Boosters) statistics.EventWinBooster(event, booster.BoosterName(), booster.Value);
  Controller_Chests::Instance()->SendTournamentStatistics(*reward, rank);
}

void Controller_Tournament::LogTournamentEnd(const std::string& name, const std::optional<RewardInfo>& reward) {
  const std::string group = GetGroupId(name);
  const int rank = GetPlayerRank(name);
  const std::string rankGroup = GetPlayerRankGroup(rank, name);
  const std::string event = GetTournamentEventName(name);
  // One missing part drops the whole report, the score for the clan included.
  if (group.empty() || rank == -1 || rankGroup.empty() || event.empty()) return;
  Controller_Statistics::Instance()->ConcludeTournament(event, group, rankGroup, rank, GetPlayerScore(name),
                                                        reward.value_or(RewardInfo()));
  Controller_Clans::Instance()->PostPlayerTournamentScores(GetPlayerScore(name));
}

// Individual goals.

bool Controller_Tournament::IsIndividualGoalsAvailable() const { return Features::IndividualGoals(); }

const std::vector<IndividualRewardInfo>* Controller_Tournament::GetIndividualRewardsInLeague(
    const std::vector<LeagueRewardInfo>& leagues, int league) {
  const LeagueRewardInfo* found = FindLeague(leagues, league);
  return found ? &found->IndividualRewards() : nullptr;
}

const std::vector<IndividualRewardInfo>* Controller_Tournament::GetIndividualRewardsInCurrentLeague(
    std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? GetIndividualRewardsInLeague(tournament->Rewards, GetCurrentLeague(name)) : nullptr;
}

const LeagueIndividualRewardTypeInfo* Controller_Tournament::GetIndividualRewardTypeInCurrentLeague(
    std::string_view name) const {
  const LeagueRewardInfo* league = FindLeagueRewards(name);
  return league ? &league->LeagueIndividualRewardType : nullptr;
}

int Controller_Tournament::GetIndividualRewardsCount(std::string_view name) const {
  const auto* goals = GetIndividualRewardsInCurrentLeague(name);
  return goals ? static_cast<int>(goals->size()) : 0;
}

std::optional<IndividualRewardInfo> Controller_Tournament::GetIndividualRewardByIndex(std::string_view name,
                                                                                      int index) const {
  const auto* goals = GetIndividualRewardsInCurrentLeague(name);
  if (!goals) return std::nullopt;
  // Searched by the goal's RewardIndex and not by its position in the list.
  const auto found = std::ranges::find(*goals, index, &IndividualRewardInfo::RewardIndex);
  if (found == goals->end()) return std::nullopt;
  // Copied, so that the tickets combined into the reward below do not end up in the config.
  IndividualRewardInfo goal = *found;
  Controller_Chests::Instance()->CombineWithDefaultTickets(goal.Reward, Chests::ScoringEventType::TournamentIndividual,
                                                           index, false);
  return goal;
}

int Controller_Tournament::GetMaxIndividualScore(std::string_view name) const {
  const LeagueIndividualRewardTypeInfo* goals = GetIndividualRewardTypeInCurrentLeague(name);
  // The -1 stands for no rewards in the player's league; such a league has no goals to measure
  // against it either.
  return goals ? goals->MaxScore : -1;
}

std::string Controller_Tournament::GetIndividualGoalForStatistics(int index, std::string_view name) const {
  const auto* goals = GetIndividualRewardsInCurrentLeague(name);
  if (!goals) return {};
  const auto found = std::ranges::find(*goals, index, &IndividualRewardInfo::RewardIndex);
  // The fraction is cut off and not rounded, so a goal at 33.9 percent is reported as "33".
  return found != goals->end() ? std::to_string(static_cast<int>(found->RewardPercent)) : std::string();
}

void Controller_Tournament::InitState_Individual_Rewards(std::string_view name) {
  const int count = GetIndividualRewardsCount(name);
  auto& saved = _saveState.IndividualRewards;
  // A list that is long enough is left alone. With three saved entries and five goals, entries 3
  // and 4 are added and the marks of 0 to 2 stay.
  if (name.empty() || count == 0 || static_cast<int>(saved.size()) >= count) return;
  // A league with more goals than the list keeps the entries it has and adds the missing ones, unpicked.
  for (int index = static_cast<int>(saved.size()); index < count; ++index) saved.push_back({index, false});
}

bool Controller_Tournament::CanIndividualRewardByIndex(std::string_view name, int index) const {
  const auto goal = GetIndividualRewardByIndex(name, index);
  const int max = GetMaxIndividualScore(name);
  const PlayerInfo* player = GetCurrentPlayerInfo();
  const auto* local = _saveState.QueueScores.Find(std::string(name));
  // The score from the player's group record comes first. The local cache of the queued score
  // stands in until there is one, and without either the score is 0.
  const int score = player ? player->Scores : local ? local->LocalCache : 0;
  // With a maximum of 200 and a score of 90 the player stands at 45 percent, enough for a goal at
  // 40 but not for one at 50. The casts make the division a float one; whole numbers would give 0
  // until the maximum is reached.
  if (goal && static_cast<float>(score) / static_cast<float>(max) * 100 < goal->RewardPercent) return false;
  return std::ranges::any_of(_saveState.IndividualRewards,
                             [index](const auto& entry) { return entry.RewardIndex == index && !entry.Picked; });
}

std::vector<RewardInfo> Controller_Tournament::GetAllAvailableIndividualRewards(std::string_view name) {
  // Has to run first: a goal without an entry in the saved list never counts as available, so on a
  // fresh profile the result would be empty.
  InitState_Individual_Rewards(name);
  std::vector<RewardInfo> rewards;
  for (int index = 0; index < GetIndividualRewardsCount(name); ++index) {
    if (!CanIndividualRewardByIndex(name, index)) continue;
    if (const auto goal = GetIndividualRewardByIndex(name, index)) rewards.push_back(goal->Reward);
  }
  return rewards;
}

bool Controller_Tournament::HasIndividualRewards(std::string_view name) {
  return IsIndividualGoalsAvailable() && !GetAllAvailableIndividualRewards(name).empty();
}

std::optional<RewardInfo> Controller_Tournament::GetAvailableIndividualRewardByIndex(std::string_view name, int index) {
  InitState_Individual_Rewards(name);
  if (!CanIndividualRewardByIndex(name, index)) return std::nullopt;
  const auto goal = GetIndividualRewardByIndex(name, index);
  return goal ? std::optional(goal->Reward) : std::nullopt;
}

bool Controller_Tournament::IsIndividualRewardPickedByIndex(std::string_view /*name*/, int index) const {
  const auto& saved = _saveState.IndividualRewards;
  // Reads by position, which agrees with RewardIndex because InitState_Individual_Rewards fills
  // the list in rising order. An index outside the list counts as not picked.
  return index >= 0 && index < static_cast<int>(saved.size()) && saved[index].Picked;
}

bool Controller_Tournament::IsEndedIndividualGoals(std::string_view name) const {
  if (!IsIndividualGoalsAvailable()) return true;
  const int count = GetIndividualRewardsCount(name);
  if (name.empty() || count == 0) return false;
  // The last goal alone decides: with five goals, entry 4 is the one looked at.
  return IsIndividualRewardPickedByIndex(name, count - 1);
}

bool Controller_Tournament::CheckNoticeIndividualReward(std::string_view name, bool advance) {
  if (name.empty()) return false;
  const int available = static_cast<int>(GetAllAvailableIndividualRewards(name).size());
  // NoticeIndividualReward counts the notices already given. With one given and two rewards
  // available the answer is true; advancing makes it two, and the answer is false until a third
  // reward is available. Without advance the same notice is offered again at the next call.
  if (_saveState.NoticeIndividualReward >= available) return false;
  if (advance) ++_saveState.NoticeIndividualReward;
  if (Owner) Owner->Save();
  return true;
}

void Controller_Tournament::UpdateLastIndividualScore(int score) {
  _saveState.LastIndividualScore = score;
  if (Owner) Owner->Save();
}

void Controller_Tournament::TryCollectIndividualReward(int index, Action<int> onCollect) {
  const std::string current = GetCurrentTournamentName();
  InitState_Individual_Rewards(current);
  // Stops a goal already picked from opening the reward window again, and turns away an index
  // beyond the saved list.
  if (index == -1 || current.empty() || IsIndividualRewardPickedByIndex(current, index) ||
      index >= static_cast<int>(_saveState.IndividualRewards.size())) {
    return;
  }
  const auto reward = GetAvailableIndividualRewardByIndex(current, index);
  if (!reward) return;
  // Told before the reward window is asked for, so at this point the goal is neither paid nor
  // marked. Both happen in the callback below, which holds its own copies of the index and the
  // name because it may run after this method has returned.
  if (onCollect) onCollect(index);
  Tournament::ShowSmallReward(*reward, {this, [this, index, current] { ApplyIndividualReward(index, current); }});
}

void Controller_Tournament::TryCollectAvailableIndividualRewards(const std::string& name, Action<> onCollected) {
  const auto reward = CombineRewardBoosters(GetAllAvailableIndividualRewards(name));
  // With nothing to pay, onCollected is not called. A caller that depends on it must check for
  // rewards first, as OnRatingClosed does.
  if (!reward) return;
  Tournament::ShowSmallReward(*reward, {this, [this, reward = *reward, name, onCollected] {
                                          ApplyIndividualReward(reward, name, true);
                                          if (onCollected) onCollected();
                                        }});
}

bool Controller_Tournament::OnRatingClosed(const std::string& name) {
  if (name.empty() || IsTournamentActive(name)) return false;
  const auto reward = GetRewardToClaim(name, false);
  // True leaves the place prize to the caller and claims nothing here. The goals are left out of
  // this check, as they are collected separately below.
  if ((reward && !reward->IsEmpty()) || GetImmortalityToClaim(name) > 0) return true;
  const PlayerInfo* player = GetLastPlayerInfo(name);
  // A player whose rank pays nothing has no prize to collect, so the tournament is closed from
  // here. Without a player record nothing is claimed.
  const bool claim = player && !HasRewardAtRank(name, player->Rank);
  const bool hasGoals = IsIndividualGoalsAvailable() && !GetAllAvailableIndividualRewards(name).empty();
  // The goals go first: the claim starts them afresh for the next tournament, so a collect after it would pay them
  // again and mark the next tournament's as taken.
  const Action<> complete = claim ? Action<>{this, [this, name] { ClaimReward(name, false); }} : Action<>();
  if (hasGoals) {
    TryCollectAvailableIndividualRewards(name, complete);
  } else if (complete) {
    complete();
  }
  return false;
}

void Controller_Tournament::ApplyIndividualReward(int index, std::string_view name) {
  if (name.empty()) return;
  const auto goal = GetIndividualRewardByIndex(GetCurrentTournamentName(), index);
  // An empty reward is neither paid nor marked as picked.
  if (!goal || index == -1 || goal->Reward.IsEmpty()) return;
  {
    // The goal's prize and its mark in one write, or the goal pays again.
    Group_Claim claim(Owner);
    Controller_Progress::Instance()->ApplyReward(goal->Reward, 0, "IndividualTournament");
    Controller_Immortality::Instance()->ApplyReward_Immortality();
    auto& saved = _saveState.IndividualRewards;
    if (index >= 0 && index < static_cast<int>(saved.size())) saved[index] = {index, true};
  }
  EventManager::Fire(Tournament_InfoUpdated{});
}

void Controller_Tournament::ApplyIndividualReward(const RewardInfo& reward, std::string_view name, bool fillState) {
  if (name.empty()) return;
  {
    Group_Claim claim(Owner);
    Controller_Progress::Instance()->ApplyReward(reward, 0, "IndividualTournament");
    Controller_Immortality::Instance()->ApplyReward_Immortality();
    if (fillState) {
      auto& saved = _saveState.IndividualRewards;
      // Limited by both the league's goals and the saved list, so the loop cannot run past the
      // entries that exist.
      const int count = std::min(GetIndividualRewardsCount(name), static_cast<int>(saved.size()));
      // The merged reward no longer tells which goals it came from, so the whole row is marked and
      // none of them can be paid again.
      for (int index = 0; index < count; ++index) saved[index] = {index, true};
    }
  }
  EventManager::Fire(Tournament_InfoUpdated{});
  // Both events carry -1 in place of a goal's index, since the reward can be the sum of several
  // goals.
  EventManager::Fire(ChestsTicketEventCompleteReward{-1, Chests::ScoringEventType::TournamentIndividual, reward});
  EventManager::Fire(BattlePassEventCompleteReward{-1, BattlePass::ScoringEventType::TournamentIndividual, reward});
}

void Controller_Tournament::ResetIndividualGoalsStates(std::string_view name) {
  // Fills the list only when it is empty. An existing one keeps its length and just loses its
  // marks below.
  if (_saveState.IndividualRewards.empty()) InitState_Individual_Rewards(name);
  _saveState.LastIndividualScore = 0;
  _saveState.NoticeIndividualReward = 0;
  for (auto& entry : _saveState.IndividualRewards) entry.Picked = false;
}

// The player's avatar.

void Controller_Tournament::SetAvatar_Player(const AvatarId& avatar) {
  _saveState.AvatarId = avatar;
  // Done before the event is fired, so that a listener which redraws a table already finds the new
  // avatar in the player's row.
  UpdateOurAvatar_PlayerAndName();
  if (Owner) Owner->Save();
  EventManager::Fire(TournamentAvatarChanged{avatar});
}

void Controller_Tournament::SetAvatarFrame(const AvatarFrame& frame) {
  _saveState.AvatarFrame = frame;
  UpdateOurAvatar_PlayerAndName();
  if (Owner) Owner->Save();
  EventManager::Fire(TournamentAvatarFrameChanged{frame});
}

void Controller_Tournament::UpdateOurAvatar_PlayerAndName() {
  const auto& social = Controller_Social::Instance();
  if (!social) return;
  const std::string id = GetCurrentRaveId();
  const std::string displayName = social->CurrentUser().DisplayName;
  for (const auto& [name, group] : _serviceState.TournamentGroups) {
    // Touches just the player's own row in each group held in memory, so that the tables show the
    // change without a new fetch. Groups in which the player's id is not found stay as they are.
    if (const auto* player = group->Players.Find(id)) {
      (*player)->DisplayName = displayName;
      (*player)->Avatar = _saveState.AvatarId;
      (*player)->AvatarFrame = _saveState.AvatarFrame;
    }
  }
}

std::string Controller_Tournament::GetCurrentAvatar_Player() {
  // The first call for a player without an avatar stores and saves the default one, so this getter
  // can write the profile.
  if (_saveState.AvatarId.IsEmpty()) {
    _saveState.AvatarId = AvatarId::AvatarIdFacebook();
    if (Owner) Owner->Save();
  }
  return _saveState.AvatarId.ToString();
}

std::string Controller_Tournament::TryModifyDisplayName(const std::string& name) {
  // Keys made by Controller_Social have the form "stdname_A_B" and are turned into words. A name
  // without that text is returned unchanged.
  return name.find("stdname") != std::string::npos ? Utils_Locale::GetStandardNameLocalized(name) : name;
}

void Controller_Tournament::DebugIncLeague() {
  int max = 1;
  if (_localConfig) {
    // The highest league over all tournaments sets the limit, not that of the current one.
    for (const auto& tournament : _localConfig->Tournaments) max = std::max(max, tournament.MaxLeague);
  }
  // Wraps round at the top: with a maximum of 5, league 4 goes to 5 and league 5 goes to 1.
  _saveState.LeagueIndex = _saveState.LeagueIndex + 1 > max ? 1 : _saveState.LeagueIndex + 1;
  if (Owner) Owner->Save();
}

void Controller_Tournament::DebugIncSubleague() {
  // The limit is that of the saved league, so after DebugIncLeague the same subleague may wrap at
  // another number.
  const int max = GetMaxSubLeagueForLeague(_saveState.LeagueIndex);
  _saveState.SubleagueIndex = _saveState.SubleagueIndex + 1 > max ? 1 : _saveState.SubleagueIndex + 1;
  if (Owner) Owner->Save();
}
