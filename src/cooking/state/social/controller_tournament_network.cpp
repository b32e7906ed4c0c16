// The network side of the tournaments: the group table, its refresh page by page, and the posting of totals.

#include <algorithm>

#include "base/format.h"
#include "base/frame_time.h"
#include "base/strings.h"
#include "cooking/state/core/controller_testing.h"
#include "cooking/state/live_ops/timed_events.h"
#include "cooking/state/model/level_stats.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "events/level_events.h"
#include "events/tournament_events.h"
#include "framework/log/log.h"

using namespace Tournament;

namespace {

constexpr int Tag = Tag_Cooking_Log::Tournaments;
// Ends a player's identifier on the service. Posts append it and UpdateScoresInGroup cuts the same
// number of characters off again, so both sides change together.
constexpr std::string_view RaveSuffix = ":rave";

DateTime Now() { return TimedEvents::Now(); }

// 404 gives CLIENT_ERROR, 503 gives SERVER_ERROR, and anything up to 399, a zero status included,
// gives OTHER_ERROR. Both failure handlers branch on CLIENT_ERROR, so moving these borders changes
// which failures can complete a tournament or mark the score service as unreachable.
NetworkRequestResult Classify(long status) {
  if (status <= 399) return NetworkRequestResult::OTHER_ERROR;
  return status <= 499 ? NetworkRequestResult::CLIENT_ERROR : NetworkRequestResult::SERVER_ERROR;
}

/// Counting from the end, so that a tournament's own name may hold underscores.
std::string TablePartFromEnd(const std::string& table, size_t fromEnd) {
  // For a_b_c_d_e_f_g, 4 from the end is index 3, "d", and 6 from the end is index 1, "b". One
  // more underscore in the leading name makes eight parts, and the same distances give indexes 4
  // and 2. Fewer than seven parts give an empty string instead of an index out of range.
  const std::vector<std::string> parts = Strings::Split(table, '_');
  return parts.size() >= 7 ? parts[parts.size() - fromEnd] : std::string();
}

}  // namespace

// Queries.

std::string Controller_Tournament::GetTournamentGroupTable(std::string_view name) const {
  // An empty name is a caller's mistake and is logged; a tournament without flags just has no
  // table yet and gives an empty string quietly.
  if (name.empty()) return Log::TraceError(Tag, "GetTournamentGroupTable: invalid tournament name!"), std::string();
  const auto* flags = FindFlags(name);
  return flags ? flags->GroupName : std::string();
}

// Searches by the id bound to this tournament, which can differ from the current login, and so
// finds the row that the player's posts created.
const PlayerInfo* Controller_Tournament::GetLastPlayerInfo(std::string_view name) const {
  const GroupInfo* group = FindGroup(name);
  if (!group) return nullptr;
  const auto* player = group->Players.Find(GetTournamentRaveId(name));
  return player ? player->get() : nullptr;
}

const std::vector<std::shared_ptr<PlayerInfo>>* Controller_Tournament::GetLastPlayerGroupUsers(
    std::string_view name) const {
  // The schedule is checked first, so a group left over from a tournament that the config no
  // longer lists is not shown.
  const GroupInfo* group = GetTournament(name) ? FindGroup(name) : nullptr;
  return group ? &group->OrderedPlayers : nullptr;
}

int Controller_Tournament::GetTournamentPlayersCount(std::string_view name) const {
  const auto* players = GetLastPlayerGroupUsers(name);
  return players ? static_cast<int>(players->size()) : 0;
}

// Searches the ordered list, which AddRanks fills, so a player found here already has a rank.
const PlayerInfo* Controller_Tournament::GetCurrentPlayerInfo() const {
  const std::string current = GetCurrentTournamentName();
  const auto* players = GetLastPlayerGroupUsers(current);
  if (!players) return nullptr;
  const std::string id = GetTournamentRaveId(current);
  const auto found = std::ranges::find(*players, id, [](const auto& player) { return player->RaveId; });
  return found != players->end() ? found->get() : nullptr;
}

