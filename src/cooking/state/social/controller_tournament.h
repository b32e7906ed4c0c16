/*
 * Keeps one player's tournaments in step with the service. _saveState holds the flags, queued
 * totals and subleague, _serviceState the fetched groups and a pending group replacement, and
 * _localConfig the cooldowns and page size. A won level queues a running total; steps timed by
 * frame deltas then send that total, ask for a group table and refresh its scores. Answers from
 * _impl arrive in callbacks that write into the same state and fire events. A tournament needs a
 * stored table name before its totals can be posted or its scores fetched, and the in-flight flags
 * keep requests of one kind from overlapping.
 */
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "cooking/state/config/tournament_configs.h"
#include "cooking/state/core/controller_state.h"
#include "cooking/state/social/tournament/tournament_client.h"
#include "cooking/state/social/tournament/tournament_state.h"

// Forward declarations are enough because this header takes these types only by reference; a
// source that reads their members has to include the real definitions.
struct Pre_Level_End;
struct Reward_Collected;
struct Social_StandartNameChange;
class LevelId;

namespace Tournament {
/// Shows a reward in the small reward window on a town's map, and grants it as the window closes; elsewhere it
/// grants it at once.
void ShowSmallReward(const RewardInfo& reward, Action<> grant);
}  // namespace Tournament

/// The weekly league tournaments. The service puts the player into a group table; won levels post the player's
/// running total, the group's scores come back page by page, and the final place moves the player between leagues
/// and pays its reward.
class Controller_Tournament final : public Controller_State<Controller_Tournament> {
 public:
  /// Seconds that the first refresh waits after a group table arrives.
  static constexpr float FirstScoreReqCd = 10;

  explicit Controller_Tournament(Ref<IGameState> owner);

  void Load(XmlNode node) override;
  void PostLoad() override;
  void Save(XmlNode node) override;
  void TryRefreshConfig() override;
  void Update() override;
  void Reset() override;

  /// Tests put a service of their own in place of the network's.
  void SetImplementation(std::unique_ptr<IController_Tournament> impl) { _impl = std::move(impl); }
  // Hands out a reference to the live state, not a snapshot, so what a caller sees through it
  // changes as answers arrive and levels are won.
  const Tournament::State& SavedState() const { return _saveState; }

  // Readiness.
  bool IsReadyToUse() const;
  bool IsMinLevelPassed() const;
  bool HasInfo() const;
  // Differs from IsNeedToUse only by HasInfo: a player can qualify for tournaments before there is
  // any information to show.
  bool Available() const { return IsReadyToUse() && IsMinLevelPassed() && HasInfo(); }
  bool IsNeedToUse() const { return IsReadyToUse() && IsMinLevelPassed(); }
  bool IsScoreServerAvailable() const;
  // Raised when a score page is requested. It is not a sign of a request in progress, since a
  // successful last page leaves it set.
  bool IsServerRequest() const { return _isServerRequest; }
  bool Appeared() const;
  bool LeagueHelpAppeared() const { return _saveState.LeagueHelpAppeared; }
  void SetLeagueHelpAppeared(bool value);

  // Schedule.
  const TournamentInfo* GetTournament(std::string_view name) const;
  bool IsTournamentActive(std::string_view name) const;
  std::string GetCurrentTournamentName() const;
  bool IsTournamentEnded(std::string_view name) const;
  std::string GetReadyToCompleteTournamentName() const;
  bool IsTournamentInGracePeriod(std::string_view name) const;
  std::string GetCurrentOrGraceTournament() const;
  // An empty name is how the schedule queries say that there is no such tournament, so callers
  // test the string instead of a separate flag.
  bool HasTournamentActiveOrGrace() const { return !GetCurrentOrGraceTournament().empty(); }
  bool IsTournamentCanBeStarted(const TournamentInfo* tournament) const;
  std::string GetNotInitializedStartedTournament() const;
  std::string GetEndedTournamentWithoutProgress() const;
  std::string GetNextTournamentName() const;
  bool HasActiveTournamentAt(DateTime time) const;
  bool IsAvailableOrHasFutureTournaments() const;
  bool IsWaitingFinalScoreUpdate(std::string_view name) const;
  DateTime GetTournamentStartTime(std::string_view name) const;
  DateTime GetTournamentEndTime(std::string_view name) const;
  // True as soon as a table name is stored, which can be well before any scores of that table have
  // been fetched. Use GetLastPlayerGroupUsers to find out whether there are players to show.
  bool HasGroupForTournament(std::string_view name) const { return !GetTournamentGroupTable(name).empty(); }
  bool HasGroupInfo(std::string_view name) const;
  bool HasUnfinishedTournamentInState() const;
  // Sends nothing by itself. It lets the next timed refresh through at once, though a fetch that
  // is still running holds that refresh back.
  void ForceUpdateInfo() { _infoCooldown = 0; }
  const TournamentsCommonInfo* GetTournamentsInfo() const;
  int StartDelayInSecs() const;
  int RequestDelayInSecs() const;

