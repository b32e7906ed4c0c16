/*
 * Runs one clan tournament at a time from a schedule, posts the points of won levels for the clan
 * and hands out the prize after the end. Update compares the saved run with the schedule, starts
 * or ends it, and moves the player's points into CompletedEvents at the end. Places, leagues and
 * statuses are read from the clan's cloud metadata, so clan info is requested before decisions
 * that rest on them. A finished tournament with points left in CompletedEvents is what marks a
 * waiting prize; claiming zeroes those points. Both leaderboards are cached in memory, and the
 * clan board request clears the two caches together.
 */
#include "cooking/state/social/controller_clans_tournaments.h"

#include <algorithm>

#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/leaderboard_service.h"
#include "cooking/map/map_starter.h"
#include "cooking/state/campaign/controller_progress.h"
#include "cooking/state/core/features.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/messaging/controller_statistics.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/utils/helper_extra_target.h"
#include "events/clan_events.h"
#include "events/level_events.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/log/log.h"

REGISTER_STATE_CONTROLLER(Controller_Clans_Tournaments);

namespace {

constexpr int Tag = Tag_Cooking_Log::ClansTournaments;

void LogFailure(const Failure& error) { Log::TraceException(error, true); }

}  // namespace

// The saved record.

void Controller_Clans_Tournaments::State::Load(XmlNode node) {
  // Cleared first so that a second load replaces the history instead of merging into it. An entry
  // without a name throws and aborts the rest of the load, since the name is the key that later
  // keeps a tournament from starting again.
  CompletedEvents.Clear();
  for (const XmlNode entry : node.Children("completed_events")) {
    const std::string name = entry.GetAttrValue<std::string>("name", "");
    if (name.empty()) throw ArgumentException("A completed clan tournament without a name");
    CompletedEvents[name] = entry.GetAttrValue("value", 0);
  }
  EndWindowShown = node.GetAttrValue("end_window_shown", false);
  MapVisitCountWithReward = node.GetAttrValue("map_visit_count_with_reward", 0);
  LastEventName = node.GetAttrValue<std::string>("last_event_name", "");
  Window_LoginAppeared = node.GetAttrValue("login_window_appeared", false);
  // The running tournament has no node of its own: its fields, the timer's included, lie flat
  // beside the others. The "name" read here is therefore the running tournament's, while each
  // "completed_events" child carries a "name" for itself. An absent attribute falls back to its
  // default, and an empty name means that nothing runs.
  auto& progress = Info_Event_Progress;
  progress = {};
  progress.Name = node.GetAttrValue<std::string>("name", "");
  progress.StartWindowShown = node.GetAttrValue("start_window_shown", false);
  progress.PlayerClanAtStartMoment = node.GetAttrValue<std::string>("player_clan_at_start_moment", "");
  progress.Progress = node.GetAttrValue("progress", 0);
  progress.Timer.Load(node);
}

// The attribute names must stay equal to those in Load. A name changed on one side alone loads as
// its default, which for "name" would drop the running tournament without ending it.
void Controller_Clans_Tournaments::State::Save(XmlNode node) const {
  TimedEvents::SaveHistory(node, "completed_events", CompletedEvents);
  node.AddAttrValue("end_window_shown", EndWindowShown);
  node.AddAttrValue("map_visit_count_with_reward", MapVisitCountWithReward);
  node.AddAttrValue("last_event_name", LastEventName);
  node.AddAttrValue("login_window_appeared", Window_LoginAppeared);
  node.AddAttrValue("name", Info_Event_Progress.Name);
  node.AddAttrValue("start_window_shown", Info_Event_Progress.StartWindowShown);
  node.AddAttrValue("player_clan_at_start_moment", Info_Event_Progress.PlayerClanAtStartMoment);
  node.AddAttrValue("progress", Info_Event_Progress.Progress);
  Info_Event_Progress.Timer.Save(node);
}

// Life.

Controller_Clans_Tournaments::Controller_Clans_Tournaments(Ref<IGameState> owner)
    : Controller_State(std::move(owner)),
      _leaderboardService(std::make_unique<LeaderboardService>(BrainCloudWrapperHolder::Instance())) {
  Listen(&Controller_Clans_Tournaments::OnWindowHide);
  Listen(&Controller_Clans_Tournaments::OnLevelWin);
  Listen(&Controller_Clans_Tournaments::OnMapOpen);
  Listen(&Controller_Clans_Tournaments::OnClanJoin);
}

