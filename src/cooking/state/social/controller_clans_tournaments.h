#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "backend/braincloud/braincloud_records.h"
#include "base/ordered_map.h"
#include "base/promise.h"
#include "cooking/state/config/tournament_configs.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/model/off_timer.h"
#include "cooking/state/social/controller_clans.h"

class LeaderboardService;
class RegionId;
struct Clans_Join;
struct Level_Win;
struct Map_Open;
struct Window_Hide;

/// The clan tournaments: members earn points in won levels, a cloud script adds them to the clan's board, and the
/// server places the clans of a league. After the end each member who scored claims the reward of the clan's place.
/// The schedule is `ClansTournamentsConfig`; places and leagues are the clan's `event_metadata`, which the cloud owns.
class Controller_Clans_Tournaments final : public Controller_State<Controller_Clans_Tournaments> {
 public:
  static constexpr const char* CompetitivePlayerLeaderboardId = "CompetitiveClanEvent_Player";
  static constexpr int PageSize = 10;
  static constexpr int DefaultGroupSize = 30;

  /// The running tournament.
  struct Info_Event_Progress {
    std::string Name;
    bool StartWindowShown = false;
    /// The clan the player was in when it started here; only that clan's points count.
    std::string PlayerClanAtStartMoment;
    int Progress = 0;
    OffTimer Timer;
  };

  /// The saved part.
  struct State {
    /// Ended tournaments and the player's points in them; all zero once their reward is claimed.
    OrderedMap<std::string, int> CompletedEvents;
    Info_Event_Progress Info_Event_Progress;
    bool EndWindowShown = true;
    int MapVisitCountWithReward = 0;
    std::string LastEventName;
    bool Window_LoginAppeared = false;

    void Load(XmlNode node);
    void Save(XmlNode node) const;
  };

  explicit Controller_Clans_Tournaments(Ref<IGameState> owner);
  ~Controller_Clans_Tournaments() override;

  void Load(XmlNode node) override;
  void Save(XmlNode node) override;
  void PostLoad() override;
  void TryRefreshConfig() override;
  void Update() override;
  void Reset() override;

  const State& SavedState() const { return _state; }
  /// Tests and the testers' tools set the schedule directly.
  void SetConfig(std::shared_ptr<const ClansTournamentsConfig> config);

  // Derived states.
  bool IsTimeAvailable() const;
  bool IsEventsUnlocked() const;
  bool IsEventActiveLocal() const;
  bool IsEventActiveInCloud() const;
  bool IsServerCalculatingScores() const { return IsEventActiveInCloud() && !IsEventActiveLocal(); }
  bool IsFinalLocalScoresIsZero() const;
  bool IsLastEventRewardAvailable() const;
  bool CanShowUI() const;
  bool IsCorrectClanToPostScore() const;
  bool IsReadyToCompleteEvent() const;

  // Schedule.
  const ClansTournamentInfo* FindAvailableEventInfo() const;
  const ClansTournamentInfo* FindEventInfo(std::string_view name) const;
  const std::vector<ClansTournamentInfo>* GetAllEventInfos() const;
  const ClansTournamentInfo* GetNextSuitableEvent() const;
  TimeSpan GetNearestStartTimeSpan() const;
  TimeDelta GetNearestDuration() const;
  TimeDelta GetCurrentEventDuration() const;
  ExtraTargetType GetCurrentTournamentTarget() const;
  bool IsFoodMatchTarget(std::string_view alias, const RegionId& region) const;
  int GetMaxGroupSize() const;
  bool IsPlayerInTimeToParticipateTournament() const;
  bool CanShowStartWindow() const;
  const std::string& CurrentTournamentName() const { return _state.Info_Event_Progress.Name; }
  int CurPlayerTournamentScore() const { return _state.Info_Event_Progress.Progress; }
  const std::string& PlayerClanAtStartMoment() const { return _state.Info_Event_Progress.PlayerClanAtStartMoment; }
  const std::string& LastTournamentName() const { return _state.LastEventName; }
  const ClansTournamentInfo* GetLastTournamentInfo() const { return FindEventInfo(_state.LastEventName); }
  TimeDelta EventTimer() const;
  /// Until the login window has been closed once.
  bool NeedShowWindow_Login() const { return !_state.Window_LoginAppeared; }
  bool IsEventCompletedInHistory(std::string_view name) const;
  bool IsEventInSuitableTimePeriod(const ClansTournamentInfo* info) const;
  bool IsEventEnded(const ClansTournamentInfo* info) const;

  // What the cloud says of the player's clan.
  const Dto::StandardEventMetadata* TryGetCurrentEventCloudData() const;
  const Dto::GroupEventData* TryGetCurrentTournamentFromCloud() const;
  const Dto::GroupEventData* GetCloudEventDataByName(const std::string& name) const;
  std::map<std::string, Dto::GroupEventData> GetCloudEventDataByStatus(Dto::GroupEventStatus status) const;
  std::string GetTournamentWithUnclaimedRewards() const;
  int GetFinalPlace() const;
  int GetFinalLeague() const;

  // Rewards.
  /// Null when the league has no such place; an empty reward without the league or the tournament.
  std::shared_ptr<const RewardInfo> GetReward(std::string_view name, int league, int place) const;
  const LeagueRewardInfo* GetLeagueRewardByLeague(std::string_view name, int league) const;
  /// Null when the clan's place earns nothing in its league; an empty reward when nothing waits.
  std::shared_ptr<const RewardInfo> GetUnclaimedRewards() const;
  void ApplyUnclaimedReward();
  void ClaimRewardComplete();

  // Posting and the boards.
  Promise<Dto::PostGroupEventScoreCompetitiveResponse> PostCompetitiveScore(int score);
  void RequestLeaderboards(bool invalidateCache);
  Promise<Dto::GroupLeaderboard> RequestClanLeaderboard(bool invalidateCache,
                                                        const std::string& overrideLeaderboard = {});
  Promise<Dto::PlayerLeaderboard> RequestCompetitivePlayerLeaderboard(bool invalidateCache);
  const Dto::GroupLeaderboard* GetCachedClanLeaderboard() const;
  const Dto::PlayerLeaderboard* GetCachedPlayerLeaderboard() const;

  void ReloadCurrentConfig();

  /// The testers' switch: every clan counts as the right one, and a late joiner is let in.
  bool IgnoreWrongClanOrMissedEvent = false;

 private:
  Controller_Clans* Clans() const;
  Controller_Clans::Clan CurrentClan() const;
  DateTime Now() const;
  void SaveState();
  void TryStartNewEvent(const ClansTournamentInfo* info);
  void EndCurrentEvent(int score);
  void OnClanInfoAvailable();
  void OnScorePosted(int score);
  void OnLevelWin(const Level_Win& e);
  void OnMapOpen(const Map_Open&);
  void OnCurrentClanInfoAvailable();
  void OnWindowHide(const Window_Hide& e);
  void OnClanJoin(const Clans_Join&);

  std::shared_ptr<const ClansTournamentsConfig> _config;
  State _state;
  bool _init = false;
  bool _needResetLeaderboardsCache = false;
  std::unique_ptr<LeaderboardService> _leaderboardService;
  std::map<LeaderboardType, Dto::GroupLeaderboard> _clanBoards;
  std::map<LeaderboardType, Dto::PlayerLeaderboard> _playerBoards;
};