  // Flags of one tournament.
  void ApplyTournamentAppear(std::string_view name);
  bool IsTournamentAppeared(std::string_view name) const;
  void ApplyTournamentNoticeAppear(std::string_view name);
  bool IsTournamentNoticeAppeared(std::string_view name) const;
  void ApplyTournamentLoginAppear(std::string_view name);
  bool IsTournamentLoginAppeared(std::string_view name) const;
  void ApplyFirstLose(std::string_view name);
  bool IsFirstLose(std::string_view name) const;
  void ApplyFirstCityHard(std::string_view name);
  void ApplyComplete(std::string_view name, bool completed);
  bool IsComplete(std::string_view name) const;
  Tournament::TournamentStateFlags* GetOrCreateTournamentFlags(std::string_view name);
  bool HasTournamentFlags(std::string_view name) const;
  bool GetNewGroupReceiveFlag(std::string_view name) const;
  DateTime GetTournamentGroupCreationTime(std::string_view name);
  DateTime GetTournamentGroupReceiveTime(std::string_view name);
  DateTime GetTournamentActualStartTime(std::string_view name);
  bool NeedShowWindow_Tournament_Login() const;

  // Groups, ranks and scores.
  std::string GetTournamentGroupTable(std::string_view name) const;
  // The pointer is borrowed from the stored group and is null when there is no group or the player
  // has no row in it. Do not keep it across a refresh, which may replace the group.
  const Tournament::PlayerInfo* GetLastPlayerInfo(std::string_view name) const;
  // The list is ordered by falling score. AddRanks clears and refills it for each page saved, so
  // iterators and element references must not outlive the current call.
  const std::vector<std::shared_ptr<Tournament::PlayerInfo>>* GetLastPlayerGroupUsers(std::string_view name) const;
  int GetTournamentPlayersCount(std::string_view name) const;
  const Tournament::PlayerInfo* GetCurrentPlayerInfo() const;
  int GetPlayerRank(std::string_view name) const;
  int GetOrGenPlayerRank(std::string_view name) const;
  int GetPreviousPlayerRank(std::string_view name) const;
  void UpdatePreviousPlayersRank(std::string_view name);
  int GetPlayerScore(std::string_view name) const;
  // Not const, because asking for a tournament without a score record creates an empty one.
  int GetPlayerLocalScore(std::string_view name);
  std::string GetGroupId(std::string_view name) const;
  std::string GetServerName(std::string_view name) const;
  int GetTournamentGroupSize(std::string_view name) const;
  // Seconds between timed refreshes of a group; 0 until a config is present.
  int GetReceiveScoresCooldownInSecs() const { return _localConfig ? _localConfig->Info.UpdateTime : 0; }
  int GetPostScoresCooldownInSecs() const { return _localConfig ? _localConfig->Info.PostCooldown : 0; }
  bool IsGroupOld(std::string_view name) const;
  std::string GetTournamentRaveId(std::string_view name) const;
  std::string GetCurrentRaveId() const;
  /// "Mia S." for a logged-in player named Mia Stone; empty when not logged in.
  std::string GetRaveDisplayName() const;
  std::string GetRaveOrStandardName() const;
  // The reference points into the saved queue, so writing through it changes saved state directly;
  // the caller has to ask Owner to save.
  Tournament::State_Tournament_Score& GetOrCreateState_Scores(std::string_view name);
  // Fetches the named tournament at once, without looking at the cooldown. The private overload
  // without a name chooses the tournament itself and respects the cooldown.
  void RequestGroupScores(const std::string& name);
  // Completes an ended tournament without a reward; for one that has not ended it does nothing.
  void OnTournamentTableNotFoundOnServer(const std::string& name);
  /// Queues the total of the points and the best total known so far.
  void PostScores(const std::string& name, int points);