int Controller_Tournament::GetPlayerRank(std::string_view name) const {
  if (!GetTournament(name)) return -1;
  const PlayerInfo* player = GetLastPlayerInfo(name);
  return player ? player->Rank : -1;
}

// A player with no row yet is placed right behind the known ones: with 20 players in the group the
// answer is 21. Without a group it stays -1.
int Controller_Tournament::GetOrGenPlayerRank(std::string_view name) const {
  const int rank = GetPlayerRank(name);
  return rank == -1 && FindGroup(name) ? GetTournamentPlayersCount(name) + 1 : rank;
}

// Before a group is available, the rank that AddRanks last stored in the flags stands in for the
// previous one.
int Controller_Tournament::GetPreviousPlayerRank(std::string_view name) const {
  if (!GetTournament(name)) return -1;
  if (const GroupInfo* group = FindGroup(name)) return group->PreviousPlayerRank;
  const auto* flags = FindFlags(name);
  return flags ? flags->Rank : -1;
}

// Marks the present rank as seen, so a later comparison starts from here. It becomes -1 when the
// player has no row.
void Controller_Tournament::UpdatePreviousPlayersRank(std::string_view name) {
  if (auto* group = _serviceState.TournamentGroups.Find(std::string(name))) {
    (*group)->PreviousPlayerRank = GetPlayerRank(name);
  }
}

int Controller_Tournament::GetPlayerScore(std::string_view name) const {
  if (!GetTournament(name)) return 0;
  const PlayerInfo* player = GetLastPlayerInfo(name);
  return player ? player->Scores : 0;
}

int Controller_Tournament::GetPlayerLocalScore(std::string_view name) {
  return GetOrCreateState_Scores(name).LocalCache;
}

// A created record has no waiting totals, and Queue_UpdatedScores skips such records, so a mere
// query never causes a post.
State_Tournament_Score& Controller_Tournament::GetOrCreateState_Scores(std::string_view name) {
  const std::string key(name);
  if (auto* score = _saveState.QueueScores.Find(key)) return *score;
  State_Tournament_Score score;
  score.Name = key;
  return _saveState.QueueScores.Set(key, std::move(score));
}

std::string Controller_Tournament::GetGroupId(std::string_view name) const {
  return TablePartFromEnd(GetTournamentGroupTable(name), 4);
}

std::string Controller_Tournament::GetServerName(std::string_view name) const {
  return TablePartFromEnd(GetTournamentGroupTable(name), 6);
}

int Controller_Tournament::GetTournamentGroupSize(std::string_view name) const {
  const TournamentInfo* tournament = GetTournament(name);
  return tournament ? tournament->GroupSize : 0;
}

bool Controller_Tournament::IsGroupOld(std::string_view name) const {
  const auto* flags = FindFlags(name);
  // Without a config there is no lifetime to compare with, and without flags no group was ever
  // received, so neither case counts as old.
  if (!_localConfig || !flags) return false;
  const TimeSpan ttl = _localConfig->Info.ReceivedGroupTTL.Span;
  // A zero lifetime turns expiry off, and an unset receive time means there is nothing to age. The
  // clock is asked last, since the age means nothing while the time is unavailable.
  return ttl != TimeSpan() && flags->GroupReceiveTime != DateTime::MinValue() && TimedEvents::IsTimeAvailable() &&
         Now() - flags->GroupReceiveTime > ttl;
}

// The id stored with the first post wins over the current one. Otherwise a player who logs in
// halfway through would post under a second id and lose sight of the first row.
std::string Controller_Tournament::GetTournamentRaveId(std::string_view name) const {
  const auto* flags = FindFlags(name);
  return flags && !flags->RaveID.empty() ? flags->RaveID : GetCurrentRaveId();
}