// Defined here and not in the header because LeaderboardService is only forward declared there,
// and the unique_ptr needs the complete type to delete it.
Controller_Clans_Tournaments::~Controller_Clans_Tournaments() = default;

void Controller_Clans_Tournaments::Load(XmlNode node) { _state.Load(node); }

void Controller_Clans_Tournaments::Save(XmlNode node) { _state.Save(node); }

void Controller_Clans_Tournaments::PostLoad() { ReloadCurrentConfig(); }

void Controller_Clans_Tournaments::TryRefreshConfig() { ReloadCurrentConfig(); }

void Controller_Clans_Tournaments::Reset() { Controller_State::Reset(); }

// With the feature off the schedule is left as it was; if none was ever set, Update returns at
// once. Clearing _init makes the next Update compare the saved run with the new schedule, which is
// why PostLoad calls this once the saved state is in place.
void Controller_Clans_Tournaments::ReloadCurrentConfig() {
  if (!Features::BrainCloudClans()) return;
  _config = TimedEvents::LoadConfig<ClansTournamentsConfig>(Tag);
  _init = false;
}

// Pointers from the Find methods and GetAllEventInfos lead into the old schedule, so don't keep
// them across this call.
void Controller_Clans_Tournaments::SetConfig(std::shared_ptr<const ClansTournamentsConfig> config) {
  _config = std::move(config);
  _init = false;
}

void Controller_Clans_Tournaments::SaveState() {
  if (Owner) Owner->Save();
}

Controller_Clans* Controller_Clans_Tournaments::Clans() const { return Controller_Clans::Instance().Get(); }

Controller_Clans::Clan Controller_Clans_Tournaments::CurrentClan() const {
  return Clans() ? Clans()->GetCurrentPlayerClan() : nullptr;
}

DateTime Controller_Clans_Tournaments::Now() const { return TimedEvents::Now(); }

// Derived states.

bool Controller_Clans_Tournaments::IsTimeAvailable() const { return TimedEvents::IsTimeAvailable(); }

// Levels are compared by GlobalIndex, and the unlock level itself counts: with an unlock index of
// 20, a player at 20 is in and one at 19 is not. Without a progress controller the tournaments
// stay locked.
bool Controller_Clans_Tournaments::IsEventsUnlocked() const {
  const auto& progress = Controller_Progress::Instance();
  if (!progress) return false;
  const LevelId unlock = _config ? _config->Common.UnlockLevel : LevelId();
  return progress->UnlockedMaxLevelId().GlobalIndex() >= unlock.GlobalIndex();
}

// Rests on the saved name, not on the timer: a run whose time is over still counts as active until
// Update passes it to EndCurrentEvent.
bool Controller_Clans_Tournaments::IsEventActiveLocal() const {
  return Features::BrainCloudClans() && IsTimeAvailable() && IsEventsUnlocked() &&
         !_state.Info_Event_Progress.Name.empty();
}

// Started is the clan's status in the cloud and may outlast the local run. That gap, with Started
// in the cloud and no name here, is what IsServerCalculatingScores reports.
bool Controller_Clans_Tournaments::IsEventActiveInCloud() const {
  return Features::BrainCloudClans() && IsTimeAvailable() && IsEventsUnlocked() &&
         !GetCloudEventDataByStatus(Dto::GroupEventStatus::Started).empty();
}

// True for an empty history as well. {A: 0, B: 0} gives true, {A: 0, B: 12} gives false, as B's
// points are not claimed yet.
bool Controller_Clans_Tournaments::IsFinalLocalScoresIsZero() const {
  return std::ranges::none_of(_state.CompletedEvents, [](const auto& entry) { return entry.second > 0; });
}

bool Controller_Clans_Tournaments::IsLastEventRewardAvailable() const {
  const auto reward = GetUnclaimedRewards();
  return reward && !reward->IsEmpty();
}

// Three phases show the UI: a prize waits for a player with points, a tournament runs here, or it
// has ended here while the cloud still has it as Started. All three need the clan service to be
// available.
bool Controller_Clans_Tournaments::CanShowUI() const {
  if (!Clans() || !Clans()->IsAvailable()) return false;
  return (!IsFinalLocalScoresIsZero() && IsLastEventRewardAvailable()) || IsEventActiveLocal() ||
         IsServerCalculatingScores();
}

