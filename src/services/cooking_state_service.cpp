// The cooking side's state service: the saved state document of each social user, with a version that every upload
// must name. An upload that names an older version, or none while a state is kept, is answered 409 with the kept one.
// A user id belongs to the game server's account that first uploaded for it: the id alone proves nothing.
// The social-profile service beside it keeps each user's furthest sub-level and avatar, and gives friends theirs.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "services/game_server.h"
#include "services/local_services.h"
#include "services/local_world_friends.h"

namespace {

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS cooking_states (user_id TEXT PRIMARY KEY, state TEXT NOT NULL, version INTEGER NOT NULL,
    code TEXT NOT NULL, update_time TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS cooking_state_owners (user_id TEXT PRIMARY KEY, account_id TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS social_profiles (user_id TEXT PRIMARY KEY, progress TEXT NOT NULL, avatar TEXT NOT NULL,
    last_activity INTEGER NOT NULL);
)"};

/// The first game server account to write for a user id owns it.
void ClaimUser(Database& store, const std::string& user, const std::string& account) {
  store.Execute("INSERT OR IGNORE INTO cooking_state_owners VALUES (?, ?)", {user, account});
  const auto owner = store.QueryRow("SELECT account_id FROM cooking_state_owners WHERE user_id = ?", {user});
  if (!owner || owner->front().Text() != account) {
    throw ServiceError::PermissionDenied("This user's state belongs to another player.");
  }
}

HttpResponse PostState(ServiceCall& call) {
  const std::string user = call.Query.GetOr("user_id");
  if (user.empty()) throw ServiceError::InvalidArgument("user_id is required.");
  const JsonValue body = ParseJson(call.Request.Body);
  if (!body.is_string() || body.get<std::string>().empty()) throw ServiceError::InvalidArgument("The state is empty.");
  const std::string sentVersion = call.Query.GetOr("state_ver");
  const std::string account = GameServer::SessionUser(call);

  Database& store = call.Services.Store();
  HttpResponse response;
  store.Transaction([&] {
    ClaimUser(store, user, account);
    const auto kept = store.QueryRow("SELECT state, version, code FROM cooking_states WHERE user_id = ?", {user});
    if (kept && sentVersion != std::to_string((*kept)[1].Integer())) {
      response = JsonResponse({{"state", (*kept)[0].Text()}, {"state_ver", std::to_string((*kept)[1].Integer())}}, 409);
      return;
    }
    const int64_t version = kept ? (*kept)[1].Integer() + 1 : 1;
    const std::string code = kept ? (*kept)[2].Text() : Hex::Encode(Crypto::Sha256("code:" + user).substr(0, 4));
    store.Execute("INSERT OR REPLACE INTO cooking_states VALUES (?, ?, ?, ?, ?)",
                  {user, body.get<std::string>(), version, code, Clock::UtcNow().ToString("s")});
    response = JsonResponse({{"state_ver", std::to_string(version)}, {"code", code}});
  });
  return response;
}

/// The body is "{sub-level};{avatar}".
HttpResponse PostProfile(ServiceCall& call) {
  const std::string user = call.Query.GetOr("user_id");
  if (user.empty()) throw ServiceError::InvalidArgument("user_id is required.");
  const std::string& body = call.Request.Body;
  const size_t separator = body.find(';');
  if (separator == std::string::npos || separator == 0) throw ServiceError::InvalidArgument("No progress.");
  const std::string account = GameServer::SessionUser(call);
  Database& store = call.Services.Store();
  store.Transaction([&] {
    ClaimUser(store, user, account);
    store.Execute("INSERT OR REPLACE INTO social_profiles VALUES (?, ?, ?, ?)",
                  {user, body.substr(0, separator), body.substr(separator + 1), Clock::UtcNow().ToUnixSeconds()});
  });
  return JsonResponse(JsonValue::object());
}

/// A world friend's profile, as if they had just posted it; one seen within two hours has the premium pass.
JsonValue WorldProfile(const LocalWorldFriends::Friend& made) {
  const DateTime now = Clock::UtcNow();
  return {{"id", made.Id},
          {"progress", Format("(((NewYork,0),{0}),0)", made.Level)},
          {"avatar_id", Format("(NewYork,{0},False)", made.Level % 4)},
          {"last_activity", (now - TimeSpan::FromHours(made.HoursAway)).ToUnixSeconds()},
          {"battle_pass_premium", made.HoursAway < 2}};
}

/// "users" lists ids, each followed by a comma; those without a profile are left out.
HttpResponse GetProfiles(ServiceCall& call) {
  JsonValue profiles = JsonValue::array();
  const std::string users = call.Query.GetOr("users");
  for (size_t start = 0; start < users.size();) {
    const size_t end = std::min(users.find(',', start), users.size());
    const std::string user = users.substr(start, end - start);
    start = end + 1;
    if (user.empty()) continue;
    const auto row = call.Services.Store().QueryRow(
        "SELECT progress, avatar, last_activity FROM social_profiles WHERE user_id = ?", {user});
    if (!row) {
      if (const LocalWorldFriends::Friend* made = LocalWorldFriends::Find(user))
        profiles.push_back(WorldProfile(*made));
      continue;
    }
    profiles.push_back({{"id", user},
                        {"progress", (*row)[0].Text()},
                        {"avatar_id", (*row)[1].Text()},
                        {"last_activity", (*row)[2].Integer()}});
  }
  return JsonResponse(profiles);
}

const LocalRoute States{HttpMethod::Post, "/cooking/*/states", PostState};
const LocalRoute PostProfiles{HttpMethod::Post, "/cooking/*/social_profile", PostProfile};
const LocalRoute GetProfilesRoute{HttpMethod::Get, "/cooking/*/social_profile", GetProfiles};

}  // namespace