std::string Controller_Tournament::GetCurrentRaveId() const {
  // A test id takes the place of the real user's id in both posts and lookups.
  if (std::string test = Controller_Testing::GetTestId(); !test.empty()) return test;
  const auto& social = Controller_Social::Instance();
  return social ? social->CurrentUser().RaveId : std::string();
}

std::string Controller_Tournament::GetRaveDisplayName() const {
  const auto& social = Controller_Social::Instance();
  if (!social || !social->IsFacebookLogged()) return {};
  // A logged-in player goes into other players' tables with the first name and an initial only.
  const std::string full = social->CurrentUser().DisplayName;
  const std::vector<std::string> parts = Strings::Split(full, ' ', Strings::Empty::Remove);
  // A name of a single word has no second word to shorten and is returned whole.
  if (parts.size() < 2) return full;
  // The initial is a whole letter, not the first byte of one.
  size_t initial = 1;
  while (initial < parts[1].size() && (static_cast<unsigned char>(parts[1][initial]) & 0xC0) == 0x80) ++initial;
  // Only the second word gives the initial: "Ana Maria Lopez" becomes "Ana M.".
  return Format("{0} {1}.", parts[0], parts[1].substr(0, initial));
}

std::string Controller_Tournament::GetRaveOrStandardName() const {
  if (std::string logged = GetRaveDisplayName(); !logged.empty()) return logged;
  const auto& social = Controller_Social::Instance();
  if (!social) return {};
  // The raw key of a generated name goes out, so that every player reads it in their own language; a name of the
  // player's profile is no key and goes out as it is.
  if (std::string name = social->AccountName(); !name.empty()) return name;
  const std::string key = social->StdPlayerName();
  return key.empty() ? social->CurrentUser().DisplayName : key;
}

// Obtaining a group table.

void Controller_Tournament::TryReceiveTournamentTableName() {
  // The cooldown counts from the last request, not from its answer, so failed requests are spaced
  // out as well. _localConfig must be present here.
  if (FrameTime::Time() < _activityLastTime + static_cast<float>(_localConfig->Info.ActivityCooldown) ||
      _activityInFlight) {
    return;
  }
  const std::string name = GetNotInitializedStartedTournament();
  if (name.empty()) return;
  _activityLastTime = FrameTime::Time();
  // The age of the group is counted from the moment it is asked for, and this value is saved
  // before the answer arrives.
  GetOrCreateTournamentFlags(name)->GroupReceiveTime = Now();
  ClearGroupReplaceInfo();
  _saveState.EverAppeared = true;
  // The saved subleague may not exist in the present league: 5 becomes 3 where there are three.
  // The inner max keeps the upper bound at 1 or more, because std::clamp is undefined when its
  // upper bound is below the lower one.
  _saveState.SubleagueIndex =
      std::clamp(_saveState.SubleagueIndex, 1, std::max(1, GetMaxSubLeagueForLeague(GetCurrentLeague(name))));
  if (Owner) Owner->ForceSave();
  _activityInFlight = true;
  _impl->PostActivity(CreateActivityRequest(name))
      .Then(this,
            [this](const Dto_Activity_Response& answer) {
              // Cleared first, so that nothing in the rest of the callback finds the request still
              // marked as running.
              _activityInFlight = false;
              SetTournamentGroupTable(answer.TournamentName, answer.TournamentTableName, answer.TableCreationTime);
              // Puts off the first score fetch for the new table; without this the refresh could
              // go out in the next frame.
              _infoCooldown = FirstScoreReqCd;
              if (Owner) Owner->ForceSave();
              EventManager::Fire(Tournament_InfoUpdated{});
            })
      .Catch(this, [this](const Failure& failure) {
        // Clearing the flag lets a later call try again after the cooldown. Network failures are
        // expected and stay out of the log.
        _activityInFlight = false;
        if (!failure.As<Exception_Network>()) Log::TraceException(failure.Get());
      });
}

