// The tournaments of the cooking side: the game server seats a player in a group table, and the tournaments API
// keeps the table's scores. Every table fills up with rivals who win levels through the hours as players would, so
// that one player alone meets a living tournament; players whose data folders share the store meet each other.

#include <nlohmann/json.hpp>

#include "base/date_time.h"
#include "base/format.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/crypto.h"
#include "platform/database.h"
#include "services/local_services.h"
#include "services/tournament_rivals.h"

namespace {

constexpr int PageSize = 20;
constexpr int DefaultGroupSize = 20;
constexpr int MaxGroupSize = 100;
/// A finished table is still read for its final scores this long after its end, then it is gone.
constexpr int64_t KeptSeconds = 7 * 24 * 60 * 60;

const LocalSchema Tables{R"(
  CREATE TABLE IF NOT EXISTS tournament_tables (
    name TEXT PRIMARY KEY, event TEXT NOT NULL, league INTEGER NOT NULL, number INTEGER NOT NULL,
    size INTEGER NOT NULL, start INTEGER NOT NULL, end INTEGER NOT NULL, created INTEGER NOT NULL);
  CREATE TABLE IF NOT EXISTS tournament_seats (
    table_name TEXT NOT NULL, device TEXT NOT NULL, user TEXT, screen_name TEXT, score INTEGER NOT NULL DEFAULT 0,
    PRIMARY KEY (table_name, device));
)"};

/// This process's player. A score is kept under the device that posted it, whatever user the body names, so that
/// nobody can post for somebody else.
std::string SessionDevice(const ServiceCall& call) {
  const std::string chosen = call.Services.Settings().GetString("player_udid");
  return chosen.empty() ? "local-device" : chosen;
}

void CheckToken(const ServiceCall& call) {
  const std::string expected = "Basic " + call.Services.Settings().GetString("score_api_token");
  if (!Crypto::SecretsEqual(call.Request.Headers.Get("Authorization"), expected)) {
    throw ServiceError::Unauthenticated("Score token invalid");
  }
}

/// "2027-01-04T10:00:00Z", as the client writes it.
int64_t ParseTime(const JsonValue& body, const char* key) {
  std::string text = body.value(key, "");
  if (text.ends_with('Z')) text.pop_back();
  const std::optional<DateTime> time = DateTime::TryParseExact(text, "yyyy-MM-dd'T'HH:mm:ss");
  if (!time) throw ServiceError::InvalidArgument(Format("{0} invalid", key));
  return time->ToUnixSeconds();
}

/// Only letters, digits and "-" go into a table name: the name travels in the path of every later request.
std::string SafeEventName(const std::string& event) {
  std::string safe;
  for (const char c : event) {
    const bool kept = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-';
    safe += kept ? c : '-';
  }
  return safe.empty() ? "event" : safe;
}

std::string SeatDevice(ServiceCall& call, const JsonValue& body) {
  Database& store = call.Services.Store();
  const std::string event = body.value("eventName", "");
  if (event.empty()) throw ServiceError::InvalidArgument("eventName missing");
  const int league = body.value("leagueIndex", 0);
  const int size = std::clamp(body.value("groupSize", DefaultGroupSize), 1, MaxGroupSize);
  const int64_t start = ParseTime(body, "startTime");
  const int64_t end = ParseTime(body, "endTime");
  const int64_t now = Clock::UtcNow().ToUnixSeconds();
  if (end <= now) throw ServiceError::InvalidArgument("Tournament finished");
  const std::string device = SessionDevice(call);

  // A device keeps its seat: asking again gives the same table.
  if (const auto seated =
          store.QueryRow("SELECT t.name FROM tournament_tables t JOIN tournament_seats s ON s.table_name = t.name "
                         "WHERE t.event = ? AND s.device = ?",
                         {event, device})) {
    return seated->front().Text();
  }
  std::optional<SqlRow> open = store.QueryRow(
      "SELECT t.name FROM tournament_tables t WHERE t.event = ? AND t.league = ? AND t.end > ? AND "
      "(SELECT count(*) FROM tournament_seats s WHERE s.table_name = t.name) < t.size ORDER BY t.number LIMIT 1",
      {event, league, now});
  std::string table;
  if (open) {
    table = open->front().Text();
  } else {
    const int64_t number =
        store.QueryRow("SELECT count(*) FROM tournament_tables WHERE event = ?", {event}).value()[0].Integer() + 1;
    // The parts from the end name the server, the league, the group, the size and the times.
    table = Format("{0}_local_{1}_{2}_{3}_{4}_{5}", SafeEventName(event), league, number, size, start, end);
    store.Execute("INSERT INTO tournament_tables VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
                  {table, event, league, number, size, start, end, now});
  }
  store.Execute("INSERT INTO tournament_seats (table_name, device) VALUES (?, ?)", {table, device});
  return table;
}

HttpResponse PostActivity(ServiceCall& call) {
  const JsonValue body = ParseJson(call.Request.Body);
  Database& store = call.Services.Store();
  std::string table;
  store.Transaction([&] { table = SeatDevice(call, body); });
  const int64_t created =
      store.QueryRow("SELECT created FROM tournament_tables WHERE name = ?", {table}).value()[0].Integer();
  return JsonResponse({{"table", table}, {"creation_time", created}});
}

struct TableRow {
  int Size = 0;
  int64_t Start = 0;
  int64_t End = 0;
};

TableRow FindTable(ServiceCall& call, const std::string& table) {
  const auto row =
      call.Services.Store().QueryRow("SELECT size, start, end FROM tournament_tables WHERE name = ?", {table});
  if (!row) throw ServiceError::NotFound("Tournament table not found");
  return {static_cast<int>((*row)[0].Integer()), (*row)[1].Integer(), (*row)[2].Integer()};
}

HttpResponse GetScores(ServiceCall& call) {
  CheckToken(call);
  const std::string& table = call.Arguments.at(2);
  const TableRow info = FindTable(call, table);
  const int64_t now = Clock::UtcNow().ToUnixSeconds();
  if (now > info.End + KeptSeconds) throw ServiceError::NotFound("Tournament table finished");

  struct Entry {
    std::string Identifier, ScreenName;
    int Score;
  };
  std::vector<Entry> entries;
  Database& store = call.Services.Store();
  const int seats = static_cast<int>(
      store.QueryRow("SELECT count(*) FROM tournament_seats WHERE table_name = ?", {table}).value()[0].Integer());
  for (const SqlRow& row :
       store.Query("SELECT user, screen_name, score FROM tournament_seats WHERE table_name = ? AND user IS NOT NULL",
                   {table})) {
    entries.push_back({row[0].Text(), row[1].Text(), static_cast<int>(row[2].Integer())});
  }
  const TournamentRivals rivals(table, info.Start, info.End);
  for (const TournamentRivals::Rival& rival : rivals.At(now, info.Size - seats)) {
    // A table lists those who posted a total, as it does for players: a rival who has won nothing yet holds a seat
    // but no row.
    if (rival.Score > 0) entries.push_back({rival.Identifier, rival.ScreenName, rival.Score});
  }
  std::ranges::stable_sort(entries, [](const Entry& a, const Entry& b) {
    return a.Score != b.Score ? a.Score > b.Score : a.Identifier < b.Identifier;
  });

  const int offset = std::max(0, Strings::TryParseInt(call.Query.GetOr("offset")).value_or(0));
  JsonValue scores = JsonValue::array();
  int rank = 0, previous = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    if (entries[i].Score != previous) ++rank, previous = entries[i].Score;
    if (static_cast<int>(i) < offset || static_cast<int>(i) >= offset + PageSize) continue;
    scores.push_back({{"identifier", entries[i].Identifier},
                      {"score", entries[i].Score},
                      {"userScreenName", entries[i].ScreenName},
                      {"rank", rank}});
  }
  return JsonResponse({{"tournamentName", table}, {"game", call.Arguments.at(1)}, {"scores", scores}});
}

