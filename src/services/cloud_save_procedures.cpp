/*
 * Handles the procedures that store and return players' saves as named text entries, and one that
 * lists accounts page by page. Each handler takes the player's call and a JSON request and answers
 * through RpcReply. Writes go through StoreEntry and reads of saves through EntriesOf, both on the
 * saves table.
 */
#include <algorithm>
#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "platform/database.h"
#include "services/game_server.h"

namespace {

constexpr int Success = 1;
constexpr int MaxListedUsers = 100;

// The key of user and name gives each player one row per entry name, which is what makes the
// replace in StoreEntry overwrite.
const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS saves (user_id TEXT, name TEXT, content TEXT NOT NULL, PRIMARY KEY (user_id, name));
)"};

// The values are bound by position, so their order must follow the table's columns.
void StoreEntry(PlayerCall& player, const std::string& name, const std::string& content) {
  player.Store.Execute("INSERT OR REPLACE INTO saves VALUES (?, ?, ?)", {player.UserId, name, content});
}

// Merges into the save: names absent from the request keep their content. Each value must be a
// JSON string, or the conversion throws.
void StoreEntries(PlayerCall& player, const JsonValue& request) {
  for (const auto& [name, content] : request.at("data").items()) StoreEntry(player, name, content.get<std::string>());
}

/// With no save yet, a success with an empty map.
JsonValue EntriesOf(Database& store, const std::string& userId, const JsonValue& request) {
  // Starts as an object because a default JSON value would be sent as null.
  JsonValue entries = JsonValue::object();
  for (const std::string& name : request.at("keys").get<std::vector<std::string>>()) {
    const auto row = store.QueryRow("SELECT content FROM saves WHERE user_id = ? AND name = ?", {userId, name});
    // A name without a row is left out: asking for a and b with only a stored returns just a.
    if (row) entries[name] = row->front().Text();
  }
  return RpcReply(Success, entries);
}

// The metadata entry is written last, from the updated account, so it replaces any save_metadata
// that the request's data carried.
JsonValue SetUserData(PlayerCall& player, const JsonValue& request) {
  const int64_t now = Clock::UtcNow().ToUnixSeconds();
  JsonValue metadata{{"save_timestamp", now}};
  // A missing field counts as 0, and the integer default makes the result an integer.
  for (const char* name : {"level", "vip_level", "vip_point", "play_time"}) metadata[name] = request.value(name, 0);
  GameServer::UpdateMetadata(player.Store, player.UserId, metadata);
  StoreEntries(player, request);
  StoreEntry(player, "save_metadata", DumpJson(GameServer::Metadata(player.Store, player.UserId)));
  return RpcReply(Success, {{"optionData", JsonValue::object()}, {"timestamp", now}});
}

JsonValue SaveUpload(PlayerCall& player, const JsonValue& request) {
  StoreEntries(player, request);
  return RpcReply(Success);
}

JsonValue SaveDownload(PlayerCall& player, const JsonValue& request) {
  return EntriesOf(player.Store, player.UserId, request);
}

/// Only an identity that the provider's token proves gives its account's save.
JsonValue SyncDataWithAuth(PlayerCall& player, const JsonValue& request) {
  // The entries are read for the account this yields, which may differ from the calling player's.
  const std::optional<std::string> owner = GameServer::ProvenAccount(
      player.Store, request.value("provider", ""), request.value("userId", ""), request.value("token", ""));
  return EntriesOf(player.Store, owner.value_or(""), request);
}

JsonValue FilterUsers(PlayerCall& player, const JsonValue& request) {
  // A limit of 250 becomes 100 and -5 becomes 0. SQLite takes a negative limit as no limit, so the
  // lower bound matters too.
  const int limit = std::clamp(request.value("limit", 0), 0, MaxListedUsers);
  JsonValue users = JsonValue::object();
  // The fixed order keeps pages consistent: limit 100 with offset 100 gives the 101st to 200th
  // accounts.
  for (const SqlRow& row : player.Store.Query("SELECT id, metadata FROM accounts ORDER BY rowid LIMIT ? OFFSET ?",
                                              {limit, request.value("offset", 0)})) {
    // Parsed so that the metadata nests as JSON, not as a quoted string.
    users[row[0].Text()] = ParseJson(row[1].Text());
  }
  return RpcReply(Success, users);
}

const GameProcedure Procedures[] = {
    {"set_user_data", SetUserData},  {"save_upload", SaveUpload},
    {"save_download", SaveDownload}, {"sync_data_with_auth", SyncDataWithAuth},
    {"filter_users", FilterUsers},
};

}  // namespace