Dto_Activity_Request Controller_Tournament::CreateActivityRequest(const std::string& name) const {
  const TournamentInfo* tournament = GetTournament(name);
  Dto_Activity_Request request;
  request.TournamentName = name;
  // Packs both positions into one number: league 2, subleague 3 gives 23. They can be told apart
  // only while the subleague stays below 10.
  request.LeagueIndex = _saveState.SubleagueIndex + 10 * GetCurrentLeague(name);
  if (tournament) {
    request.StartTime = ConvertTimeToStr(tournament->Start);
    // The end sent to the service includes the grace period, because levels won during grace still
    // post their totals.
    request.EndTime = ConvertTimeToStr(tournament->EndTime() + _localConfig->Info.GraceMinutes.Span);
    request.GroupSize = tournament->GroupSize;
  }
  return request;
}

void Controller_Tournament::SetTournamentGroupTable(const std::string& name, const std::string& table,
                                                    DateTime creationTime) {
  // An empty table name from the service also leaves here, with the stored flags untouched.
  if (name.empty() || table.empty()) return Log::TraceError(Tag, "SetTournamentGroupTable: invalid tournament name!");
  auto* flags = GetOrCreateTournamentFlags(name);
  flags->GroupName = table;
  flags->GroupCreationTime = creationTime;
  if (Owner) Owner->ForceSave();
}

void Controller_Tournament::CheckIfGroupIsOutdated(const std::string& name) {
  auto* flags = GetOrCreateTournamentFlags(name);
  // A player who has scored keeps the group, since those points were posted to its table. One
  // replacement is allowed, and it must not overlap another group request.
  if (!flags || GetPlayerLocalScore(name) >= 1 || flags->NewGroupReceived || _activityInFlight || !IsGroupOld(name)) {
    return;
  }
  // Raised and saved before the answer, so a failed request is not repeated on the next check.
  flags->NewGroupReceived = true;
  TryReceiveNewGroupForTournament(name);
  if (Owner) Owner->ForceSave();
}

void Controller_Tournament::TryReceiveNewGroupForTournament(const std::string& name) {
  // Set before the request so that the answer has an owner. Until UpdatedGroupId arrives, fetches
  // still use the table in the flags.
  _serviceState.TournamentToReplace = name;
  _activityInFlight = true;
  _impl->PostActivity(CreateActivityRequest(name))
      .Then(this,
            [this, name](const Dto_Activity_Response& answer) {
              _activityInFlight = false;
              // An answer for another tournament is ignored, and the old group then simply stays
              // in use.
              if (answer.TournamentName == name) {
                _serviceState.UpdatedGroupId = answer.TournamentTableName;
                _serviceState.UpdatedGroupCreationTime = answer.TableCreationTime;
              }
              _infoCooldown = FirstScoreReqCd;
              if (Owner) Owner->ForceSave();
            })
      .Catch(this, [this](const Failure& failure) {
        _activityInFlight = false;
        if (!failure.As<Exception_Network>()) Log::TraceException(failure.Get());
      });
}

// Called when a first group is requested, when a win ties the player to the present group, and
// after a finished replacement.
void Controller_Tournament::ClearGroupReplaceInfo() {
  _serviceState.TournamentToReplace.reset();
  _serviceState.UpdatedGroupId.reset();
  _serviceState.UpdatedGroupInfo.reset();
}

// Refreshing groups.

void Controller_Tournament::RequestGroupScores() {
  if (_fetchInFlight) return;
  const std::string ready = GetReadyToCompleteTournamentName();
  RequestGroupScoresWithCooldown(ready.empty() ? GetCurrentTournamentName() : ready);
}

void Controller_Tournament::RequestGroupScoresWithCooldown(const std::string& name) {
  // Runs down only on calls that reach this point, so time spent waiting for a running fetch is
  // not counted.
  _infoCooldown -= FrameTime::Delta();
  if (_fetchInFlight || name.empty() || _infoCooldown > 0) return;
  RequestGroupScores(name);
  _infoCooldown = static_cast<float>(_localConfig->Info.UpdateTime);
}

