// Taking a sign-in provider's identity over, and adopting the account that holds one. The provider's token must prove
// the identity: knowing a player's platform id is not enough to take their account or their cloud save.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/strings.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "services/game_server.h"

namespace {

constexpr int Linked = 0;
constexpr int Refused = 1;
constexpr int64_t SignInLifetimeSeconds = 60 * 60;

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS signin_keys (provider TEXT PRIMARY KEY, secret TEXT NOT NULL);
)"};

/// The providers, and the account column that keeps each one's id. Columns come from here, never from a request.
struct Provider {
  const char* Name;
  const char* Column;
};
constexpr Provider Providers[] = {{"facebook", "facebook_id"}, {"googlesign", "google_id"}, {"applesign", "apple_id"}};

const Provider* FindProvider(std::string_view name) {
  for (const Provider& provider : Providers) {
    if (provider.Name == name) return &provider;
  }
  return nullptr;
}

std::string SigningKey(Database& store, const Provider& provider) {
  store.Execute("INSERT OR IGNORE INTO signin_keys VALUES (?, hex(randomblob(32)))", {provider.Name});
  return store.QueryRow("SELECT secret FROM signin_keys WHERE provider = ?", {provider.Name}).value()[0].Text();
}

std::string Sign(Database& store, const Provider& provider, std::string_view content) {
  return Base64Url::Encode(Crypto::HmacSha256(SigningKey(store, provider), content));
}

/// The identity that a provider's token proves, or none.
std::string ProvenId(Database& store, const Provider& provider, const std::string& token) {
  const std::vector<std::string> parts = Strings::Split(token, '.');
  if (parts.size() != 2 || !Crypto::SecretsEqual(parts[1], Sign(store, provider, parts[0]))) return {};
  try {
    const JsonValue claims = ParseJson(Base64Url::TryDecode(parts[0]).value_or(""));
    if (claims.value("prv", "") != provider.Name || claims.value("exp", int64_t{0}) <= Clock::UtcNow().ToUnixSeconds())
      return {};
    return claims.value("sub", "");
  } catch (const JsonException&) {
    return {};
  }
}

const Provider& ProvenProvider(Database& store, const std::string& providerName, const std::string& id,
                               const std::string& token) {
  const Provider* provider = FindProvider(providerName);
  if (!provider) throw ServiceError::InvalidArgument("Unknown provider.");
  if (id.empty() || ProvenId(store, *provider, token) != id) {
    throw ServiceError::PermissionDenied("The provider's token does not prove this identity.");
  }
  return *provider;
}

std::optional<std::string> Holder(Database& store, const Provider& provider, const std::string& id) {
  const auto row = store.QueryRow(std::string("SELECT id FROM accounts WHERE ") + provider.Column + " = ?", {id});
  return row ? std::optional(row->front().Text()) : std::nullopt;
}

/// The provider's id leaves whichever account held it and joins the caller's.
JsonValue TakeOver(PlayerCall& player, const char* providerName, const JsonValue& request, const char* idField) {
  const std::string id = request.value(idField, "");
  const Provider& provider = ProvenProvider(player.Store, providerName, id, request.value("token", ""));
  const std::string column = provider.Column;
  player.Store.Execute("UPDATE accounts SET " + column + " = NULL WHERE " + column + " = ?", {id});
  player.Store.Execute("UPDATE accounts SET " + column + " = ? WHERE id = ?", {id, player.UserId});
  return RpcReply(Linked);
}

JsonValue HijackFacebookLink(PlayerCall& player, const JsonValue& request) {
  return TakeOver(player, "facebook", request, "fb_id");
}
JsonValue HijackGoogleLink(PlayerCall& player, const JsonValue& request) {
  return TakeOver(player, "googlesign", request, "google_id");
}
JsonValue HijackAppleLink(PlayerCall& player, const JsonValue& request) {
  return TakeOver(player, "applesign", request, "apple_id");
}

/// The caller's own device goes over to the account that holds the proven identity.
JsonValue SetAsSecondaryDevice(PlayerCall& player, const JsonValue& request) {
  const std::string provider = request.value("provider", "");
  const char* field = provider == "facebook"     ? "fb_user_id"
                      : provider == "googlesign" ? "google_user_id"
                                                 : "apple_user_id";
  const std::string id = request.value(field, "");
  const Provider& proven = ProvenProvider(player.Store, provider, id, request.value("token", ""));
  const std::string device = request.value("device_id", "");
  const auto owner = player.Store.QueryRow("SELECT user_id FROM devices WHERE id = ?", {device});
  if (!owner || owner->front().Text() != player.UserId) return RpcReply(Refused);
  const std::optional<std::string> account = Holder(player.Store, proven, id);
  if (!account) return RpcReply(Refused);
  player.Store.Execute("UPDATE devices SET user_id = ? WHERE id = ?", {*account, device});
  return RpcReply(Linked);
}