// A player who had no clan at the start has an empty PlayerClanAtStartMoment and so fails for the
// whole run, even after joining one. The testers' switch returns true before the name is looked
// at, so callers must check for a running tournament themselves, as OnLevelWin and
// PostCompetitiveScore do.
bool Controller_Clans_Tournaments::IsCorrectClanToPostScore() const {
  if (IgnoreWrongClanOrMissedEvent) return true;
  const auto& progress = _state.Info_Event_Progress;
  const auto clan = CurrentClan();
  return !progress.Name.empty() && !progress.PlayerClanAtStartMoment.empty() && clan &&
         clan->GroupId == progress.PlayerClanAtStartMoment;
}

// The cloud's Finished status is not enough: the tournament must also be in the schedule and past
// its end by the clock. Update uses this to end a run whose own timer has not ended yet.
bool Controller_Clans_Tournaments::IsReadyToCompleteEvent() const {
  const std::string& name = _state.Info_Event_Progress.Name;
  if (name.empty()) return false;
  const auto finished = GetCloudEventDataByStatus(Dto::GroupEventStatus::Finished);
  const ClansTournamentInfo* info = FindEventInfo(name);
  return finished.contains(name) && info && Now() > info->EndTime();
}

// Schedule.

const ClansTournamentInfo* Controller_Clans_Tournaments::FindAvailableEventInfo() const {
  if (!_config) return nullptr;
  const DateTime now = Now();
  for (const auto& info : _config->Events) {
    if (info.Start < now && now < info.EndTime() && !_state.CompletedEvents.Contains(info.Name)) return &info;
  }
  return nullptr;
}

const ClansTournamentInfo* Controller_Clans_Tournaments::FindEventInfo(std::string_view name) const {
  return _config ? TimedEvents::Find(_config->Events, name) : nullptr;
}

const std::vector<ClansTournamentInfo>* Controller_Clans_Tournaments::GetAllEventInfos() const {
  return _config ? &_config->Events : nullptr;
}

// The schedule need not be sorted: the earliest start wins, and of equal starts the first listed.
// A start equal to now still counts as upcoming, the very instant at which FindAvailableEventInfo
// does not take it yet. The history plays no part here.
const ClansTournamentInfo* Controller_Clans_Tournaments::GetNextSuitableEvent() const {
  if (!_config) return nullptr;
  const DateTime now = Now();
  const ClansTournamentInfo* next = nullptr;
  for (const auto& info : _config->Events) {
    if (info.Start >= now && (!next || info.Start < next->Start)) next = &info;
  }
  return next;
}

TimeSpan Controller_Clans_Tournaments::GetNearestStartTimeSpan() const {
  if (!IsTimeAvailable()) return TimeSpan::Zero();
  const ClansTournamentInfo* info =
      _state.Info_Event_Progress.Name.empty() ? GetNextSuitableEvent() : FindAvailableEventInfo();
  return info ? info->Start - Now() : TimeSpan::Zero();
}

TimeDelta Controller_Clans_Tournaments::GetNearestDuration() const {
  if (!IsTimeAvailable()) return TimeDelta::Zero();
  const ClansTournamentInfo* info =
      _state.Info_Event_Progress.Name.empty() ? GetNextSuitableEvent() : FindAvailableEventInfo();
  return info ? info->Duration : TimeDelta::Zero();
}

TimeDelta Controller_Clans_Tournaments::GetCurrentEventDuration() const {
  const ClansTournamentInfo* info = FindAvailableEventInfo();
  return info ? info->Duration : TimeDelta::Zero();
}

ExtraTargetType Controller_Clans_Tournaments::GetCurrentTournamentTarget() const {
  const ClansTournamentInfo* info = FindAvailableEventInfo();
  return info ? info->Target : ExtraTargetType::Unknown;
}

bool Controller_Clans_Tournaments::IsFoodMatchTarget(std::string_view alias, const RegionId& region) const {
  const ExtraTargetType target = GetCurrentTournamentTarget();
  return target != ExtraTargetType::Unknown && Helper_Extra_Target::IsMatchTarget(alias, region, target);
}