  // Leagues.
  int GetCurrentLeague(std::string_view name) const;
  // The lower digit of the league index sent to the service: league 2 with subleague 3 goes out as
  // 23. It is brought back into the league's range before a group is requested.
  int GetCurrentSubLeague() const { return _saveState.SubleagueIndex; }
  int GetMaxLeague(std::string_view name) const;
  bool IsHardLeague() const;
  int GetMaxSubLeagueForLeague(int league) const;
  int PlayerLeagueMoveDirection(std::string_view name) const;
  /// Not a number without a stored group.
  float GetRatingPercent(int rank, std::string_view name) const;
  std::string GetPlayerRankGroup(int rank, std::string_view name) const;

  // Counting levels.
  bool IsLevelCorrect(const LevelId& level) const;
  bool IsCityCorrect(std::string_view city) const;
  bool IsMaxCity(std::string_view city) const;
  std::string GetMaxCityName() const;
  /// The newest city, or the one before it when the newest is the placeholder "Dummy"; empty when none precedes it.
  std::string GetMaxRealCityName() const;
  bool IsFirstCityHard(std::string_view name, std::string_view city) const;
  bool IsShowRaiseHardLeague(std::string_view name) const;
  void ApplyRaiseHardLeague();
  ExtraTargetType GetTournamentType(std::string_view name) const;
  // Gives the same answer as GetTournamentType, so a change to how the type is chosen reaches both
  // callers.
  ExtraTargetType GetTournamentTarget(std::string_view name) const { return GetTournamentType(name); }
  std::string GetTournamentEventName(std::string_view name) const;
  ExtraTargetType GetCurrentTournamentTarget() const;
  bool IsFoodMatchTarget(std::string_view alias, const RegionId& region) const;

  // Place rewards.
  static const std::vector<PlaceRewardInfo>* GetRewardsInLeague(const std::vector<LeagueRewardInfo>& leagues,
                                                                int league);
  /// Places are taken by their position in the league's list, not by their own numbers.
  static int RewardIndexByTournamentRank(int rank) { return rank - 1; }
  // Lists reached this way are indexed from zero while ranks start at 1: rank 1 reads index 0. The
  // unknown rank of -1 becomes index -2, so an index has to be checked against both ends of the
  // list.
  const std::vector<PlaceRewardInfo>* GetRewardsByLeagueIndex(std::string_view name) const;
  std::optional<PlaceRewardInfo> GetRewardInfoAtRank(std::string_view name, int rank) const;
  bool HasRewardAtRank(std::string_view name, int rank) const;
  int GetImmortalityAtRank(std::string_view name, int rank) const;
  std::optional<RewardInfo> GetRewardAtRank(std::string_view name, int rank, bool mergeIndividual);
  std::optional<RewardInfo> GetRewardToClaim(std::string_view name, bool mergeIndividual);
  int GetImmortalityToClaim(std::string_view name) const;
  int GetRewardedPlacesCount(std::string_view name) const;
  int CurEventRewardsCount() const;
  // Another name for the current tournament's name, empty when none is running.
  std::string CurEventName() const { return GetCurrentTournamentName(); }
  void ClaimReward(const std::string& name, bool mergeIndividual);
  static std::optional<RewardInfo> CombineRewardBoosters(const std::vector<RewardInfo>& rewards);

