#include "backend/braincloud/leaderboard_service.h"

#include <nlohmann/json.hpp>

namespace {

const std::string Service = "BrainCloudSocialLeaderboard";

JsonValue Page(const std::string& id, SortOrder sort, int start, int end) {
  return {{"leaderboardId", id}, {"sort", EnumName(sort)}, {"startIndex", start}, {"endIndex", end}};
}

JsonValue View(const std::string& id, SortOrder sort, int before, int after) {
  return {{"leaderboardId", id}, {"sort", EnumName(sort)}, {"beforeCount", before}, {"afterCount", after}};
}

JsonValue WithVersion(JsonValue data, int version) {
  data["versionId"] = version;
  return data;
}

}  // namespace

template <class T>
Promise<T> LeaderboardService::Read(const std::string& operation, const JsonValue& data) {
  return _api.Call<Dto::DataResponse<T>>(_wrapper, Service, operation, data)
      .Then([](const Dto::DataResponse<T>& response) { return response.data; });
}

Promise<Dto::PlayerLeaderboard> LeaderboardService::GetLatestPlayerGlobalLeaderboardPage(const std::string& id,
                                                                                         int start, int end,
                                                                                         SortOrder sort) {
  return Read<Dto::PlayerLeaderboard>("GetGlobalLeaderboardPage", Page(id, sort, start, end));
}

Promise<Dto::PlayerLeaderboard> LeaderboardService::GetPlayerGlobalLeaderboardPageByVersion(const std::string& id,
                                                                                            int start, int end,
                                                                                            int version,
                                                                                            SortOrder sort) {
  return Read<Dto::PlayerLeaderboard>("GetGlobalLeaderboardPageByVersion",
                                      WithVersion(Page(id, sort, start, end), version));
}

Promise<Dto::GroupLeaderboard> LeaderboardService::GetLatestGroupGlobalLeaderboardPage(const std::string& id, int start,
                                                                                       int end, SortOrder sort) {
  return Read<Dto::GroupLeaderboard>("GetGlobalLeaderboardPage", Page(id, sort, start, end));
}

Promise<Dto::GroupLeaderboard> LeaderboardService::GetGroupGlobalLeaderboardPageAtVersion(const std::string& id,
                                                                                          int start, int end,
                                                                                          int version, SortOrder sort) {
  return Read<Dto::GroupLeaderboard>("GetGlobalLeaderboardPageByVersion",
                                     WithVersion(Page(id, sort, start, end), version));
}

Promise<Dto::PlayerLeaderboard> LeaderboardService::GetLatestPlayerGlobalLeaderboardView(const std::string& id,
                                                                                         int before, int after,
                                                                                         SortOrder sort) {
  return Read<Dto::PlayerLeaderboard>("GetGlobalLeaderboardView", View(id, sort, before, after));
}

Promise<Dto::PlayerLeaderboard> LeaderboardService::GetPlayerGlobalLeaderboardViewByVersion(const std::string& id,
                                                                                            int before, int after,
                                                                                            int version,
                                                                                            SortOrder sort) {
  return Read<Dto::PlayerLeaderboard>("GetGlobalLeaderboardViewByVersion",
                                      WithVersion(View(id, sort, before, after), version));
}

Promise<Dto::SocialLeaderboard> LeaderboardService::GetLatestSocialLeaderboard(const std::string& id) {
  return Read<Dto::SocialLeaderboard>("GetSocialLeaderboard", {{"leaderboardId", id}, {"replaceName", false}});
}

Promise<Dto::SocialLeaderboard> LeaderboardService::GetSocialLeaderboardByVersion(const std::string& id, int version) {
  return Read<Dto::SocialLeaderboard>("GetSocialLeaderboardByVersion",
                                      {{"leaderboardId", id}, {"replaceName", false}, {"versionId", version}});
}

Promise<Dto::GroupSocialLeaderboard> LeaderboardService::GetLatestGroupSocialLeaderboard(const std::string& id,
                                                                                         const std::string& groupId) {
  return Read<Dto::GroupSocialLeaderboard>("GetGroupSocialLeaderboard", {{"leaderboardId", id}, {"groupId", groupId}});
}

Promise<Dto::GroupSocialLeaderboard> LeaderboardService::GetGroupSocialLeaderboardByVersion(const std::string& id,
                                                                                            const std::string& groupId,
                                                                                            int version) {
  return Read<Dto::GroupSocialLeaderboard>("GetGroupSocialLeaderboardByVersion",
                                           {{"leaderboardId", id}, {"groupId", groupId}, {"versionId", version}});
}

Promise<Dto::GroupLeaderboard> LeaderboardService::GetLatestGroupLeaderboardView(const std::string& id,
                                                                                 const std::string& groupId, int before,
                                                                                 int after, SortOrder sort) {
  JsonValue data = View(id, sort, before, after);
  data["groupId"] = groupId;
  return Read<Dto::GroupLeaderboard>("GetGroupLeaderboardView", data);
}

Promise<Dto::GroupLeaderboard> LeaderboardService::GetGroupLeaderboardViewByVersion(const std::string& id,
                                                                                    const std::string& groupId,
                                                                                    int before, int after, int version,
                                                                                    SortOrder sort) {
  JsonValue data = WithVersion(View(id, sort, before, after), version);
  data["groupId"] = groupId;
  return Read<Dto::GroupLeaderboard>("GetGroupLeaderboardViewByVersion", data);
}

Promise<> LeaderboardService::PostScoreToLeaderboard(const std::string& id, int64_t score) {
  return _api.Call(_wrapper, Service, "PostScoreToLeaderboard",
                   {{"leaderboardId", id}, {"score", score}, {"data", nullptr}});
}

Promise<> LeaderboardService::PostScoreToGroupLeaderboard(const std::string& id, const std::string& groupId,
                                                          int32_t score) {
  return _api.Call(_wrapper, Service, "PostScoreToGroupLeaderboard",
                   {{"leaderboardId", id}, {"groupId", groupId}, {"score", score}, {"data", nullptr}});
}

Promise<> LeaderboardService::PostScoreToDynamicLeaderboard(const std::string& id, int64_t score,
                                                            SocialLeaderboardType type, RotationType rotation,
                                                            uint64_t rotationResetUtc, int retainedCount) {
  return _api.Call(_wrapper, Service, "PostScoreToDynamicLeaderboardUTC",
                   {{"leaderboardId", id},
                    {"score", score},
                    {"data", nullptr},
                    {"leaderboardType", EnumName(type)},
                    {"rotationType", EnumName(rotation)},
                    {"rotationResetUTC", rotationResetUtc},
                    {"retainedCount", retainedCount}});
}

Promise<Dto::PostGroupEventScoreCompetitiveResponse> LeaderboardService::PostGroupEventScoresCompetitive(
    const std::string& groupId, const std::string& eventName, int64_t score) {
  return _scripts.RunDataScript<Dto::PostGroupEventScoreCompetitiveResponse>(
      "clanevent/PostGroupEventScores_Competitive",
      {{"group_id", groupId}, {"event_name", eventName}, {"score", score}});
}

Promise<> LeaderboardService::PostGroupEventScoresCooperative(const std::string& groupId, const std::string& eventName,
                                                              int64_t score) {
  return _scripts.RunScript("clanevent/PostGroupEventScores",
                            {{"group_id", groupId}, {"event_name", eventName}, {"score", score}});
}

Promise<> LeaderboardService::PostGroupFinalScores(const std::string& groupId, int64_t score) {
  return _scripts.RunScript("clanevent/PostGroupFinalScores", {{"group_id", groupId}, {"score", score}});
}
