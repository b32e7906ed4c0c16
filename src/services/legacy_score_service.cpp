// The old level leaderboards of the cooking side: a player's best score of each level, and the scores of a list of
// friends on one level. A score is kept under the device that posted it, so that nobody posts for somebody else.

#include <nlohmann/json.hpp>
#include "base/format.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/database.h"

#include "platform/encoding.h"
#include "services/local_services.h"

namespace {

// The key is level and device, without the user, so a device holds one row per level. The upsert
// in PostScore names this same key as its conflict target.
const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS legacy_level_scores (
    level TEXT NOT NULL, device TEXT NOT NULL, user TEXT NOT NULL, screen_name TEXT, score INTEGER NOT NULL,
    PRIMARY KEY (level, device));
)"};

// An empty setting gives the shared name "local-device", so the device half of the key is never an
// empty text.
std::string SessionDevice(const ServiceCall& call) {
  const std::string chosen = call.Services.Settings().GetString("player_udid");
  return chosen.empty() ? "local-device" : chosen;
}

// Rebuilds the whole header from the two settings, "Basic " and the Base64 of user:password, and
// throws on a difference, so a handler calls it before it reads the body.
void CheckCredential(const ServiceCall& call) {
  const ServiceSettings& settings = call.Services.Settings();
  const std::string expected = "Basic " + Base64::Encode(settings.GetString("leaderboard_api_user") + ":" +
                                                         settings.GetString("leaderboard_api_password"));
  if (!Crypto::SecretsEqual(call.Request.Headers.Get("Authorization"), expected)) {
    throw ServiceError::Unauthenticated("Leaderboard credential invalid");
  }
}

HttpResponse PostScore(ServiceCall& call) {
  CheckCredential(call);
  // The route has three wildcards, and index 2 is the one after "leaderboard".
  const std::string& level = call.Arguments.at(2);
  const JsonValue body = ParseJson(call.Request.Body);
  const std::string user = body.value("user", "");
  const int64_t score = body.value("score", int64_t(0));
  // A missing user or score falls back to "" or 0 and is refused here, before the store is asked
  // for.
  if (user.empty() || score <= 0) throw ServiceError::InvalidArgument("user or score invalid");
  Database& store = call.Services.Store();
  const std::string device = SessionDevice(call);
  // The owner check and the write share one transaction, and a refusal leaves it before anything
  // is written. A device's first post on a level fixes the user of that row. With 300 stored, a
  // post of 250 keeps 300 yet still replaces the screen name.
  store.Transaction([&] {
    const auto row =
        store.QueryRow("SELECT user FROM legacy_level_scores WHERE level = ? AND device = ?", {level, device});
    if (row && (*row)[0].Text() != user) throw ServiceError::PermissionDenied("The score belongs to another user");
    // The board keeps each player's best.
    store.Execute(
        "INSERT INTO legacy_level_scores (level, device, user, screen_name, score) VALUES (?, ?, ?, ?, ?) "
        "ON CONFLICT (level, device) DO UPDATE SET screen_name = excluded.screen_name, "
        "score = max(score, excluded.score)",
        {level, device, user, body.value("userScreenName", ""), score});
  });
  return {.Status = 201, .Body = "{}"};
}

HttpResponse Filtration(ServiceCall& call) {
  CheckCredential(call);
  const std::string& level = call.Arguments.at(2);
  const JsonValue body = ParseJson(call.Request.Body);
  JsonValue scores = JsonValue::array();
  const JsonValue users = body.value("users", JsonValue::array());
  if (!users.is_array()) throw ServiceError::InvalidArgument("users invalid");
  for (const JsonValue& user : users) {
    if (!user.is_string()) continue;
    // A user may have rows from several devices, so the best is taken over them: 300 and 450 give
    // 450. The aggregate returns a row even when nothing matches, with NULL in it, hence the null
    // check that leaves such a user out of the reply.
    const auto row = call.Services.Store().QueryRow(
        "SELECT max(score) FROM legacy_level_scores WHERE level = ? AND user = ?", {level, user.get<std::string>()});
    if (row && !(*row)[0].IsNull()) scores.push_back({{"user", user}, {"score", (*row)[0].Integer()}});
  }
  return JsonResponse({{"scores", scores}});
}

const LocalRoute Post{HttpMethod::Post, "/api/*/leaderboards/v1/game/*/leaderboard/*/score", PostScore};
const LocalRoute Filter{HttpMethod::Post, "/api/*/leaderboards/v1/game/*/leaderboard/*/filtration", Filtration};

}  // namespace
