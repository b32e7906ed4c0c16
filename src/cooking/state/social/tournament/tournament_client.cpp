/*
 * Turns tournament requests into JSON, sends them through the shared request manager and hands the
 * answers back as promises. The two calls that put a table name into the address check it first
 * and reject without sending if it fails. The web callback then settles the promise: a failed
 * status rejects with Exception_Network, while a good answer goes through Parser_Tournament. The
 * parser does not fail on odd content but fills in empty values, so a resolved promise can still
 * carry an empty table name or score list.
 */
#include "cooking/state/social/tournament/tournament_client.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/strings.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "framework/context/version_info.h"
#include "framework/log/log.h"
#include "framework/web/web_request.h"

std::string Dto_Activity_Request::ToString() const {
  return Format("Tournament: {0}, LeagueIndex: {1}, GroupSize: {2}", TournamentName, LeagueIndex, GroupSize);
}

Exception_Network::Exception_Network(const WebResponse& response)
    : WrapperException(response.ToString()), StatusCode(response.StatusCode()) {}

// No time zone shift is made here, so the time handed in has to be in UTC already for the Z to be
// true.
std::string ConvertTimeToStr(const DateTime& time) { return time.ToString("yyyy-MM-dd'T'HH:mm:ss") + "Z"; }

namespace {

/// An object, or null for anything else; a text that is no JSON is logged.
JsonValue ParseObject(const std::string& text) {
  // An empty answer gives null without a log entry; text that fails to parse is logged below.
  if (text.empty()) return nullptr;
  try {
    JsonValue json = ParseJson(text);
    // Valid JSON of another kind, such as [1,2], also becomes null, so callers need just one
    // is_object test.
    return json.is_object() ? json : JsonValue(nullptr);
  } catch (const std::exception& error) {
    Log::TraceError(Tag_Cooking_Log::Tournaments, Format("Tournament answer is no JSON: {0}", error.what()));
    return nullptr;
  }
}

// A missing key or a value of another type gives an empty string: the number 5 reads as "", not
// "5". Without the type check, get would throw on such a value.
std::string ReadText(const JsonValue& map, const char* key) {
  const auto found = map.find(key);
  return found != map.end() && found->is_string() ? found->get<std::string>() : std::string();
}

/// A number, or a text that holds one; 0 otherwise.
int64_t ReadInteger(const JsonValue& map, const char* key) {
  const auto found = map.find(key);
  if (found == map.end()) return 0;
  if (found->is_number_integer()) return found->get<int64_t>();
  // The fraction is cut toward zero: 12.9 gives 12 and -12.9 gives -12.
  if (found->is_number()) return static_cast<int64_t>(found->get<double>());
  // The text "42" gives 42; a text that does not parse gives 0.
  if (found->is_string()) return Strings::TryParseLong(found->get<std::string>()).value_or(0);
  return 0;
}

bool IsSuccess(const WebResponse& response) { return response.IsSuccess(); }

}  // namespace

namespace Parser_Tournament {

std::string Encode(const JsonValue& map) { return DumpJson(map); }

// The braced list becomes a JSON object because every entry is a pair that starts with a string.
// An entry of another shape would turn the whole into an array.
std::string Encode(const Dto_Activity_Request& request) {
  return Encode(JsonValue{{"eventName", request.TournamentName},
                          {"leagueIndex", request.LeagueIndex},
                          {"startTime", request.StartTime},
                          {"endTime", request.EndTime},
                          {"groupSize", request.GroupSize}});
}

std::string Encode(const Dto_Post_Score_Request& request) {
  return Encode(JsonValue{{"user", request.User},
                          {"score", request.Score},
                          {"timestamp", request.Timestamp},
                          {"userScreenName", request.UserScreenName}});
}

// The name is passed in because the answer's own is not read. An answer that is no object yields
// an empty table name and the minimum date, whereas an object without "creation_time" yields
// second 0, the start of 1970.
Dto_Activity_Response DecodeActivityResponse(const std::string& tournamentName, const std::string& text) {
  const JsonValue json = ParseObject(text);
  if (!json.is_object()) return {tournamentName, "", DateTime::MinValue()};
  return {tournamentName, ReadText(json, "table"), DateTime::FromUnixSeconds(ReadInteger(json, "creation_time"))};
}

Dto_Group_Scores_Response DecodeGroupScoresResponse(const std::string& text) {
  const JsonValue json = ParseObject(text);
  if (!json.is_object()) return {};
  const auto scores = json.find("scores");
  return {ReadText(json, "tournamentName"), ReadText(json, "game"),
          scores != json.end() ? DecodeUserScores(*scores) : std::vector<Dto_User_Scores>()};
}

// Entries that are not objects are dropped, so the result can be shorter than the list; the rest
// keep the server's order. Anything but an array gives an empty result.
std::vector<Dto_User_Scores> DecodeUserScores(const JsonValue& list) {
  std::vector<Dto_User_Scores> scores;
  if (!list.is_array()) return scores;
  for (const JsonValue& entry : list) {
    if (entry.is_object()) scores.push_back(DecodeUserScore(entry));
  }
  return scores;
}

// Missing numbers become 0. Score and rank are read as 64-bit values and then narrowed, so they
// have to fit an int.
Dto_User_Scores DecodeUserScore(const JsonValue& map) {
  return {ReadText(map, "identifier"), static_cast<int>(ReadInteger(map, "score")), ReadText(map, "userScreenName"),
          static_cast<int>(ReadInteger(map, "rank"))};
}

}  // namespace Parser_Tournament

