#include "services/game_server.h"

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"

namespace {

/// Each kind is signed with a key of its own, so that one cannot stand in for the other.
struct TokenKind {
  const char* Name;
  int64_t LifetimeSeconds;
};

constexpr TokenKind AuthToken{"auth", 2 * 60 * 60};
constexpr TokenKind RefreshToken{"refresh", 7 * 24 * 60 * 60};
constexpr size_t MinDeviceIdLength = 10;
constexpr size_t MaxDeviceIdLength = 128;

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS accounts (
    id TEXT PRIMARY KEY, username TEXT UNIQUE NOT NULL, display_name TEXT, avatar_url TEXT,
    metadata TEXT NOT NULL DEFAULT '{}', facebook_id TEXT UNIQUE, google_id TEXT UNIQUE, apple_id TEXT UNIQUE,
    create_time TEXT NOT NULL, update_time TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS devices (id TEXT PRIMARY KEY, user_id TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS signing_keys (name TEXT PRIMARY KEY, secret TEXT NOT NULL);
  INSERT OR IGNORE INTO signing_keys VALUES ('auth', hex(randomblob(32))), ('refresh', hex(randomblob(32)));
)"};

std::string NowText() { return Clock::UtcNow().ToString("s") + "Z"; }

std::string Signature(Database& store, const TokenKind& kind, std::string_view content) {
  const SqlRow key = store.QueryRow("SELECT secret FROM signing_keys WHERE name = ?", {kind.Name}).value();
  return Base64Url::Encode(Crypto::HmacSha256(key[0].Text(), content));
}

std::string IssueToken(Database& store, const TokenKind& kind, const JsonValue& user) {
  const JsonValue claims{
      {"uid", user["id"]}, {"usn", user["username"]}, {"exp", Clock::UtcNow().ToUnixSeconds() + kind.LifetimeSeconds}};
  const std::string content =
      Base64Url::Encode(R"({"alg":"HS256","typ":"JWT"})") + "." + Base64Url::Encode(claims.dump());
  return content + "." + Signature(store, kind, content);
}

/// The id of the user that a token was issued to.
std::string CheckToken(Database& store, const TokenKind& kind, const std::string& token) {
  const std::vector<std::string> parts = Strings::Split(token, '.');
  if (parts.size() == 3 && Crypto::SecretsEqual(parts[2], Signature(store, kind, parts[0] + "." + parts[1]))) {
    const JsonValue claims = ParseJson(Base64Url::TryDecode(parts[1]).value_or(""));
    if (claims.at("exp") > Clock::UtcNow().ToUnixSeconds()) return claims.at("uid").get<std::string>();
  }
  throw ServiceError::Unauthenticated("Auth token invalid");
}

void CheckServerKey(const ServiceCall& call) {
  const std::string expected = "Basic " + Base64::Encode(call.Services.Settings().GetString("server_key") + ":");
  if (!Crypto::SecretsEqual(call.Request.Headers.Get("Authorization"), expected)) {
    throw ServiceError::Unauthenticated("Server key invalid");
  }
}

HttpResponse OpenSession(ServiceCall& call, const std::string& userId, bool isNew) {
  if (call.Services.Settings().GetBool("local_banned")) throw ServiceError::PermissionDenied("User account banned.");
  Database& store = call.Services.Store();
  const JsonValue user = GameServer::UserJson(store, userId);
  return JsonResponse({{"created", isNew},
                       {"token", IssueToken(store, AuthToken, user)},
                       {"refresh_token", IssueToken(store, RefreshToken, user)}});
}

/// Ids are derived rather than drawn, so that the same play gives the same profile.
std::string CreateAccount(Database& store, const std::string& deviceId) {
  const int64_t number = store.QueryRow("SELECT count(*) FROM accounts").value()[0].Integer();
  const std::string digest = Crypto::Sha256(Format("{0}:{1}", number, deviceId));
  std::string userId = Strings::ToLower(Hex::Encode(digest.substr(0, 16)));
  for (const size_t position : {20, 16, 12, 8}) userId.insert(position, "-");
  std::string username = digest.substr(16, 10);
  for (char& letter : username) letter = static_cast<char>('a' + static_cast<unsigned char>(letter) % 26);

  store.Execute("INSERT INTO accounts (id, username, create_time, update_time) VALUES (?1, ?2, ?3, ?3)",
                {userId, username, NowText()});
  store.Execute("INSERT INTO devices VALUES (?, ?)", {deviceId, userId});
  return userId;
}

HttpResponse AuthenticateDevice(ServiceCall& call) {
  CheckServerKey(call);
  const std::string deviceId = ParseJson(call.Request.Body).value("id", "");
  if (deviceId.size() < MinDeviceIdLength || deviceId.size() > MaxDeviceIdLength) {
    throw ServiceError::InvalidArgument("Device ID invalid, must be 10-128 bytes.");
  }
  Database& store = call.Services.Store();
  HttpResponse response;
  store.Transaction([&] {
    const std::optional<SqlRow> known = store.QueryRow("SELECT user_id FROM devices WHERE id = ?", {deviceId});
    if (!known && call.Query.GetOr("create") == "false") throw ServiceError::NotFound("User account not found.");
    response = OpenSession(call, known ? known->front().Text() : CreateAccount(store, deviceId), !known);
  });
  return response;
}

HttpResponse RefreshSession(ServiceCall& call) {
  CheckServerKey(call);
  const std::string token = ParseJson(call.Request.Body).value("token", "");
  return OpenSession(call, CheckToken(call.Services.Store(), RefreshToken, token), false);
}

JsonValue GetAccount(PlayerCall& player) {
  JsonValue devices = JsonValue::array();
  for (const SqlRow& row : player.Store.Query("SELECT id FROM devices WHERE user_id = ?", {player.UserId})) {
    devices.push_back({{"id", row[0].Text()}});
  }
  return {{"user", GameServer::UserJson(player.Store, player.UserId)}, {"wallet", "{}"}, {"devices", devices}};
}

const LocalRoute Login{HttpMethod::Post, "/v2/account/authenticate/device", AuthenticateDevice};
const LocalRoute Refresh{HttpMethod::Post, "/v2/account/session/refresh", RefreshSession};
const PlayerRoute Account{HttpMethod::Get, "/v2/account", GetAccount};

}  // namespace

PlayerRoute::PlayerRoute(HttpMethod method, std::string pattern, std::function<JsonValue(PlayerCall&)> handler) {
  const LocalRoute route(method, std::move(pattern), [handler](ServiceCall& call) {
    PlayerCall player{call, call.Services.Store(), GameServer::SessionUser(call)};
    Database& store = player.Store;
    JsonValue answer;
    store.Transaction([&] { answer = handler(player); });
    return JsonResponse(answer);
  });
}

GameProcedure::GameProcedure(const std::string& id, JsonValue (*handler)(PlayerCall&, const JsonValue&)) {
  const PlayerRoute route(HttpMethod::Post, "/v2/rpc/" + id, [id, handler](PlayerCall& player) {
    const std::string& body = player.Call.Request.Body;
    const std::string payload = body.empty() ? "" : ParseJson(body).get<std::string>();
    const JsonValue reply = handler(player, payload.empty() ? JsonValue::object() : ParseJson(payload));
    return JsonValue{{"id", id}, {"payload", DumpJson(reply)}};
  });
}

JsonValue RpcReply(int statusCode) { return {{"status_code", statusCode}}; }

JsonValue RpcReply(int statusCode, const JsonValue& payload) {
  return {{"status_code", statusCode}, {"payload", payload}};
}

std::string GameServer::SessionUser(const ServiceCall& call) {
  constexpr std::string_view Bearer = "Bearer ";
  const std::string authorization = call.Request.Headers.Get("Authorization");
  if (!authorization.starts_with(Bearer)) throw ServiceError::Unauthenticated("Auth token required");
  return CheckToken(call.Services.Store(), AuthToken, authorization.substr(Bearer.size()));
}

JsonValue GameServer::UserJson(Database& store, const std::string& userId) {
  static const std::string columns =
      "id,username,display_name,avatar_url,metadata,facebook_id,google_id,apple_id,create_time,update_time";
  const std::optional<SqlRow> row = store.QueryRow("SELECT " + columns + " FROM accounts WHERE id = ?", {userId});
  if (!row) throw ServiceError::NotFound("Account not found.");
  JsonValue user;
  auto cell = row->begin();
  for (const std::string& name : Strings::Split(columns, ',')) {
    if (!cell->IsNull()) user[name] = cell->Text();
    ++cell;
  }
  return user;
}

JsonValue GameServer::Metadata(Database& store, const std::string& userId) {
  return ParseJson(UserJson(store, userId).value("metadata", "{}"));
}

void GameServer::UpdateMetadata(Database& store, const std::string& userId, const JsonValue& changes) {
  JsonValue metadata = Metadata(store, userId);
  metadata.update(changes);
  store.Execute("UPDATE accounts SET metadata = ?, update_time = ? WHERE id = ?",
                {DumpJson(metadata), NowText(), userId});
}