int Controller_Clans_Tournaments::GetMaxGroupSize() const {
  const ClansTournamentInfo* info = FindAvailableEventInfo();
  return info ? info->GroupSize : DefaultGroupSize;
}

// Joining must come strictly before the start; a join at the same instant is too late.
bool Controller_Clans_Tournaments::IsPlayerInTimeToParticipateTournament() const {
  const ClansTournamentInfo* info = FindAvailableEventInfo();
  return info && Clans() && Clans()->ClanJoinDateTime() < info->Start;
}

bool Controller_Clans_Tournaments::CanShowStartWindow() const {
  return !_state.Info_Event_Progress.Name.empty() && !_state.Info_Event_Progress.StartWindowShown && CanShowUI();
}

// Never negative: zero stands for no tournament, an ended timer and a tick already overdue.
TimeDelta Controller_Clans_Tournaments::EventTimer() const {
  const OffTimer& timer = _state.Info_Event_Progress.Timer;
  if (_state.Info_Event_Progress.Name.empty() || timer.Ended()) return TimeDelta::Zero();
  const TimeDelta left = timer.NextTickDelta();
  return left.MsLong() > 0 ? left : TimeDelta::Zero();
}

bool Controller_Clans_Tournaments::IsEventCompletedInHistory(std::string_view name) const {
  return !name.empty() && _state.CompletedEvents.Contains(std::string(name));
}

// Shares the exclusive bounds of FindAvailableEventInfo but ignores the history. Exactly at
// EndTime both this and IsEventEnded are false.
bool Controller_Clans_Tournaments::IsEventInSuitableTimePeriod(const ClansTournamentInfo* info) const {
  if (!info || !IsTimeAvailable()) return false;
  const DateTime now = Now();
  return info->Start < now && now < info->EndTime();
}

bool Controller_Clans_Tournaments::IsEventEnded(const ClansTournamentInfo* info) const {
  return info && IsTimeAvailable() && Now() > info->EndTime();
}

// The cloud's records.

const Dto::StandardEventMetadata* Controller_Clans_Tournaments::TryGetCurrentEventCloudData() const {
  const auto clan = CurrentClan();
  return clan ? &clan->Data.event_metadata : nullptr;
}

const Dto::GroupEventData* Controller_Clans_Tournaments::TryGetCurrentTournamentFromCloud() const {
  return GetCloudEventDataByName(_state.Info_Event_Progress.Name);
}

const Dto::GroupEventData* Controller_Clans_Tournaments::GetCloudEventDataByName(const std::string& name) const {
  const auto* metadata = TryGetCurrentEventCloudData();
  if (!metadata) return nullptr;
  const auto found = metadata->events.find(name);
  return found != metadata->events.end() ? &found->second : nullptr;
}

// Returns copies, so unlike the pointers from GetCloudEventDataByName the result doesn't depend on
// the clan's data staying in place. Without a clan it is empty, which callers read as no
// tournament in that status.
std::map<std::string, Dto::GroupEventData> Controller_Clans_Tournaments::GetCloudEventDataByStatus(
    Dto::GroupEventStatus status) const {
  std::map<std::string, Dto::GroupEventData> found;
  if (const auto* metadata = TryGetCurrentEventCloudData()) {
    for (const auto& [name, data] : metadata->events) {
      if (data.status == status) found.emplace(name, data);
    }
  }
  return found;
}

// Joins the two sides: the cloud says that the tournament is Finished, the local history that the
// player scored in it. With {A: 0, B: 30} here and both Finished there, the answer is B; while B
// is still Started, the answer is empty. If several match, the first one met is taken.
std::string Controller_Clans_Tournaments::GetTournamentWithUnclaimedRewards() const {
  if (const auto* metadata = TryGetCurrentEventCloudData()) {
    for (const auto& [name, data] : metadata->events) {
      if (data.status != Dto::GroupEventStatus::Finished) continue;
      const int* score = _state.CompletedEvents.Find(name);
      if (score && *score > 0) return name;
    }
  }
  return {};
}

// -1 stands for no waiting tournament or no record. It fails the "> 0" test in
// GetUnclaimedRewards, as does a place of 0.
int Controller_Clans_Tournaments::GetFinalPlace() const {
  const Dto::GroupEventData* data = GetCloudEventDataByName(GetTournamentWithUnclaimedRewards());
  return data ? data->place : -1;
}