void Controller_Tournament::RequestGroupScores(const std::string& name) {
  if (_fetchInFlight) return;
  std::string table = GetTournamentGroupTable(name);
  // While a replacement is pending its table is fetched in place of the stored one, so the new
  // group has players before it is put to use.
  if (_serviceState.TournamentToReplace == name && _serviceState.UpdatedGroupId) table = *_serviceState.UpdatedGroupId;
  if (table.empty()) return;
  GetScorePage(name, table, 0);
}

void Controller_Tournament::GetScorePage(const std::string& name, const std::string& table, int offset) {
  _isServerRequest = true;
  _fetchInFlight = true;
  _impl->GetGroupScores(name, table, offset)
      .Then(this, [this, name, table,
                   offset](const Dto_Group_Scores_Response& page) { OnScorePage(name, table, offset, page); })
      .Catch(this, [this, name](const Failure& failure) { OnScoreFailure(name, failure); });
}

void Controller_Tournament::OnScorePage(const std::string& name, const std::string& table, int offset,
                                        const Dto_Group_Scores_Response& page) {
  int count = 0;
  try {
    count = SaveGroupScores(page, name, table);
  } catch (const std::exception&) {
    // A malformed entry ends the whole chain as a failed fetch. Entries merged before it keep
    // their new scores.
    return OnScoreFailure(name, Failure::Current());
  }
  // The lower bound of 1 ends the chain: with a page size of 0, an empty page would count as full
  // and the same offset would be requested forever.
  const int pageSize = std::max(1, _localConfig ? _localConfig->Info.ScorePageSize : 1);
  // With a page size of 50, a page of 50 entries leads to offset 50 and a page of 12 ends the
  // chain. A last page that is exactly full costs one more request, which comes back empty.
  if (count >= pageSize) return GetScorePage(name, table, offset + pageSize);
  _fetchInFlight = false;
  // Waits for the last page, so the swap brings in the complete table and the events below already
  // describe the new group.
  if (_serviceState.TournamentToReplace && _serviceState.UpdatedGroupInfo) ReplaceTournamentGroup();
  EventManager::Fire(Tournament_InfoUpdated{});
  EventManager::Fire(Tournament_ScoresUpdated{name});
  EventManager::Fire(Tournament_Get_Score_Result{NetworkRequestResult::OK});
}

void Controller_Tournament::OnScoreFailure(const std::string& name, const Failure& failure) {
  _fetchInFlight = false;
  const auto* network = failure.As<Exception_Network>();
  if (!network) {
    Log::TraceException(failure.Get());
    return EventManager::Fire(Tournament_Get_Score_Result{NetworkRequestResult::OTHER_ERROR});
  }
  const NetworkRequestResult result = Classify(network->StatusCode);
  EventManager::Fire(Tournament_Get_Score_Result{result});
  // Fired after the result event. The call checks for itself that the tournament has ended, so a
  // client error during play changes nothing.
  if (result == NetworkRequestResult::CLIENT_ERROR) OnTournamentTableNotFoundOnServer(name);
}

int Controller_Tournament::SaveGroupScores(const Dto_Group_Scores_Response& page, const std::string& name,
                                           const std::string& table) {
  // The returned 0 is below any page size and so also stops the paging when the tournament has
  // left the config.
  if (!GetTournament(name)) return 0;
  GroupInfo& group = GetGroupToSaveScores(name, table);
  // Scores of a different table must not be merged into this group.
  if (group.TableName != table) return 0;
  UpdateScoresInGroup(group, page.Scores);
  // Ranks are worked out again after each page, so they are provisional until the last one has
  // been merged.
  AddRanks(group, name);
  UpdateOurAvatar_PlayerAndName();
  group.UpdateTime = Now();
  return static_cast<int>(page.Scores.size());
}