  // Individual goals.
  bool IsIndividualGoalsAvailable() const;
  static const std::vector<IndividualRewardInfo>* GetIndividualRewardsInLeague(
      const std::vector<LeagueRewardInfo>& leagues, int league);
  const std::vector<IndividualRewardInfo>* GetIndividualRewardsInCurrentLeague(std::string_view name) const;
  const LeagueIndividualRewardTypeInfo* GetIndividualRewardTypeInCurrentLeague(std::string_view name) const;
  int GetIndividualRewardsCount(std::string_view name) const;
  std::optional<IndividualRewardInfo> GetIndividualRewardByIndex(std::string_view name, int index) const;
  int GetMaxIndividualScore(std::string_view name) const;
  /// The goal's share of the top score, in whole percent; empty for a goal the league lacks.
  std::string GetIndividualGoalForStatistics(int index, std::string_view name) const;
  void InitState_Individual_Rewards(std::string_view name);
  bool CanIndividualRewardByIndex(std::string_view name, int index) const;
  std::vector<RewardInfo> GetAllAvailableIndividualRewards(std::string_view name);
  bool HasIndividualRewards(std::string_view name);
  std::optional<RewardInfo> GetAvailableIndividualRewardByIndex(std::string_view name, int index);
  bool IsIndividualRewardPickedByIndex(std::string_view name, int index) const;
  bool IsEndedIndividualGoals(std::string_view name) const;
  bool CheckNoticeIndividualReward(std::string_view name, bool advance);
  int GetLastIndividualScore() const { return _saveState.LastIndividualScore; }
  void UpdateLastIndividualScore(int score);
  /// Pays one goal of the current tournament, through the small reward window when there is one.
  void TryCollectIndividualReward(int index, Action<int> onCollect = {});
  void TryCollectAvailableIndividualRewards(const std::string& name, Action<> onCollected = {});
  /// The rating of an ended tournament closed. True when the place has a reward, for the reward window to pay;
  /// otherwise the goals still open are paid and the tournament completes.
  bool OnRatingClosed(const std::string& name);
  void ApplyIndividualReward(int index, std::string_view name);
  void ApplyIndividualReward(const RewardInfo& reward, std::string_view name, bool fillState);
  void ResetIndividualGoalsStates(std::string_view name);
  bool DebugIndividualGoals = false;

  // The player's avatar.
  const AvatarId& Avatar_Player() const { return _saveState.AvatarId; }
  void SetAvatar_Player(const AvatarId& avatar);
  const AvatarFrame& GetAvatarFrame() const { return _saveState.AvatarFrame; }
  void SetAvatarFrame(const AvatarFrame& frame);
  void UpdateOurAvatar_PlayerAndName();
  std::string GetCurrentAvatar_Player();
  static std::string TryModifyDisplayName(const std::string& name);

  void DebugIncLeague();
  void DebugIncSubleague();

 private:
  void ReloadCurrentConfig();
  bool TryCompleteExpiredTournaments();
  bool TryCompleteTournamentWithoutProgress();
  void RunCurrentTournament();
  void UpdateActiveState();
  bool IsEnded(const TournamentInfo& tournament) const;
  bool IsActive(const TournamentInfo& tournament) const;
  const Tournament::TournamentStateFlags* FindFlags(std::string_view name) const;
  // A template without a body here, so it can be instantiated only where its definition is
  // visible.
  template <class Flag>
  void ApplyFlag(std::string_view name, Flag flag, std::string_view error);
  template <class Flag>
  bool ReadFlag(std::string_view name, Flag flag, std::string_view error) const;
  static const LeagueRewardInfo* FindLeague(const std::vector<LeagueRewardInfo>& leagues, int league);
  const LeagueRewardInfo* FindLeagueRewards(std::string_view name) const;
  const Tournament::GroupInfo* FindGroup(std::string_view name) const;