// The league belongs to the clan's metadata as a whole, not to the record of one tournament, so
// the prize is looked up by the league the clan has at that moment.
int Controller_Clans_Tournaments::GetFinalLeague() const {
  const auto* metadata = TryGetCurrentEventCloudData();
  return metadata ? metadata->league : -1;
}

// Rewards.

const LeagueRewardInfo* Controller_Clans_Tournaments::GetLeagueRewardByLeague(std::string_view name, int league) const {
  const ClansTournamentInfo* info = FindEventInfo(name);
  if (!info) return nullptr;
  const auto found = std::ranges::find(info->Rewards, league, &LeagueRewardInfo::LeagueIndex);
  return found != info->Rewards.end() ? &*found : nullptr;
}

// For league 2 and place 3, first the entry with LeagueIndex 2 is found, then the one with Place 3
// inside it. The two kinds of miss differ: no league entry gives an empty reward, no place entry
// gives null. Callers must test for both, as IsLastEventRewardAvailable does.
std::shared_ptr<const RewardInfo> Controller_Clans_Tournaments::GetReward(std::string_view name, int league,
                                                                          int place) const {
  const LeagueRewardInfo* rewards = GetLeagueRewardByLeague(name, league);
  if (!rewards) return std::make_shared<RewardInfo>();
  const auto found = std::ranges::find(rewards->Rewards, place, &PlaceRewardInfo::Place);
  return found != rewards->Rewards.end() ? std::make_shared<RewardInfo>(found->Reward) : nullptr;
}

std::shared_ptr<const RewardInfo> Controller_Clans_Tournaments::GetUnclaimedRewards() const {
  const int place = GetFinalPlace(), league = GetFinalLeague();
  const std::string name = GetTournamentWithUnclaimedRewards();
  if (place > 0 && league > 0 && !name.empty()) return GetReward(name, league, place);
  return std::make_shared<RewardInfo>();
}

void Controller_Clans_Tournaments::ApplyUnclaimedReward() {
  {
    // The prize and the ended cups cleared in one write: the prize saved alone would be paid again at the next
    // map visit.
    Group_Claim claim(Owner);
    if (const auto reward = GetUnclaimedRewards(); reward && !reward->IsEmpty()) {
      if (const auto& progress = Controller_Progress::Instance()) {
        progress->ApplyReward(*reward, 0, "Window_Clans_Tournaments_Reward");
      }
    }
    // Must follow the payment: GetUnclaimedRewards finds the tournament by its points, and once
    // they are zero there is nothing left to look up.
    ClaimRewardComplete();
  }
  EventManager::Fire(ClansTournament_StateChanged{false});
}

// Scores are zeroed and the entries kept, because the names still keep FindAvailableEventInfo from
// offering an ended tournament again. All entries are cleared, not just the one paid for. Nothing
// is saved here; that is up to the caller.
void Controller_Clans_Tournaments::ClaimRewardComplete() {
  for (auto& [name, score] : _state.CompletedEvents) score = 0;
  _needResetLeaderboardsCache = true;
}

// The run of a tournament.

void Controller_Clans_Tournaments::Update() {
  if (!_config || !IsTimeAvailable() || !IsEventsUnlocked()) return;
  auto& progress = _state.Info_Event_Progress;
  // Once per loaded schedule the saved run is matched with it. Say "Cup 1" is saved with 40
  // points: if nothing is available, it ends with 40; if "Cup 2" is available, "Cup 1" ends with
  // 40 and "Cup 2" is requested; if "Cup 1" itself is available, it goes on.
  if (!_init) {
    const ClansTournamentInfo* available = FindAvailableEventInfo();
    if (!available && !progress.Name.empty()) {
      EndCurrentEvent(progress.Progress);
      // Returns with _init still false, so the next Update runs the check again, now with no saved
      // name.
      return;
    }
    if (progress.Name.empty()) {
      TryStartNewEvent(available);
    } else if (available && available->Name != progress.Name) {
      EndCurrentEvent(progress.Progress);
      TryStartNewEvent(available);
    }
    _init = true;
  }
  // TryStartNewEvent sets the name when the clan service answers, so updates between the request
  // and the answer stop here.
  if (progress.Name.empty()) return;
  if (progress.Timer.Ended()) {
    EndCurrentEvent(progress.Progress);
    // A last tick of nothing left, so that open windows drop the time they showed.
    EventManager::Fire(ClansTournament_TimerChange{TimeDelta()});
    return;
  }
  EventManager::Fire(ClansTournament_TimerChange{EventTimer()});
  if (IsReadyToCompleteEvent()) EndCurrentEvent(progress.Progress);
}