// The emptiness test is needed because all_of is true for an empty range. "group_12-b" passes,
// while "a/b" and "a.b" are refused, since a slash or a dot could change the path.
bool Controller_Network_Tournament::IsSafeTableName(std::string_view table) {
  return !table.empty() && std::ranges::all_of(table, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
  });
}

namespace {

const Settings_Cooking_Api& Api() { return Context_Cooking::Instance().Api; }
const WebRequestManager& Requests() { return Context_Cooking::Instance().RequestManager; }

// Used for the calls that read and post group scores; PostActivity goes out without it.
void Authorize(WebRequestSettings& settings) { settings.AddBasicAuthorization(Configs::Current().ScoreAPIAuthToken); }

/// A table name that could leave its place in the address is refused before anything is sent.
template <class T>
std::optional<Promise<T>> RefuseUnsafe(const std::string& table) {
  // An empty optional tells the caller to go on. Otherwise the caller returns the promise inside,
  // already rejected with status 400, so a refusal arrives in the same way as an HTTP failure.
  if (Controller_Network_Tournament::IsSafeTableName(table)) return std::nullopt;
  return Promise<T>::Rejected(Exception_Network(Format("Tournament table name refused: '{0}'", table), 400));
}

}  // namespace

// The answer callback runs later and so owns copies of the promise and the tournament name; the
// settings callback borrows the body, which lives until this method returns.
Promise<Dto_Activity_Response> Controller_Network_Tournament::PostActivity(const Dto_Activity_Request& request) {
  Promise<Dto_Activity_Response> result;
  const std::string url = Format(Api().ServerPostTournamentFmt(), Configs::Version().Major);
  const std::string body = Parser_Tournament::Encode(request);
  Requests().Post(
      url,
      [result, name = request.TournamentName](const WebResponse& response) {
        // A successful but empty answer is rejected too, because there is no table name to read
        // from it.
        if (!IsSuccess(response) || response.DataAsText().empty()) return result.Reject(Exception_Network(response));
        result.Resolve(Parser_Tournament::DecodeActivityResponse(name, response.DataAsText()));
      },
      [&](WebRequestSettings& settings) { settings.SetJsonBody(body); });
  return result;
}

// The tournament name plays no part in the request: the address is made of the table name and the
// offset.
Promise<Dto_Group_Scores_Response> Controller_Network_Tournament::GetGroupScores(const std::string& /*tournamentName*/,
                                                                                 const std::string& tournamentTableName,
                                                                                 int offset) {
  if (auto refused = RefuseUnsafe<Dto_Group_Scores_Response>(tournamentTableName)) return *refused;
  Promise<Dto_Group_Scores_Response> result;
  Requests().Get(
      Format(Api().TournamentApiGetFmt(), tournamentTableName, offset),
      [result](const WebResponse& response) {
        if (!IsSuccess(response) || response.DataAsText().empty()) return result.Reject(Exception_Network(response));
        result.Resolve(Parser_Tournament::DecodeGroupScoresResponse(response.DataAsText()));
      },
      [](WebRequestSettings& settings) {
        settings.AddJsonContentTypeHeader();
        Authorize(settings);
      });
  return result;
}

Promise<> Controller_Network_Tournament::PostScores(const std::string& /*tournamentName*/, const std::string& group,
                                                    const Dto_Post_Score_Request& request) {
  if (auto refused = RefuseUnsafe<void>(group)) return *refused;
  Promise<> result;
  const std::string body = Parser_Tournament::Encode(request);
  Requests().Post(
      Format(Api().TournamentApiPostFmt(), group),
      [result](const WebResponse& response) {
        // Unlike in the other two calls, an empty body is fine here, since the status alone tells
        // the result.
        if (!IsSuccess(response)) return result.Reject(Exception_Network(response));
        result.Resolve();
      },
      [&](WebRequestSettings& settings) {
        settings.SetJsonBody(body);
        Authorize(settings);
      });
  return result;
}