GroupInfo& Controller_Tournament::GetGroupToSaveScores(const std::string& name, const std::string& table) {
  auto& service = _serviceState;
  if (!service.TournamentToReplace || service.TournamentToReplace->empty() || !service.UpdatedGroupId ||
      service.UpdatedGroupId->empty()) {
    if (auto* group = service.TournamentGroups.Find(name)) return **group;
    return *service.TournamentGroups.Set(name, std::make_shared<GroupInfo>(name, table, Now()));
  }
  if (!service.UpdatedGroupInfo) service.UpdatedGroupInfo = std::make_shared<GroupInfo>(name, table, Now());
  return *service.UpdatedGroupInfo;
}

void Controller_Tournament::UpdateScoresInGroup(GroupInfo& group, const std::vector<Dto_User_Scores>& entries) {
  for (const Dto_User_Scores& entry : entries) {
    // The suffix is cut off by length: "abc:rave" becomes "abc". Without this check the
    // subtraction would wrap around for a shorter identifier.
    if (entry.Identifier.size() < RaveSuffix.size()) {
      throw ArgumentException(Format("Tournament entry without an id: '{0}'", entry.Identifier));
    }
    std::string raveId = entry.Identifier.substr(0, entry.Identifier.size() - RaveSuffix.size());
    // Changes the first letter only, "fake12" to "Fake12", and does so before the lookup so that
    // storing and finding use the same key.
    if (raveId.starts_with("fake")) raveId[0] = 'F';
    const std::vector<std::string> parts = Strings::Split(entry.UserScreenName, '|');
    // The screen name is "name|avatar", as CreatePostScoreRequest writes it. A name that itself
    // contains a bar gives three parts and counts as unnamed.
    const bool named = parts.size() == 2;
    const AvatarId avatar = named ? AvatarId::FromString(parts[1]) : AvatarId::Empty();
    // A known player takes the new score even from an unnamed entry, while an unknown one is added
    // only with a name. Players absent from a page are kept with their last score.
    if (auto* known = group.Players.Find(raveId)) {
      if (named) {
        (*known)->DisplayName = parts[0];
        (*known)->Avatar = avatar;
        (*known)->AvatarFrame = AvatarFrame::Empty();
      }
      (*known)->Scores = entry.Score;
    } else if (named) {
      group.Players.Set(raveId,
                        std::make_shared<PlayerInfo>(raveId, parts[0], 0, entry.Score, avatar, AvatarFrame::Empty()));
    }
  }
}

void Controller_Tournament::AddRanks(GroupInfo& group, const std::string& name) {
  group.OrderedPlayers.clear();
  for (const auto& [id, player] : group.Players) group.OrderedPlayers.push_back(player);
  // Equal scores keep the order in which the players are stored, so tied rows do not change places
  // at random between refreshes.
  std::ranges::stable_sort(group.OrderedPlayers, std::greater(), [](const auto& player) { return player->Scores; });
  const std::string me = GetTournamentRaveId(name);
  int rank = 0;
  int previousScore = 0;
  for (size_t i = 0; i < group.OrderedPlayers.size(); ++i) {
    PlayerInfo& player = *group.OrderedPlayers[i];
    // Ties share a rank and leave no gap after it: scores 50, 50 and 30 get ranks 1, 1 and 2.
    if (i == 0 || player.Scores < previousScore) ++rank;
    previousScore = player.Scores;
    if (player.RaveId == me) {
      // Has to be read before the new rank is written at the end of the loop body; a row that has
      // just been created holds 0.
      const int before = player.Rank;
      if (auto* flags = GetOrCreateTournamentFlags(name)) flags->Rank = rank;
      // A smaller number is a better place. Climbing from 5 to 3 stores 5, which keeps the climb
      // visible; falling from 3 to 5 stores 5, so no climb remains. A new row going from 0 to 4
      // stores 4, and an unchanged rank leaves the earlier value alone.
      if (rank < before) {
        group.PreviousPlayerRank = before;
      } else if (rank != before) {
        group.PreviousPlayerRank = rank;
      }
      if (Owner) Owner->Save();
    }
    player.Rank = rank;
  }
}