// The start is asynchronous: the run exists once the player's clans have arrived, and a failed
// request leaves the saved state unchanged.
void Controller_Clans_Tournaments::TryStartNewEvent(const ClansTournamentInfo* info) {
  if (!info || !Clans()) return;
  // Copied because the answer comes later, when the schedule that info points into may have been
  // replaced.
  const std::string name = info->Name;
  const DateTime start = info->Start;
  const TimeDelta duration = info->Duration;
  Clans()
      ->RequestPlayerClans(false)
      .Then(this,
            [this, name, start, duration] {
              Clans()->RequestCurrentClanInfo([this] { OnClanInfoAvailable(); });
              // Read right after the request is issued, without waiting for its callback. The clan
              // found here is fixed as the one points count for until the tournament ends.
              const auto clan = CurrentClan();
              _state.Info_Event_Progress = {};
              _state.Info_Event_Progress.PlayerClanAtStartMoment = clan ? clan->GroupId : std::string();
              _state.Info_Event_Progress.Name = name;
              // Takes the scheduled start and not the moment of the answer, so a player who comes
              // late gets no extra time.
              _state.Info_Event_Progress.Timer = OffTimer(start, duration);
              EventManager::Fire(ClansTournament_StateChanged{false});
              SaveState();
            })
      .Catch(this, [](const Failure&) {});
}

// The score comes by value, so callers can pass progress.Progress although the run is reset below.
// Without a running tournament the call does nothing, and a second call in a row is harmless.
void Controller_Clans_Tournaments::EndCurrentEvent(int score) {
  auto& progress = _state.Info_Event_Progress;
  if (progress.Name.empty()) return;
  _state.LastEventName = progress.Name;
  if (const auto& statistics = Controller_Statistics::Instance()) statistics->ClansTournamentEnd(progress.Name);
  _state.CompletedEvents[progress.Name] = score;
  // The name must have reached LastEventName, the statistics and the history by now, as this wipes
  // it. The save follows the reset, so the record holds the points in the history and no running
  // tournament; saved before it, a restart would find the same tournament in both places.
  progress = {};
  SaveState();
  EventManager::Fire(ClansTournament_StateChanged{false});
  EventManager::Fire(ClansTournament_EndEvent{});
  if (Clans()) {
    // Fresh clan info is what brings the Finished status, the place and the league that the prize
    // depends on.
    Clans()->RequestCurrentClanInfo();
    Clans()->ClearLeaderboardsCache();
  }
}

void Controller_Clans_Tournaments::OnClanInfoAvailable() {
  EventManager::Fire(ClansTournament_StateChanged{true});
  RequestLeaderboards(false);
}

// Points.

void Controller_Clans_Tournaments::OnLevelWin(const Level_Win& e) {
  const int score = e.Stats ? e.Stats->ClansTournamentScore : 0;
  if (!IsCorrectClanToPostScore() || IsServerCalculatingScores() || score <= 0 ||
      _state.Info_Event_Progress.Name.empty()) {
    return;
  }
  // No tournament is Started in the clan's metadata, as before the clan's first post is reflected
  // there. The statistics are told only after the server has accepted the points.
  if (!IsEventActiveInCloud()) {
    PostCompetitiveScore(score).Then(this, [this](const Dto::PostGroupEventScoreCompetitiveResponse&) {
      if (const auto& statistics = Controller_Statistics::Instance()) statistics->ClansTournamentPostScores();
      _needResetLeaderboardsCache = true;
    });
    return;
  }
  // A reward of an earlier tournament waits: its points are claimed first.
  if (IsFinalLocalScoresIsZero()) PostCompetitiveScore(score);
}