HttpResponse PostScore(ServiceCall& call) {
  CheckToken(call);
  const std::string& table = call.Arguments.at(2);
  const TableRow info = FindTable(call, table);
  if (Clock::UtcNow().ToUnixSeconds() > info.End) throw ServiceError::InvalidArgument("Tournament finished");
  const JsonValue body = ParseJson(call.Request.Body);
  const std::string user = body.value("user", "");
  const int score = body.value("score", 0);
  if (user.empty() || score < 0) throw ServiceError::InvalidArgument("user or score invalid");

  Database& store = call.Services.Store();
  const std::string device = SessionDevice(call);
  store.Transaction([&] {
    const auto seat =
        store.QueryRow("SELECT user FROM tournament_seats WHERE table_name = ? AND device = ?", {table, device});
    if (!seat) throw ServiceError::PermissionDenied("Not seated at this table");
    if (!(*seat)[0].IsNull() && (*seat)[0].Text() != user) {
      throw ServiceError::PermissionDenied("The seat belongs to another user");
    }
    // A total never goes down: a late post of an older total changes nothing.
    store.Execute(
        "UPDATE tournament_seats SET user = ?, screen_name = ?, score = max(score, ?) "
        "WHERE table_name = ? AND device = ?",
        {user, body.value("userScreenName", ""), score, table, device});
  });
  return {.Status = 201, .Body = "{}"};
}

const LocalRoute Activity{HttpMethod::Post, "/cooking/*/tournaments", PostActivity};
const LocalRoute Scores{HttpMethod::Get, "/api/*/tournament/v1/games/*/tournaments/*/scores", GetScores};
const LocalRoute Post{HttpMethod::Post, "/api/*/tournament/v1/games/*/tournaments/*/scores", PostScore};

}  // namespace
