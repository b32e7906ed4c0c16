// Guilds on the local game server: groups with their members and join requests. The acting player and their rank
// always come from the session; ids in a payload name only the guild and the member acted on.

#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "services/game_server.h"

namespace {

// Group-user states of the protocol.
constexpr int Leader = 0;
constexpr int CoLeader = 1;
constexpr int Member = 2;
constexpr int JoinRequest = 3;

constexpr int MaxMembers = 30;
constexpr int JoinRequestCode = 1;
constexpr size_t MaxNameLength = 24;

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS guilds (
    id TEXT PRIMARY KEY, name TEXT UNIQUE NOT NULL, description TEXT NOT NULL, open INTEGER NOT NULL,
    metadata TEXT NOT NULL, creator_id TEXT NOT NULL, create_time TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS guild_users (
    guild_id TEXT NOT NULL, user_id TEXT NOT NULL, state INTEGER NOT NULL, position INTEGER NOT NULL,
    update_time TEXT NOT NULL, PRIMARY KEY (guild_id, user_id));
)"};

std::string NowText() { return Clock::UtcNow().ToString("s") + "Z"; }
int64_t NowSeconds() { return Clock::UtcNow().ToUnixSeconds(); }

int MemberCount(Database& store, const std::string& guildId) {
  return static_cast<int>(
      store.QueryRow("SELECT count(*) FROM guild_users WHERE guild_id = ? AND state < ?", {guildId, JoinRequest})
          .value()[0]
          .Integer());
}

std::optional<int> StateOf(Database& store, const std::string& guildId, const std::string& userId) {
  const auto row =
      store.QueryRow("SELECT state FROM guild_users WHERE guild_id = ? AND user_id = ?", {guildId, userId});
  return row ? std::optional(static_cast<int>(row->front().Integer())) : std::nullopt;
}

bool InAnyGuild(Database& store, const std::string& userId) {
  return store.QueryRow("SELECT 1 FROM guild_users WHERE user_id = ? AND state < ?", {userId, JoinRequest}).has_value();
}

/// The group's record as the protocol lists it. Throws `ServiceError` for an unknown guild.
JsonValue GroupJson(Database& store, const std::string& guildId) {
  const auto row = store.QueryRow(
      "SELECT id, name, description, open, metadata, creator_id, create_time FROM guilds WHERE id = ?", {guildId});
  if (!row) throw ServiceError::NotFound("Group not found.");
  const SqlRow& r = *row;
  return {{"id", r[0].Text()},           {"name", r[1].Text()},     {"description", r[2].Text()},
          {"open", r[3].Integer() != 0}, {"metadata", r[4].Text()}, {"creator_id", r[5].Text()},
          {"create_time", r[6].Text()},  {"max_count", MaxMembers}, {"edge_count", MemberCount(store, guildId)}};
}

/// The game's record of a guild, as the procedures answer it.
JsonValue GuildJson(Database& store, const std::string& guildId) {
  const JsonValue group = GroupJson(store, guildId);
  return {{"guild_id", group["id"]},
          {"name", group["name"]},
          {"type", group["open"].get<bool>() ? 0 : 1},
          {"user_count", group["edge_count"]},
          {"desc", group["description"]},
          {"join_status", 0},
          {"meta", ParseJson(group["metadata"].get<std::string>())}};
}

JsonValue GuildMeta(Database& store, const std::string& guildId) {
  return ParseJson(GroupJson(store, guildId)["metadata"].get<std::string>());
}

void SetGuildMeta(Database& store, const std::string& guildId, const JsonValue& meta) {
  store.Execute("UPDATE guilds SET metadata = ? WHERE id = ?", {DumpJson(meta), guildId});
}

/// Stamps a user in one of the metadata's time maps.
void Stamp(Database& store, const std::string& guildId, const char* map, const std::string& userId) {
  JsonValue meta = GuildMeta(store, guildId);
  meta[map][userId] = NowSeconds();
  SetGuildMeta(store, guildId, meta);
}

void SetState(Database& store, const std::string& guildId, const std::string& userId, int state) {
  store.Execute(
      "INSERT INTO guild_users VALUES (?1, ?2, ?3, (SELECT coalesce(max(position), 0) + 1 FROM guild_users), ?4) "
      "ON CONFLICT (guild_id, user_id) DO UPDATE SET state = ?3",
      {guildId, userId, state, NowText()});
}

void Drop(Database& store, const std::string& guildId, const std::string& userId) {
  store.Execute("DELETE FROM guild_users WHERE guild_id = ? AND user_id = ?", {guildId, userId});
}

/// The acting player's rank, which must be at least `needed` (lower is higher).
int RequireRank(const PlayerCall& player, const std::string& guildId, int needed) {
  GroupJson(player.Store, guildId);
  const std::optional<int> state = StateOf(player.Store, guildId, player.UserId);
  if (!state || *state > needed) throw ServiceError::PermissionDenied("Not allowed to act on this group.");
  return *state;
}

/// The one member acted on, who must rank below the acting player.
std::string Target(PlayerCall& player, int actorState) {
  const std::string target = player.Call.Query.GetOr("user_ids");
  const std::string& guildId = player.Call.Arguments.at(0);
  const std::optional<int> state = StateOf(player.Store, guildId, target);
  if (target.empty() || target == player.UserId) throw ServiceError::InvalidArgument("User ID invalid.");
  if (state && *state <= actorState) throw ServiceError::PermissionDenied("Not allowed to act on this user.");
  return target;
}

void CheckRoom(Database& store, const std::string& guildId) {
  if (MemberCount(store, guildId) >= MaxMembers) throw ServiceError::InvalidArgument("Group is full.");
}

JsonValue CreateGroup(PlayerCall& player, const JsonValue& request) {
  const std::string name = Strings::Trim(request.value("name", ""));
  if (name.empty() || name.size() > MaxNameLength) return RpcReply(0);
  if (player.Store.QueryRow("SELECT 1 FROM guilds WHERE name = ? COLLATE NOCASE", {name})) {
    throw ServiceError(500, 13, "Group name in use.");
  }
  if (InAnyGuild(player.Store, player.UserId)) return RpcReply(0);
  const JsonValue given = request.value("meta", JsonValue::object());
  const JsonValue meta{{"logo", given.value("logo", 0)},
                       {"min_level", given.value("min_level", 0)},
                       {"guild_score", 0},
                       {"blk_v2", JsonValue::array()},
                       {"ban_users", JsonValue::array()},
                       {"leave_users", JsonValue::object()},
                       {"kick_users", JsonValue::object()},
                       {"member_logs", {{player.UserId, NowSeconds()}}}};
  const int64_t number = player.Store.QueryRow("SELECT count(*) FROM guilds").value()[0].Integer();
  std::string id = Strings::ToLower(Hex::Encode(Crypto::Sha256(Format("{0}:{1}", number, name)).substr(0, 16)));
  for (const size_t position : {20, 16, 12, 8}) id.insert(position, "-");
  player.Store.Execute("INSERT INTO guilds VALUES (?, ?, ?, ?, ?, ?, ?)",
                       {id, name, request.value("desc", ""), request.value("open", true) ? 1 : 0, DumpJson(meta),
                        player.UserId, NowText()});
  SetState(player.Store, id, player.UserId, Leader);
  return RpcReply(1, {{"guild_id", id}});
}

JsonValue UpdateGroup(PlayerCall& player, const JsonValue& request) {
  const std::string id = request.value("id", "");
  RequireRank(player, id, CoLeader);
  player.Store.Execute("UPDATE guilds SET description = ?, open = ? WHERE id = ?",
                       {request.value("desc", ""), request.value("open", true) ? 1 : 0, id});
  JsonValue meta = GuildMeta(player.Store, id);
  meta["logo"] = request.value("logo", 0);
  meta["min_level"] = request.value("min_level", 0);
  SetGuildMeta(player.Store, id, meta);
  return RpcReply(1, {{"data", GuildJson(player.Store, id)}});
}

JsonValue GroupInfo(PlayerCall& player, const JsonValue& request) {
  const std::string id = request.value("guild_id", "");
  if (!player.Store.QueryRow("SELECT 1 FROM guilds WHERE id = ?", {id})) return RpcReply(0);
  return RpcReply(1, {{"data", GuildJson(player.Store, id)}, {"member_list", JsonValue::array()}});
}

JsonValue RejectJoinUser(PlayerCall& player, const JsonValue& request) {
  const std::string id = request.value("guild_id", "");
  const std::string target = request.value("target_uid", "");
  RequireRank(player, id, CoLeader);
  if (StateOf(player.Store, id, target) != JoinRequest) return RpcReply(0);
  Drop(player.Store, id, target);
  return RpcReply(1);
}

JsonValue GroupNotifications(PlayerCall& player, const JsonValue&) {
  JsonValue requests = JsonValue::array();
  const auto rows = player.Store.Query(
      "SELECT r.guild_id, r.user_id, r.update_time FROM guild_users AS me "
      "JOIN guild_users AS r ON r.guild_id = me.guild_id AND r.state = ?2 "
      "WHERE me.user_id = ?1 AND me.state <= ?3 ORDER BY r.position",
      {player.UserId, JoinRequest, CoLeader});
  for (const SqlRow& row : rows) {
    const JsonValue sender = GameServer::UserJson(player.Store, row[1].Text());
    const JsonValue meta = ParseJson(sender.value("metadata", "{}"));
    requests.push_back({{"Id", row[0].Text() + ":" + row[1].Text()},
                        {"Code", JoinRequestCode},
                        {"Sender_Id", row[1].Text()},
                        {"Sender_Name", sender.value("username", "")},
                        {"Send_Time", row[2].Text()},
                        {"Content", row[0].Text()},
                        {"Sender_Profile_Image", meta.value("Profile_Image", 0)}});
  }
  return RpcReply(1, {{"Data", requests}});
}

int QueryLimit(const PlayerCall& player, int fallback) {
  const std::string text = player.Call.Query.GetOr("limit");
  return text.empty() ? fallback : std::clamp(std::stoi(text), 1, 100);
}

JsonValue ListUserGroups(PlayerCall& player) {
  JsonValue groups = JsonValue::array();
  const auto rows =
      player.Store.Query("SELECT guild_id, state FROM guild_users WHERE user_id = ? ORDER BY position LIMIT ?",
                         {player.Call.Arguments.at(0), QueryLimit(player, 100)});
  for (const SqlRow& row : rows) {
    groups.push_back({{"group", GroupJson(player.Store, row[0].Text())}, {"state", row[1].Integer()}});
  }
  return {{"user_groups", groups}};
}

/// A name filter matches as SQL's LIKE; `members` keeps groups of at most that many members.
JsonValue ListGroups(PlayerCall& player) {
  const std::string name = player.Call.Query.GetOr("name");
  const std::string members = player.Call.Query.GetOr("members");
  const int most = members.empty() ? MaxMembers : std::stoi(members);
  JsonValue groups = JsonValue::array();
  const int limit = QueryLimit(player, 100);
  for (const SqlRow& row :
       player.Store.Query("SELECT id FROM guilds WHERE ?1 = '' OR name LIKE ?1 ORDER BY create_time, id", {name})) {
    if (static_cast<int>(groups.size()) >= limit) break;
    if (MemberCount(player.Store, row[0].Text()) <= most) groups.push_back(GroupJson(player.Store, row[0].Text()));
  }
  return {{"groups", groups}};
}

JsonValue ListGroupUsers(PlayerCall& player) {
  const std::string& id = player.Call.Arguments.at(0);
  GroupJson(player.Store, id);
  JsonValue users = JsonValue::array();
  const auto rows = player.Store.Query(
      "SELECT user_id, state FROM guild_users WHERE guild_id = ? ORDER BY state = ?, position LIMIT ?",
      {id, JoinRequest, QueryLimit(player, 100)});
  for (const SqlRow& row : rows) {
    users.push_back({{"user", GameServer::UserJson(player.Store, row[0].Text())}, {"state", row[1].Integer()}});
  }
  return {{"group_users", users}};
}

/// A public guild takes the player at once; a private one records a request.
JsonValue JoinGroup(PlayerCall& player) {
  const std::string& id = player.Call.Arguments.at(0);
  const JsonValue group = GroupJson(player.Store, id);
  if (StateOf(player.Store, id, player.UserId)) return JsonValue::object();
  const JsonValue meta = GuildMeta(player.Store, id);
  const JsonValue banned = meta.value("ban_users", JsonValue::array());
  if (std::find(banned.begin(), banned.end(), player.UserId) != banned.end()) {
    throw ServiceError::PermissionDenied("User is banned from this group.");
  }
  if (InAnyGuild(player.Store, player.UserId)) throw ServiceError::PermissionDenied("User is in another group.");
  CheckRoom(player.Store, id);
  const bool open = group["open"].get<bool>();
  SetState(player.Store, id, player.UserId, open ? Member : JoinRequest);
  if (open) Stamp(player.Store, id, "member_logs", player.UserId);
  return JsonValue::object();
}

/// A leader who leaves hands the guild to the next in rank and seniority.
JsonValue LeaveGroup(PlayerCall& player) {
  const std::string& id = player.Call.Arguments.at(0);
  GroupJson(player.Store, id);
  const std::optional<int> state = StateOf(player.Store, id, player.UserId);
  if (!state) return JsonValue::object();
  Drop(player.Store, id, player.UserId);
  if (*state == JoinRequest) return JsonValue::object();
  if (MemberCount(player.Store, id) == 0) {
    player.Store.Execute("DELETE FROM guilds WHERE id = ?", {id});
    player.Store.Execute("DELETE FROM guild_users WHERE guild_id = ?", {id});
    return JsonValue::object();
  }
  if (*state == Leader) {
    player.Store.Execute(
        "UPDATE guild_users SET state = ?1 WHERE rowid = (SELECT rowid FROM guild_users WHERE guild_id = ?2 AND "
        "state < ?3 ORDER BY state, position LIMIT 1)",
        {Leader, id, JoinRequest});
  }
  Stamp(player.Store, id, "leave_users", player.UserId);
  return JsonValue::object();
}

JsonValue DeleteGroup(PlayerCall& player) {
  const std::string& id = player.Call.Arguments.at(0);
  RequireRank(player, id, Leader);
  player.Store.Execute("DELETE FROM guilds WHERE id = ?", {id});
  player.Store.Execute("DELETE FROM guild_users WHERE guild_id = ?", {id});
  return JsonValue::object();
}

JsonValue AddUsers(PlayerCall& player) {
  const std::string& id = player.Call.Arguments.at(0);
  const std::string target = Target(player, RequireRank(player, id, CoLeader));
  GameServer::UserJson(player.Store, target);
  if (StateOf(player.Store, id, target) == Member) return JsonValue::object();
  if (InAnyGuild(player.Store, target)) throw ServiceError::PermissionDenied("User is in another group.");
  CheckRoom(player.Store, id);
  SetState(player.Store, id, target, Member);
  Stamp(player.Store, id, "member_logs", target);
  return JsonValue::object();
}

JsonValue KickUsers(PlayerCall& player) {
  const std::string& id = player.Call.Arguments.at(0);
  const std::string target = Target(player, RequireRank(player, id, CoLeader));
  if (!StateOf(player.Store, id, target)) return JsonValue::object();
  Drop(player.Store, id, target);
  Stamp(player.Store, id, "kick_users", target);
  return JsonValue::object();
}

JsonValue BanUsers(PlayerCall& player) {
  const std::string& id = player.Call.Arguments.at(0);
  const std::string target = Target(player, RequireRank(player, id, CoLeader));
  Drop(player.Store, id, target);
  JsonValue meta = GuildMeta(player.Store, id);
  JsonValue& banned = meta["ban_users"];
  if (!banned.is_array()) banned = JsonValue::array();
  if (std::find(banned.begin(), banned.end(), target) == banned.end()) banned.push_back(target);
  SetGuildMeta(player.Store, id, meta);
  return JsonValue::object();
}

/// Only the leader names or unnames co-leaders.
JsonValue ChangeRank(PlayerCall& player, int from, int to) {
  const std::string& id = player.Call.Arguments.at(0);
  const std::string target = Target(player, RequireRank(player, id, Leader));
  if (StateOf(player.Store, id, target) != from) throw ServiceError::InvalidArgument("User has another rank.");
  SetState(player.Store, id, target, to);
  return JsonValue::object();
}

JsonValue PromoteUsers(PlayerCall& player) { return ChangeRank(player, Member, CoLeader); }
JsonValue DemoteUsers(PlayerCall& player) { return ChangeRank(player, CoLeader, Member); }

const PlayerRoute Routes[] = {
    {HttpMethod::Get, "/v2/user/*/group", ListUserGroups}, {HttpMethod::Get, "/v2/group", ListGroups},
    {HttpMethod::Get, "/v2/group/*/user", ListGroupUsers}, {HttpMethod::Post, "/v2/group/*/join", JoinGroup},
    {HttpMethod::Post, "/v2/group/*/leave", LeaveGroup},   {HttpMethod::Delete, "/v2/group/*", DeleteGroup},
    {HttpMethod::Post, "/v2/group/*/add", AddUsers},       {HttpMethod::Post, "/v2/group/*/kick", KickUsers},
    {HttpMethod::Post, "/v2/group/*/ban", BanUsers},       {HttpMethod::Post, "/v2/group/*/promote", PromoteUsers},
    {HttpMethod::Post, "/v2/group/*/demote", DemoteUsers},
};

const GameProcedure Procedures[] = {
    {"create_group", CreateGroup},
    {"update_group", UpdateGroup},
    {"group_info", GroupInfo},
    {"reject_join_user", RejectJoinUser},
    {"group_notifications", GroupNotifications},
};

}  // namespace