// A refused post returns a promise that doesn't settle, so a caller's Then and Catch don't run;
// don't wait on it to unlock a window or continue a flow.
Promise<Dto::PostGroupEventScoreCompetitiveResponse> Controller_Clans_Tournaments::PostCompetitiveScore(int score) {
  Promise<Dto::PostGroupEventScoreCompetitiveResponse> never;
  if (!IsCorrectClanToPostScore()) return never;
  const auto clan = CurrentClan();
  const std::string& name = _state.Info_Event_Progress.Name;
  if (!clan || clan->GroupId.empty() || name.empty()) {
    Log::TraceError(Tag, "Post score failed. Contains empty id");
    return never;
  }
  auto posted = _leaderboardService->PostGroupEventScoresCompetitive(clan->GroupId, name, score);
  // Counting the points and logging a failure are attached here, so each caller gets both.
  // OnLevelWin hangs its statistics on the returned promise beside them.
  posted.Then(this, [this, score](const Dto::PostGroupEventScoreCompetitiveResponse&) { OnScorePosted(score); })
      .Catch(this, [](const Failure& error) { LogFailure(error); });
  return posted;
}

// The player's own total grows only after the server took the points and the clan info came back:
// 40 saved and 15 posted make 55. If the tournament ended in between, the name is empty and the
// points are left out, so they can't leak into an empty run.
void Controller_Clans_Tournaments::OnScorePosted(int score) {
  if (!Clans()) return;
  Clans()->RequestCurrentClanInfo([this, score] {
    RequestLeaderboards(true);
    EventManager::Fire(ClansTournament_ScoreChanged{});
    if (_state.Info_Event_Progress.Name.empty()) return;
    _state.Info_Event_Progress.Progress += score;
    SaveState();
  });
}

// The boards.

void Controller_Clans_Tournaments::RequestLeaderboards(bool invalidateCache) {
  // The clan board goes first because its request empties both caches when
  // _needResetLeaderboardsCache is set. The player request doesn't look at that flag and would
  // otherwise answer with its old board.
  RequestClanLeaderboard(invalidateCache).Catch(this, [](const Failure& error) { LogFailure(error); });
  RequestCompetitivePlayerLeaderboard(invalidateCache).Catch(this, [](const Failure& error) { LogFailure(error); });
}

Promise<Dto::GroupLeaderboard> Controller_Clans_Tournaments::RequestClanLeaderboard(
    bool invalidateCache, const std::string& overrideLeaderboard) {
  if (_needResetLeaderboardsCache || invalidateCache) {
    _clanBoards.clear();
    _playerBoards.clear();
  }
  if (const auto cached = _clanBoards.find(LeaderboardType::CompetitiveClan); cached != _clanBoards.end()) {
    return Promise<Dto::GroupLeaderboard>::Resolved(cached->second);
  }
  const auto started = GetCloudEventDataByStatus(Dto::GroupEventStatus::Started);
  const std::string unclaimed = GetTournamentWithUnclaimedRewards();
  const std::string& running = _state.Info_Event_Progress.Name;
  const auto clan = CurrentClan();
  Promise<Dto::GroupLeaderboard> board;
  // An unclaimed tournament takes precedence over a running one, so the player sees the final
  // standing behind the prize. It is asked for by the version in the clan's record, since the
  // latest board may already belong to another tournament.
  if ((started.empty() && running.empty()) || !unclaimed.empty()) {
    const std::string name = unclaimed.empty() ? running : unclaimed;
    const Dto::GroupEventData* record = GetCloudEventDataByName(name);
    // This and the last branch answer with an empty board and don't cache it, so a later call asks
    // again once the cloud has a record. That is the case for a running tournament which the
    // clan's metadata doesn't list as Started.
    if (!record || !clan) return Promise<Dto::GroupLeaderboard>::Resolved({});
    board = _leaderboardService->GetGroupLeaderboardViewByVersion(
        record->group_leaderboard, clan->GroupId, 5, 5, record->group_leaderboard_version, SortOrder::HIGH_TO_LOW);
  } else if (started.contains(running)) {
    const std::string id = overrideLeaderboard.empty() ? started.at(running).group_leaderboard : overrideLeaderboard;
    board = _leaderboardService->GetLatestGroupGlobalLeaderboardPage(id, 0, PageSize, SortOrder::HIGH_TO_LOW);
  } else {
    return Promise<Dto::GroupLeaderboard>::Resolved({});
  }
  return board.Then(this, [this](const Dto::GroupLeaderboard& result) {
    _clanBoards[LeaderboardType::CompetitiveClan] = result;
    return result;
  });
}

