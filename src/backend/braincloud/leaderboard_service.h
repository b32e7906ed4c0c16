#pragma once

#include <cstdint>
#include <string>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_records.h"
#include "base/enum.h"
#include "base/promise.h"

NAMED_ENUM(SortOrder, HIGH_TO_LOW, LOW_TO_HIGH);
NAMED_ENUM(SocialLeaderboardType, HIGH_VALUE, CUMULATIVE, LAST_VALUE, LOW_VALUE);
NAMED_ENUM(RotationType, NEVER, DAILY, WEEKLY, MONTHLY, YEARLY);

/// The boards and the clan-event scripts, one call each. It keeps nothing: callers cache what they reuse.
class LeaderboardService {
 public:
  /// 9999-12-31 23:59:59.999 UTC: a board posted to with it keeps its best and never rotates.
  static constexpr uint64_t NeverResetUtc = 253402300799999ull;

  explicit LeaderboardService(BrainCloudWrapper& wrapper) : _wrapper(wrapper), _scripts(wrapper) {}

  Promise<Dto::PlayerLeaderboard> GetLatestPlayerGlobalLeaderboardPage(const std::string& leaderboardId, int startIndex,
                                                                       int endIndex, SortOrder sortOrder);
  Promise<Dto::PlayerLeaderboard> GetPlayerGlobalLeaderboardPageByVersion(const std::string& leaderboardId,
                                                                          int startIndex, int endIndex, int version,
                                                                          SortOrder sortOrder);
  Promise<Dto::GroupLeaderboard> GetLatestGroupGlobalLeaderboardPage(const std::string& leaderboardId, int startIndex,
                                                                     int endIndex, SortOrder sortOrder);
  Promise<Dto::GroupLeaderboard> GetGroupGlobalLeaderboardPageAtVersion(const std::string& leaderboardId,
                                                                        int startIndex, int endIndex, int version,
                                                                        SortOrder sortOrder);
  Promise<Dto::PlayerLeaderboard> GetLatestPlayerGlobalLeaderboardView(const std::string& leaderboardId,
                                                                       int beforeCount, int afterCount,
                                                                       SortOrder sortOrder);
  Promise<Dto::PlayerLeaderboard> GetPlayerGlobalLeaderboardViewByVersion(const std::string& leaderboardId,
                                                                          int beforeCount, int afterCount, int version,
                                                                          SortOrder sortOrder);
  Promise<Dto::SocialLeaderboard> GetLatestSocialLeaderboard(const std::string& leaderboardId);
  Promise<Dto::SocialLeaderboard> GetSocialLeaderboardByVersion(const std::string& leaderboardId, int version);
  Promise<Dto::GroupSocialLeaderboard> GetLatestGroupSocialLeaderboard(const std::string& leaderboardId,
                                                                       const std::string& groupId);
  Promise<Dto::GroupSocialLeaderboard> GetGroupSocialLeaderboardByVersion(const std::string& leaderboardId,
                                                                          const std::string& groupId, int version);
  Promise<Dto::GroupLeaderboard> GetLatestGroupLeaderboardView(const std::string& leaderboardId,
                                                               const std::string& groupId, int beforeCount,
                                                               int afterCount, SortOrder sortOrder);
  Promise<Dto::GroupLeaderboard> GetGroupLeaderboardViewByVersion(const std::string& leaderboardId,
                                                                  const std::string& groupId, int beforeCount,
                                                                  int afterCount, int version, SortOrder sortOrder);

  Promise<> PostScoreToLeaderboard(const std::string& leaderboardId, int64_t score);
  Promise<> PostScoreToGroupLeaderboard(const std::string& leaderboardId, const std::string& groupId, int32_t score);
  Promise<> PostScoreToDynamicLeaderboard(const std::string& leaderboardId, int64_t score,
                                          SocialLeaderboardType leaderboardType, RotationType rotationType,
                                          uint64_t rotationResetUtc, int retainedCount);
  Promise<> PostScoreToDynamicLeaderboard(const std::string& leaderboardId, int64_t score) {
    return PostScoreToDynamicLeaderboard(leaderboardId, score, SocialLeaderboardType::HIGH_VALUE, RotationType::NEVER,
                                         NeverResetUtc, 1);
  }

  Promise<Dto::PostGroupEventScoreCompetitiveResponse> PostGroupEventScoresCompetitive(const std::string& groupId,
                                                                                       const std::string& eventName,
                                                                                       int64_t score);
  Promise<> PostGroupEventScoresCooperative(const std::string& groupId, const std::string& eventName, int64_t score);
  Promise<> PostGroupFinalScores(const std::string& groupId, int64_t score);

 private:
  template <class T>
  Promise<T> Read(const std::string& operation, const JsonValue& data);

  BrainCloudWrapper& _wrapper;
  ApiCallRunner _api;
  ScriptRunner _scripts;
};