void Controller_Tournament::ReplaceTournamentGroup() {
  auto& service = _serviceState;
  if (!service.TournamentToReplace || !service.UpdatedGroupId || !service.UpdatedGroupInfo) return;
  const std::string name = *service.TournamentToReplace;
  // Points already won belong to the old table, so the swap is dropped once there are any, or once
  // another tournament is current.
  if (GetPlayerLocalScore(name) > 0 || GetCurrentTournamentName() != name) return;
  auto* flags = GetOrCreateTournamentFlags(name);
  flags->GroupName = *service.UpdatedGroupId;
  flags->NewGroupReceived = true;
  flags->GroupCreationTime = service.UpdatedGroupCreationTime;
  // The age starts again here, or the new group could count as old straight away.
  flags->GroupReceiveTime = Now();
  service.TournamentGroups.Set(name, service.UpdatedGroupInfo);
  if (Owner) Owner->ForceSave();
  ClearGroupReplaceInfo();
  EventManager::Fire(Tournament_InfoUpdated{});
}

void Controller_Tournament::OnTournamentTableNotFoundOnServer(const std::string& name) {
  if (!IsTournamentEnded(name)) return;
  // Read before ApplyComplete, since completing this tournament can change which one is waiting.
  const std::string waiting = GetReadyToCompleteTournamentName();
  LogTournamentEnd(name, std::nullopt);
  ApplyComplete(name, true);
  if (waiting == name) _isServerRequest = _needToCompleteTournament = false;
  EventManager::Fire(Tournament_StateChanged{name});
  if (Owner) Owner->ForceSave();
}

// The score queue.

void Controller_Tournament::OnLevelEnd(const Pre_Level_End& e) {
  // Losses, grind levels and levels that do not count for tournaments leave the score alone.
  if (!e.Win || !e.Stats || e.LevelId.IsGrindLevel() || !IsLevelCorrect(e.LevelId)) return;
  // Wins during the grace period are still counted towards the tournament that has just ended.
  const std::string name = GetCurrentOrGraceTournament();
  if (name.empty() || e.Stats->TournamentScore < 1) return;
  // From this win on the player belongs to the present group, so a replacement still being
  // prepared is given up before the points are queued.
  ClearGroupReplaceInfo();
  ApplyTournamentAppear(name);
  PostScores(name, e.Stats->TournamentScore);
}

void Controller_Tournament::PostScores(const std::string& name, int points) {
  if (!IsReadyToUse() || !IsMinLevelPassed() || points == 0) return;
  auto* flags = GetOrCreateTournamentFlags(name);
  // Set by the first points and then left alone, so it marks when the player really began.
  if (flags && flags->ActualStartTime == DateTime::MinValue()) flags->ActualStartTime = Now();
  // The fetched score lags behind a total that is still queued: two wins before a refresh would lose the first.
  const int known = std::max(GetPlayerScore(name), GetOrCreateState_Scores(name).LocalCache);
  AddToQueuedScores(name, points + known);
  if (Owner) Owner->Save();
}

void Controller_Tournament::AddToQueuedScores(const std::string& name, int total) {
  if (name.empty()) return Log::TraceError(Tag, "AddToQueuedScores: invalid tournament name!");
  State_Tournament_Score& score = GetOrCreateState_Scores(name);
  // LocalCache outlives the queue entry and serves as the base for the next win. With 40 fetched,
  // 55 cached and 10 new points, the total becomes 65.
  score.LocalCache = total;
  if (score.Scores.empty()) {
    score.Scores.push_back(total);
  } else {
    score.Scores.front() = total;
  }
}