Promise<Dto::PlayerLeaderboard> Controller_Clans_Tournaments::RequestCompetitivePlayerLeaderboard(
    bool invalidateCache) {
  // With invalidateCache the old board is bypassed but not removed: GetCachedPlayerLeaderboard
  // goes on returning it until the new one arrives, unless the clan board request has cleared it.
  if (!invalidateCache) {
    if (const auto cached = _playerBoards.find(LeaderboardType::CompetitivePlayer); cached != _playerBoards.end()) {
      return Promise<Dto::PlayerLeaderboard>::Resolved(cached->second);
    }
  }
  // Without a clan there are no players to show; the promise stays unsettled.
  if (!CurrentClan()) return {};
  return _leaderboardService
      ->GetLatestPlayerGlobalLeaderboardView(CompetitivePlayerLeaderboardId, 5, 5, SortOrder::HIGH_TO_LOW)
      .Then(this, [this](const Dto::PlayerLeaderboard& result) {
        _playerBoards[LeaderboardType::CompetitivePlayer] = result;
        return result;
      });
}

// Null until an answer has been stored. The pointer leads into the cache and dies when
// RequestClanLeaderboard clears it, so don't keep it between requests.
const Dto::GroupLeaderboard* Controller_Clans_Tournaments::GetCachedClanLeaderboard() const {
  const auto found = _clanBoards.find(LeaderboardType::CompetitiveClan);
  return found != _clanBoards.end() ? &found->second : nullptr;
}

const Dto::PlayerLeaderboard* Controller_Clans_Tournaments::GetCachedPlayerLeaderboard() const {
  const auto found = _playerBoards.find(LeaderboardType::CompetitivePlayer);
  return found != _playerBoards.end() ? &found->second : nullptr;
}

// After the end.

void Controller_Clans_Tournaments::OnMapOpen(const Map_Open&) {
  // The clan list and then the clan's info are refreshed before any decision on the prize, because
  // place, league and status come from them.
  if (!CanShowUI() || !Clans()) return;
  Clans()
      ->RequestPlayerClans(false)
      .Then(this, [this] { Clans()->RequestCurrentClanInfo([this] { OnCurrentClanInfoAvailable(); }); })
      .Catch(this, [](const Failure&) {});
}

void Controller_Clans_Tournaments::OnCurrentClanInfoAvailable() {
  EventManager::Fire(ClansTournament_StateChanged{true});
  RequestLeaderboards(true);
  if (IsFinalLocalScoresIsZero() || IsServerCalculatingScores()) return;
  // The prize window waits for the second map visit after the result. On the first the count is 0,
  // so it becomes 1, is saved and nothing opens; on the next it is 1 and the window opens. Visits
  // while the cloud is still counting return above and don't add to it.
  if (_state.MapVisitCountWithReward > 0) {
    if (IsLastEventRewardAvailable()) {
      MapStarter::OpenClansWindow_Tournament_Reward();
    } else if (const auto clan = CurrentClan(); clan && clan->HasInfo) {
      // The points earned nothing: no place or league, or nothing configured for them.
      ClaimRewardComplete();
      SaveState();
    }
    return;
  }
  ++_state.MapVisitCountWithReward;
  SaveState();
}

void Controller_Clans_Tournaments::OnWindowHide(const Window_Hide& e) {
  if (!e.Window) return;
  switch (e.Window->Type) {
    case WindowType::Window_Clans_Tournaments_Reward:
      // Back to 0, so the next tournament's prize again waits through one counted visit.
      _state.MapVisitCountWithReward = 0;
      SaveState();
      break;
    case WindowType::Window_Clans_Tournaments_Start:
      // Stops CanShowStartWindow for this run. TryStartNewEvent resets the whole progress, so the
      // next tournament shows its window again.
      _state.Info_Event_Progress.StartWindowShown = true;
      SaveState();
      break;
    case WindowType::ClansWindow_Login: _state.Window_LoginAppeared = true; break;
    default: break;
  }
}

// Refreshes what the new clan shows but leaves PlayerClanAtStartMoment alone: a player who changes
// clans during a run earns no points for the new one until another tournament starts.
void Controller_Clans_Tournaments::OnClanJoin(const Clans_Join&) {
  if (!IsEventActiveInCloud() || !Clans()) return;
  Clans()->RequestCurrentClanInfo([this] { OnClanInfoAvailable(); });
}