/// The protocol's own link call: the provider's token names the identity, which no other account may hold.
JsonValue LinkProvider(PlayerCall& player, const char* providerName) {
  const Provider& provider = *FindProvider(providerName);
  const std::string token = ParseJson(player.Call.Request.Body).value("token", "");
  const std::string id = ProvenId(player.Store, provider, token);
  if (id.empty()) throw ServiceError::Unauthenticated("The provider's token proves no identity.");
  const std::optional<std::string> holder = Holder(player.Store, provider, id);
  if (holder && *holder != player.UserId)
    throw ServiceError::AlreadyExists("The identity is linked to another account.");
  player.Store.Execute(std::string("UPDATE accounts SET ") + provider.Column + " = ? WHERE id = ?",
                       {id, player.UserId});
  return JsonValue::object();
}

JsonValue Unlink(PlayerCall& player, const char* providerName) {
  player.Store.Execute(
      std::string("UPDATE accounts SET ") + FindProvider(providerName)->Column + " = NULL WHERE id = ?",
      {player.UserId});
  return RpcReply(Linked);
}
JsonValue UnlinkFacebook(PlayerCall& player, const JsonValue&) { return Unlink(player, "facebook"); }
JsonValue UnlinkGoogle(PlayerCall& player, const JsonValue&) { return Unlink(player, "googlesign"); }
JsonValue UnlinkApple(PlayerCall& player, const JsonValue&) { return Unlink(player, "applesign"); }

JsonValue SetServotarvikId(PlayerCall& player, const JsonValue& request) {
  const std::string id = request.value("servotarvik_id", "");
  if (id.empty()) return RpcReply(0);
  GameServer::UpdateMetadata(player.Store, player.UserId, {{"servotarvik_id", id}});
  return RpcReply(1);
}

/// There is no social network on this server to map players from.
JsonValue UpdateSocialMap(PlayerCall&, const JsonValue&) { return RpcReply(Linked); }

/// Only one of the caller's own devices can be unlinked.
JsonValue UnlinkDevice(PlayerCall& player) {
  const std::string device = ParseJson(player.Call.Request.Body).value("id", "");
  player.Store.Execute("DELETE FROM devices WHERE id = ? AND user_id = ?", {device, player.UserId});
  return JsonValue::object();
}

const PlayerRoute Links[] = {
    {HttpMethod::Post, "/v2/account/link/facebook",
     [](PlayerCall& player) { return LinkProvider(player, "facebook"); }},
    {HttpMethod::Post, "/v2/account/link/google",
     [](PlayerCall& player) { return LinkProvider(player, "googlesign"); }},
    {HttpMethod::Post, "/v2/account/link/apple", [](PlayerCall& player) { return LinkProvider(player, "applesign"); }},
    {HttpMethod::Post, "/v2/account/unlink/device", UnlinkDevice},
};

const GameProcedure Procedures[] = {
    {"unlink_facebook", UnlinkFacebook},
    {"unlink_google", UnlinkGoogle},
    {"unlink_apple", UnlinkApple},
    {"set_servotarvik_id", SetServotarvikId},
    {"update_social_map", UpdateSocialMap},
    {"hijack_facebook_link", HijackFacebookLink},
    {"hijack_google_link", HijackGoogleLink},
    {"hijack_apple_link", HijackAppleLink},
    {"set_as_secondary_device", SetAsSecondaryDevice},
};

}  // namespace

std::string GameServer::IssueSignInToken(Database& store, const std::string& providerName,
                                         const std::string& platformId) {
  const Provider* provider = FindProvider(providerName);
  if (!provider) throw ServiceError::InvalidArgument("Unknown provider.");
  const JsonValue claims{
      {"sub", platformId}, {"prv", provider->Name}, {"exp", Clock::UtcNow().ToUnixSeconds() + SignInLifetimeSeconds}};
  const std::string content = Base64Url::Encode(claims.dump());
  return content + "." + Sign(store, *provider, content);
}

std::optional<std::string> GameServer::ProvenAccount(Database& store, const std::string& providerName,
                                                     const std::string& platformId, const std::string& token) {
  const Provider& provider = ProvenProvider(store, providerName, platformId, token);
  return Holder(store, provider, platformId);
}
