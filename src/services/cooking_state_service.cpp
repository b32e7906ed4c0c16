// The cooking side's state service: the saved state document of each social user, with a version that every upload
// must name. An upload that names an older version, or none while a state is kept, is answered 409 with the kept one.
// A user id belongs to the game server's account that first uploaded for it: the id alone proves nothing.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "platform/encoding.h"
#include "services/game_server.h"
#include "services/local_services.h"

namespace {

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS cooking_states (user_id TEXT PRIMARY KEY, state TEXT NOT NULL, version INTEGER NOT NULL,
    code TEXT NOT NULL, update_time TEXT NOT NULL);
  CREATE TABLE IF NOT EXISTS cooking_state_owners (user_id TEXT PRIMARY KEY, account_id TEXT NOT NULL);
)"};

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
    store.Execute("INSERT OR IGNORE INTO cooking_state_owners VALUES (?, ?)", {user, account});
    const auto owner = store.QueryRow("SELECT account_id FROM cooking_state_owners WHERE user_id = ?", {user});
    if (!owner || owner->front().Text() != account) {
      throw ServiceError::PermissionDenied("This user's state belongs to another player.");
    }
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

const LocalRoute States{HttpMethod::Post, "/cooking/*/states", PostState};

}  // namespace