  // The network side.
  void TryReceiveTournamentTableName();
  Dto_Activity_Request CreateActivityRequest(const std::string& name) const;
  void SetTournamentGroupTable(const std::string& name, const std::string& table, DateTime creationTime);
  // Asks for a fresh group when the player has kept an old one without scoring in it. The old
  // group stays in use until the scores of the new one have been fetched.
  void CheckIfGroupIsOutdated(const std::string& name);
  void TryReceiveNewGroupForTournament(const std::string& name);
  void ClearGroupReplaceInfo();
  // A tournament waiting to be completed comes before the current one, because its final standing
  // is needed first.
  void RequestGroupScores();
  void RequestGroupScoresWithCooldown(const std::string& name);
  void GetScorePage(const std::string& name, const std::string& table, int offset);
  void OnScorePage(const std::string& name, const std::string& table, int offset,
                   const Dto_Group_Scores_Response& page);
  void OnScoreFailure(const std::string& name, const Failure& failure);
  // Returns how many entries the page carried, not how many were stored, since OnScorePage
  // compares the count with the page size to decide whether to go on.
  int SaveGroupScores(const Dto_Group_Scores_Response& page, const std::string& name, const std::string& table);
  // Chooses between the group in use and the one being prepared to replace it, creating either
  // when missing.
  Tournament::GroupInfo& GetGroupToSaveScores(const std::string& name, const std::string& table);
  // Throws on an entry whose identifier is too short, so callers must be ready to turn that into a
  // failed fetch.
  void UpdateScoresInGroup(Tournament::GroupInfo& group, const std::vector<Dto_User_Scores>& entries);
  void AddRanks(Tournament::GroupInfo& group, const std::string& name);
  void ReplaceTournamentGroup();
  void OnLevelEnd(const Pre_Level_End& e);
  // Takes the whole running total, unlike PostScores, which takes the points of one win and adds
  // them to the best known total.
  void AddToQueuedScores(const std::string& name, int total);
  void Queue_UpdatedScores();
  Dto_Post_Score_Request CreatePostScoreRequest(const std::string& name, int total);
  void SendPostScoresRequest(const std::string& name, const std::string& table, const Dto_Post_Score_Request& request);
  void OnPostFailure(const std::string& name, const Failure& failure);
  void RemoveFirstQueuedScore(const std::string& name);

  // Leagues and rewards.
  void UpdateLeague(const std::string& name);
  void UpdatePlayerSubleague(const std::string& name);
  void LogReward(const std::string& name, const std::optional<RewardInfo>& reward, int rank);
  void LogTournamentEnd(const std::string& name, const std::optional<RewardInfo>& reward);
  void OnRewardCollected(const Reward_Collected& e);
  // The event's contents are not needed: the refresh works out the name again by itself.
  void OnStandartNameChange(const Social_StandartNameChange&) { UpdateOurAvatar_PlayerAndName(); }

  // Owned here and replaceable through SetImplementation. The network methods call it without a
  // null check, so it must be set before they run.
  std::unique_ptr<IController_Tournament> _impl;
  Tournament::State _saveState;
  Tournament::State_Service _serviceState;
  // Shared and read-only. Simple getters cope with null, but the request and cooldown code reads
  // it directly and therefore needs a config loaded first.
  std::shared_ptr<const TournamentsConfig> _localConfig;
  // Shared by the first request for a group and the request for a replacement, so the two cannot
  // run together.
  bool _activityInFlight = false;
  // Stays set through a whole chain of pages and is cleared by the last page or by a failure, so a
  // second refresh cannot mix its pages into the first.
  bool _fetchInFlight = false;
  DateTime _lastCheckedTime;
  DateTime _finishRequestTime;
  bool _first = false;
  // Keeps a single post on its way at a time, whichever tournament it belongs to.
  bool _isNowPostingScores = false;
  bool _needToCompleteTournament = false;
  // Cleared when a post fails with a status outside 400 to 499, and set again by a successful post
  // or whenever a queued total is dropped.
  bool _scoreAPIAccessible = true;
  bool _isServerRequest = false;
  bool _listensForCollect = false;
  // Seconds left before the next post. It counts down in Queue_UpdatedScores while no post is
  // running.
  float _postCooldown = 0;
  // Seconds left before the next timed refresh. A new group table sets it to FirstScoreReqCd and a
  // successful post sets it to 0.
  float _infoCooldown = 0;
  // Starts below zero so that a cooldown of up to 90 seconds does not delay the first group
  // request of a session: at time 0, a cooldown of 60 compares 0 with -30 and passes.
  float _activityLastTime = -90;
  mutable int _cachedDelay = -1;
  mutable float _cachedStartDelay = -1;
};
