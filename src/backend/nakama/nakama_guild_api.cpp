/*
 * Turns guild actions into requests to the game server and its JSON answers into the guild types
 * the rest of the game uses. Work goes out by two routes: Call runs a named server procedure and
 * unwraps its payload, while Get and Act use the group endpoints directly. Both borrow the shared
 * session, so the listing, info and notification methods first make sure it is authenticated.
 * Groups from the endpoints pass through ParseGuildData, and a join status is then set from the
 * player's own relation or from the guild's metadata. Exceptions from the requests stop in the
 * public methods, which answer with nullptr, false or an error code instead.
 */
#include "backend/nakama/nakama_guild_api.h"

#include "backend/nakama/nakama_friend_api.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/player_ids.h"
#include "base/singleton.h"
#include "framework/log/debug.h"
#include "platform/encoding.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"

namespace Tarvik {
namespace {

// GuildInfoAsync asks for one page of this size and follows no cursor, so it lists at most 30
// members.
constexpr int MemberPageLimit = 30;
// gRPC's standard status numbers, compared with GrpcStatusCode and not with the HTTP StatusCode of
// the same exception.
constexpr int GrpcInvalidArgument = 3;
constexpr int GrpcInternal = 13;

NakamaSessionApi& Session() { return NakamaSessionApi::Instance(); }

void LogFailure(std::string_view what, const Exception& error) {
  Debug::LogError("[Nakama] " + std::string(what) + " failed: " + ToText(error));
}

// Takes the path by value so that the coroutine frame owns it across the suspension. Catches
// nothing: callers must call it inside their own try.
Task<std::string> Get(std::string path) {
  co_return co_await Session().Client().Request(Session().Session(), HttpMethod::Get, path);
}

struct UserGroup {
  void Describe(Fields& f) {
    f("group", Group);
    f("state", State);
  }
  NakamaGuildApi::ApiGroup Group;
  int State = 0;
};
struct UserGroupList {
  void Describe(Fields& f) { f("user_groups", Groups); }
  std::vector<UserGroup> Groups;
};
struct GroupList {
  void Describe(Fields& f) { f("groups", Groups); }
  std::vector<NakamaGuildApi::ApiGroup> Groups;
};
struct GroupUser {
  void Describe(Fields& f) {
    f("user", User);
    f("state", State);
  }
  ApiUser User;
  int State = 0;
};
struct GroupUserList {
  void Describe(Fields& f) { f("group_users", Users); }
  std::vector<GroupUser> Users;
};

/// The player's relation ends after so many days.
bool Within(const std::map<std::string, int>& times, const std::string& me, int days, DateTime now) {
  // A player missing from the map has no running period. The stored seconds become milliseconds,
  // and the LL suffix matters because a 32-bit product would overflow from 2,147,484 seconds on.
  // With 1,700,000,000 and 7 days the period ends at 1,700,604,800; at exactly that second the
  // result is already false.
  const auto found = times.find(me);
  return found != times.end() && now < DateTimeAssistant::UnixTimeToDateTime(found->second * 1000LL).AddDays(days);
}

/// What every guild answer starts with.
void DescribeStatus(Fields& f, NakamaGuildApi::AbstractResponse& answer) {
  f("error_code", answer.error_code);
  f("msg", answer.msg);
}

}  // namespace

void GuildMetadata::Describe(Fields& f) {
  // These keys serve both directions: the metadata is written inside a create request and read
  // back from a group's metadata text, so renaming one affects both.
  f("logo", logo);
  f("min_level", min_level);
  f("guild_score", guild_score);
  f("blk_v2", blk_v2);
  f("ban_users", ban_users);
  f("leave_users", leave_users);
  f("kick_users", kick_users);
  f("member_logs", member_logs);
}

void GuildData::Describe(Fields& f) {
  f("guild_id", guild_id);
  f("name", name);
  f("type", type);
  f("user_count", user_count);
  f("desc", desc);
  f("join_status", join_status);
  // Here the metadata is a nested object, whereas ApiGroup carries it as a string that
  // ParseGuildData has to parse separately.
  f("meta", meta);
}

void GuildInfoMemberListData::Describe(Fields& f) {
  f("nickname", nickname);
  f("level", level);
  f("assist_count", assist_count);
  f("helped_count", helped_count);
  f("request_message_key", request_message_key);
  f("uid", uid);
  f("type", type);
  f("user_pic", user_pic);
}

void GuildNotificationData::Describe(Fields& f) {
  // Unlike the other types here, the keys are capitalised, and they must stay as the procedure
  // spells them.
  f("Id", Id);
  f("Code", Code);
  f("Sender_Id", Sender_Id);
  f("Sender_Name", Sender_Name);
  f("Send_Time", Send_Time);
  f("Content", Content);
  f("Sender_Profile_Image", Sender_Profile_Image);
}

int64_t GuildNotificationData::Key() const {
  // Parsed anew on each call. Two notifications sent in the same millisecond get equal keys.
  return DateTimeAssistant::ToUnixTimeMilliseconds(DateTime::Parse(Send_Time));
}

void CreateGuildRequest::Describe(Fields& f) {
  f("name", name);
  f("desc", desc);
  f("open", open);
  f("meta", meta);
}
void ModifyGuildRequest::Describe(Fields& f) {
  f("id", id);
  f("desc", desc);
  f("open", open);
  f("logo", logo);
  f("min_level", min_level);
}
void GuildInfoRequest::Describe(Fields& f) { f("guild_id", guild_id); }
void RejectJoinUserRequest::Describe(Fields& f) {
  f("guild_id", guild_id);
  f("uid", uid);
  f("target_uid", target_uid);
}

void NakamaGuildApi::CreateGuildResponse::Describe(Fields& f) {
  DescribeStatus(f, *this);
  f("guild_id", guild_id);
}
void NakamaGuildApi::ModifyGuildResponse::Describe(Fields& f) {
  DescribeStatus(f, *this);
  f("data", data);
}
void NakamaGuildApi::GuildInfoResponse::Describe(Fields& f) {
  DescribeStatus(f, *this);
  f("data", data);
  f("member_list", member_list);
}
void NakamaGuildApi::GuildNotificationsResponse::Describe(Fields& f) {
  DescribeStatus(f, *this);
  f("Data", Data);
}
void NakamaGuildApi::ApiGroup::Describe(Fields& f) {
  f("id", Id);
  f("name", Name);
  f("description", Description);
  f("open", Open);
  f("edge_count", EdgeCount);
  f("metadata", Metadata);
}

NakamaGuildApi& NakamaGuildApi::Instance() { return Global<NakamaGuildApi>(); }

Task<std::string> NakamaGuildApi::Call(std::string id, std::string payload, bool needsPayload) {
  // An empty body is read as an empty object, whose status_code stays 0, so it ends in the same
  // exception as a refused call. Success is status_code 1, not an HTTP number. A payload of
  // literal null counts as no payload; with needsPayload false it passes, and the returned text
  // may then be empty or null.
  const std::string text = co_await Session().Client().Rpc(Session().Session(), id, payload);
  const auto reply = FromJson<NakamaFriendApi::Response>(text.empty() ? "{}" : text);
  const bool hasPayload = !reply.payload.text.empty() && reply.payload.text != "null";
  if (reply.status_code != 1 || (needsPayload && !hasPayload)) throw Exception(id + " returned error: " + text);
  co_return reply.payload.text;
}

Task<bool> NakamaGuildApi::Act(std::string path, std::string what) {
  try {
    // The path with its query says everything, and the answer's body is ignored: getting here
    // without an exception is the success.
    co_await Session().Client().Request(Session().Session(), HttpMethod::Post, path);
    co_return true;
  } catch (const Exception& error) {
    LogFailure(what, error);
    co_return false;
  }
}

Task<std::shared_ptr<NakamaGuildApi::CreateGuildResponse>> NakamaGuildApi::CreateGuildAsync(CreateGuildRequest req) {
  try {
    // ToJson runs and the reply is parsed inside the try, so a malformed answer is handled like a
    // failed request.
    co_return std::make_shared<CreateGuildResponse>(
        FromJson<CreateGuildResponse>(co_await Call("create_group", ToJson(req))));
  } catch (const ApiResponseException& error) {
    LogFailure("create guild", error);
    // The server reports a taken name as an internal error, so code 13 becomes GUILD_NAME_IN_USE
    // in a response of its own. Other codes fall through to the nullptr at the end. Callers
    // therefore have to check both for null and for error_code.
    if (error.GrpcStatusCode == GrpcInternal) {
      auto inUse = std::make_shared<CreateGuildResponse>();
      inUse->error_code = EnumErrorCode::GUILD_NAME_IN_USE;
      co_return inUse;
    }
  } catch (const Exception& error) {
    LogFailure("create guild", error);
  }
  co_return nullptr;
}

Task<std::shared_ptr<NakamaGuildApi::ModifyGuildResponse>> NakamaGuildApi::ModifyGuildAsync(
    std::string guildId, std::string guildDesc, GuildType guildType, int guildLevel, int logoIndex) {
  // Positional initialisation follows the struct's order, logo before min_level, while the
  // parameters come level first. Both are int, so the compiler would not notice a swap.
  const ModifyGuildRequest req{guildId, guildDesc, guildType == GuildType::Type_Public, logoIndex, guildLevel};
  try {
    co_return std::make_shared<ModifyGuildResponse>(
        FromJson<ModifyGuildResponse>(co_await Call("update_group", ToJson(req))));
  } catch (const Exception& error) {
    LogFailure("modify guild", error);
    co_return nullptr;
  }
}

Task<std::shared_ptr<NakamaGuildApi::ListGuildResponse>> NakamaGuildApi::ListGuildAsync(int limit) {
  // Must precede the next line, which reads the user id from the session. The login is awaited
  // only when the session is not authenticated.
  if (!Session().IsAuthenticated() && !co_await Session().Authenticate()) co_return nullptr;
  co_return co_await ListUserGroups(Session().Session()->UserId, limit);
}

Task<std::shared_ptr<NakamaGuildApi::ListGuildResponse>> NakamaGuildApi::ListUserGroupsAsync(std::string uid) {
  if (!Session().IsAuthenticated() && !co_await Session().Authenticate()) co_return nullptr;
  co_return co_await ListUserGroups(uid, 1);
}

Task<std::shared_ptr<NakamaGuildApi::ListGuildResponse>> NakamaGuildApi::ListUserGroups(std::string uid, int limit) {
  try {
    const auto list = FromJson<UserGroupList>(
        co_await Get("/user/" + UrlText::Escape(uid) + "/group?limit=" + std::to_string(limit)));
    // Built here and not parsed from a reply, so error_code keeps its default, SUCCESS.
    auto response = std::make_shared<ListGuildResponse>();
    for (const UserGroup& entry : list.Groups) {
      GuildData guild = ParseGuildData(entry.Group);
      // State 3 is a request still waiting; states 0, 1 and 2 are all membership and become
      // ACCEPT.
      guild.join_status = entry.State == GroupStateJoinRequest ? GuildJoinStatus::REQUEST : GuildJoinStatus::ACCEPT;
      response->data.push_back(std::move(guild));
    }
    co_return response;
  } catch (const Exception& error) {
    LogFailure("list guilds", error);
    co_return nullptr;
  }
}

Task<std::shared_ptr<NakamaGuildApi::ListGuildResponse>> NakamaGuildApi::SearchGuildAsync(std::string name, int limit) {
  // Fetched first for two reasons: it logs in if needed, and it gives the player's own relations,
  // which the search results do not carry. Without it the search fails as a whole.
  const std::shared_ptr<ListGuildResponse> mine = co_await ListGuildAsync(limit);
  if (!mine) co_return nullptr;
  try {
    std::string path = "/group?limit=" + std::to_string(limit);
    // Without a name the page size also sets the member figure: a limit of 30 asks for members=29.
    // With a name, percent signs on both sides make it match anywhere in a guild's name, and they
    // are escaped along with it.
    path += name.empty() ? "&members=" + std::to_string(limit - 1) : "&name=" + UrlText::Escape("%" + name + "%");
    auto response = std::make_shared<ListGuildResponse>();
    for (const ApiGroup& group : FromJson<GroupList>(co_await Get(path)).Groups) {
      const auto own = std::find_if(mine->data.begin(), mine->data.end(),
                                    [&](const GuildData& guild) { return guild.guild_id == group.Id; });
      // The player's own entry is taken over because it already holds ACCEPT or REQUEST, which
      // CheckJoinStatus can never return.
      if (own != mine->data.end()) {
        response->data.push_back(*own);
        continue;
      }
      GuildData guild = ParseGuildData(group);
      guild.join_status = CheckJoinStatus(guild);
      response->data.push_back(std::move(guild));
    }
    co_return response;
  } catch (const Exception& error) {
    LogFailure("search guilds", error);
    co_return nullptr;
  }
}

Task<std::shared_ptr<NakamaGuildApi::GuildInfoResponse>> NakamaGuildApi::GuildInfoAsync(GuildInfoRequest req) {
  if (!Session().IsAuthenticated() && !co_await Session().Authenticate()) co_return nullptr;
  try {
    auto response =
        std::make_shared<GuildInfoResponse>(FromJson<GuildInfoResponse>(co_await Call("group_info", ToJson(req))));
    // The procedure supplies the guild's data, and this second request supplies the members. If
    // either fails, the caller gets nullptr and no half-filled response.
    const auto users = FromJson<GroupUserList>(
        co_await Get("/group/" + UrlText::Escape(req.guild_id) + "/user?limit=" + std::to_string(MemberPageLimit)));
    // Drops whatever list came with the procedure's reply, so that members are not listed twice.
    response->member_list.clear();
    for (const GroupUser& entry : users.Users) {
      // Applicants are listed among the group's users too; GetGuildMemberType would show them as
      // ordinary members.
      if (entry.State == GroupStateJoinRequest) continue;
      const UserMetadata meta = NakamaSessionApi::GetUserMetadata(entry.User.Metadata);
      // Positional again: the values must keep the field order of GuildInfoMemberListData.
      response->member_list.push_back({entry.User.Username, meta.Level, meta.Assist_Count, meta.Helped_Count,
                                       meta.Request_Message_Key, entry.User.Id, GetGuildMemberType(entry.State),
                                       meta.Profile_Image});
    }
    co_return response;
  } catch (const ApiResponseException& error) {
    // The server's refusal is expected often enough (a guild just deleted); only a void session matters.
    if (error.StatusCode == 0) LogFailure("guild info", error);
    // The void session is dropped before a new login starts. The login is left running because
    // co_await is not allowed inside a catch handler; this call still returns nullptr, and a later
    // one can use the new session.
    if (error.NeedsNewLogin()) {
      Session().Invalidate();
      Session().Authenticate().Forget();
    }
  } catch (const Exception& error) {
    LogFailure("guild info", error);
  }
  co_return nullptr;
}

Task<NakamaGuildApi::EnumErrorCode> NakamaGuildApi::LeaveGuildAsync(std::string guildId, bool lastUser) {
  try {
    const std::string path = "/group/" + UrlText::Escape(guildId);
    // Both choices hang on lastUser and belong together: DELETE on the group itself removes the
    // guild, POST on its leave path removes only the player.
    co_await Session().Client().Request(Session().Session(), lastUser ? HttpMethod::Delete : HttpMethod::Post,
                                        lastUser ? path : path + "/leave");
    // Success is SUCCESS (200) here but NONE (0) in JoinGuildAsync, so callers cannot test both
    // methods against the same value.
    co_return EnumErrorCode::SUCCESS;
  } catch (const Exception& error) {
    LogFailure("leave guild", error);
    co_return EnumErrorCode::UNKNOWN;
  }
}

Task<NakamaGuildApi::EnumErrorCode> NakamaGuildApi::JoinGuildAsync(std::string guildId) {
  try {
    co_await Session().Client().Request(Session().Session(), HttpMethod::Post,
                                        "/group/" + UrlText::Escape(guildId) + "/join");
    co_return EnumErrorCode::NONE;
  } catch (const ApiResponseException& error) {
    LogFailure("join guild", error);
    // An invalid-argument refusal is reported as a full guild, any other as UNKNOWN.
    co_return error.GrpcStatusCode == GrpcInvalidArgument ? EnumErrorCode::MAX_GUILD_USER_COUNT
                                                          : EnumErrorCode::UNKNOWN;
  } catch (const Exception& error) {
    LogFailure("join guild", error);
    co_return EnumErrorCode::UNKNOWN;
  }
}

namespace {
// For guild g1, action kick and user u7 this gives /group/g1/kick?user_ids=u7. The ids are
// escaped, but the action is inserted as it is and must be a plain path word.
std::string MemberPath(const std::string& guildId, std::string_view action, const std::string& targetUid) {
  return "/group/" + UrlText::Escape(guildId) + "/" + std::string(action) + "?user_ids=" + UrlText::Escape(targetUid);
}
}  // namespace

Task<bool> NakamaGuildApi::GuildAcceptJoinUserAsync(std::string guildId, std::string targetUid) {
  co_return co_await Act(MemberPath(guildId, "add", targetUid), "accept guild member");
}

Task<bool> NakamaGuildApi::GuildRejectJoinUserAsync(RejectJoinUserRequest req) {
  try {
    // The reply needs no payload, so its status alone decides.
    co_await Call("reject_join_user", ToJson(req), false);
    co_return true;
  } catch (const Exception& error) {
    LogFailure("reject guild member", error);
    co_return false;
  }
}

Task<bool> NakamaGuildApi::GuildSetUserCoLeaderAsync(std::string guildId, std::string targetUid) {
  co_return co_await Act(MemberPath(guildId, "promote", targetUid), "promote guild member");
}

Task<bool> NakamaGuildApi::GuildSetUserNormalAsync(std::string guildId, std::string targetUid) {
  co_return co_await Act(MemberPath(guildId, "demote", targetUid), "demote guild member");
}

Task<bool> NakamaGuildApi::GuildBanUserAsync(std::string guildId, std::string targetUid) {
  co_return co_await Act(MemberPath(guildId, "ban", targetUid), "ban guild member");
}

Task<bool> NakamaGuildApi::GuildKickUserAsync(std::string guildId, std::string targetUid) {
  co_return co_await Act(MemberPath(guildId, "kick", targetUid), "kick guild member");
}

Task<std::shared_ptr<NakamaGuildApi::GuildNotificationsResponse>> NakamaGuildApi::GetGuildNotifications() {
  if (!Session().IsAuthenticated() && !co_await Session().Authenticate()) co_return nullptr;
  try {
    co_return std::make_shared<GuildNotificationsResponse>(
        FromJson<GuildNotificationsResponse>(co_await Call("group_notifications", "{}")));
  } catch (const Exception& error) {
    LogFailure("guild notifications", error);
    co_return nullptr;
  }
}

GuildData NakamaGuildApi::ParseGuildData(const ApiGroup& group) {
  GuildData guild;
  guild.guild_id = group.Id;
  guild.name = group.Name;
  guild.desc = group.Description;
  guild.type = group.Open ? GuildType::Type_Public : GuildType::Type_Private;
  guild.user_count = group.EdgeCount;
  // A placeholder for the caller to replace: ListUserGroups sets it from the relation's state,
  // SearchGuildAsync from CheckJoinStatus.
  guild.join_status = GuildJoinStatus::NONE;
  // Without metadata the defaults stand, and with no ban, leave or kick entries CheckJoinStatus
  // then answers NONE.
  if (!group.Metadata.empty()) guild.meta = FromJson<GuildMetadata>(group.Metadata);
  return guild;
}

GuildJoinStatus NakamaGuildApi::CheckJoinStatus(const GuildData& guildData) {
  const std::string& me = UidController::Instance().Id();
  const DateTime now = AppUtils::GetGameTime();
  const GuildMetadata& meta = guildData.meta;
  // The order sets the priority. A ban is checked first and has no end date. Leaving 3 days ago
  // gives LEAVE even if a kick is also recorded; if the leaving was 8 days ago and the kick 10,
  // the 7 days are over, the 14 are not, and the answer is KICK.
  if (std::find(meta.ban_users.begin(), meta.ban_users.end(), me) != meta.ban_users.end()) {
    return GuildJoinStatus::BAN;
  }
  if (Within(meta.leave_users, me, LEAVE_DAYS, now)) return GuildJoinStatus::LEAVE;
  if (Within(meta.kick_users, me, KICK_DAYS, now)) return GuildJoinStatus::KICK;
  return GuildJoinStatus::NONE;
}

GuildMemberType NakamaGuildApi::GetGuildMemberType(int guildState) {
  // The server's superadmin is the leader and its admin the sub-leader. Anything else becomes
  // Member, including state 3, so callers must sort out join requests beforehand.
  if (guildState == 0) return GuildMemberType::Leader;
  if (guildState == 1) return GuildMemberType::SubLeader;
  return GuildMemberType::Member;
}

}  // namespace Tarvik