void Controller_Tournament::Queue_UpdatedScores() {
  if (_isNowPostingScores) return;
  // The frame in which the cooldown runs out still returns, so the post leaves on the following
  // call at the earliest.
  if (_postCooldown > 0) {
    _postCooldown -= FrameTime::Delta();
    return;
  }
  const auto found = std::ranges::find_if(
      _saveState.QueueScores, [](const auto& entry) { return !entry.first.empty() && !entry.second.Scores.empty(); });
  if (found == _saveState.QueueScores.end()) return;
  const std::string name = found->first;
  const int total = found->second.Scores.front();
  const std::string table = GetTournamentGroupTable(name);
  // Without a group there is nowhere to post; the total stays queued until a table name is stored.
  if (table.empty()) return;
  auto* flags = GetOrCreateTournamentFlags(name);
  // Binds the id at the first post and must come before the request is built, because
  // GetTournamentRaveId reads it there.
  if (flags->RaveID.empty()) {
    flags->RaveID = GetCurrentRaveId();
    if (Owner) Owner->Save();
  }
  // Set when the post leaves, so a total kept after a failure is tried again only once the
  // cooldown has passed.
  _postCooldown = static_cast<float>(_localConfig->Info.PostCooldown);
  _isNowPostingScores = true;
  SendPostScoresRequest(name, table, CreatePostScoreRequest(name, total));
}

Dto_Post_Score_Request Controller_Tournament::CreatePostScoreRequest(const std::string& name, int total) {
  return {.User = GetTournamentRaveId(name) + std::string(RaveSuffix),
          .Score = total,
          .Timestamp = Now().ToUnixSeconds(),
          .UserScreenName = Format("{0}|{1}", GetRaveOrStandardName(), GetCurrentAvatar_Player())};
}

void Controller_Tournament::SendPostScoresRequest(const std::string& name, const std::string& table,
                                                  const Dto_Post_Score_Request& request) {
  _impl->PostScores(name, table, request)
      .Then(this,
            [this, name] {
              RemoveFirstQueuedScore(name);
              _isNowPostingScores = false;
              // The player's own new score is on the service now, so the next refresh need not
              // wait for its cooldown.
              ForceUpdateInfo();
              // An ended tournament needs its final standing, so its table is fetched right away
              // unless a fetch is already running.
              if (name == GetReadyToCompleteTournamentName()) RequestGroupScores(name);
              EventManager::Fire(Tournament_Post_Score_Result{NetworkRequestResult::OK});
              _scoreAPIAccessible = true;
            })
      .Catch(this, [this, name](const Failure& failure) { OnPostFailure(name, failure); });
}

void Controller_Tournament::OnPostFailure(const std::string& name, const Failure& failure) {
  _isNowPostingScores = false;
  const auto* network = failure.As<Exception_Network>();
  // A failure that did not come from the network would repeat with the same total, so the total is
  // dropped and the exception logged.
  if (!network) {
    EventManager::Fire(Tournament_Post_Score_Result{NetworkRequestResult::OTHER_ERROR});
    RemoveFirstQueuedScore(name);
    return Log::TraceException(failure.Get());
  }
  const long status = network->StatusCode;
  // A refused total would be refused again; any other failure keeps it for the next try.
  if (status == 400 || status == 405) RemoveFirstQueuedScore(name);
  const NetworkRequestResult result = Classify(status);
  // Status 503 marks the service as unreachable and keeps the total queued. Status 404 keeps it as
  // well but leaves the mark unchanged.
  if (result != NetworkRequestResult::CLIENT_ERROR) _scoreAPIAccessible = false;
  EventManager::Fire(Tournament_Post_Score_Result{result});
}

void Controller_Tournament::RemoveFirstQueuedScore(const std::string& name) {
  // Comes first because a removed total means that the service either took it or refused it.
  // OnPostFailure relies on this order and clears the mark only afterwards.
  _scoreAPIAccessible = true;
  if (name.empty()) return Log::TraceError(Tag, "RemoveFirstQueuedScore: invalid tournament name!");
  auto* score = _saveState.QueueScores.Find(name);
  // LocalCache is left alone, so later wins still build on the total that leaves the queue here.
  if (score && !score->Scores.empty()) score->Scores.erase(score->Scores.begin());
  if (Owner) Owner->Save();
}
