#pragma once

// The local game server. Its table `accounts` has the columns id, username, display_name, avatar_url, metadata,
// facebook_id, google_id, apple_id, create_time and update_time; `devices` has id and user_id.

#include <functional>
#include <optional>
#include <string>

#include "services/local_services.h"

/// A call of a player whose token has been checked. It runs in one transaction.
struct PlayerCall {
  ServiceCall& Call;
  Database& Store;
  std::string UserId;
};

/// Registers a call of the REST protocol that needs a session: `{HttpMethod::Get, "/v2/friend", &ListFriends}`.
struct PlayerRoute {
  PlayerRoute(HttpMethod method, std::string pattern, std::function<JsonValue(PlayerCall&)> handler);
};

/// Registers a procedure: `const GameProcedure Gifts{"get_gifts", &GetGifts};`
/// It is given the parsed payload, an empty object without one, and returns `RpcReply(...)`.
struct GameProcedure {
  GameProcedure(const std::string& id, JsonValue (*handler)(PlayerCall&, const JsonValue& request));
};

/// The envelope of a procedure's result.
JsonValue RpcReply(int statusCode);
JsonValue RpcReply(int statusCode, const JsonValue& payload);

namespace GameServer {

/// The account whose session token the call carries. Throws `ServiceError` without a valid one.
std::string SessionUser(const ServiceCall& call);
/// The protocol's record of a user. Throws `ServiceError` for an unknown id.
JsonValue UserJson(Database& store, const std::string& userId);
JsonValue Metadata(Database& store, const std::string& userId);
/// Sets the members of `changes` and keeps the others.
void UpdateMetadata(Database& store, const std::string& userId, const JsonValue& changes);

/// The sign-in provider's side: a token that proves `platformId` for an hour. The desktop has no provider that asks
/// for one, so in play no identity is ever proven.
std::string IssueSignInToken(Database& store, const std::string& provider, const std::string& platformId);
/// The account that holds a platform identity, once the token proves it; none when no account holds it. Throws
/// `ServiceError` for a token that proves nothing.
std::optional<std::string> ProvenAccount(Database& store, const std::string& provider, const std::string& platformId,
                                         const std::string& token);

}  // namespace GameServer
