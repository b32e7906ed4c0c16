#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/date_time.h"
#include "base/json.h"
#include "base/promise.h"
#include "framework/exceptions.h"

class WebResponse;

/// The player takes part in a tournament; the game server answers with the player's group table.
struct Dto_Activity_Request {
  std::string TournamentName;
  /// League × 10 + sub-league.
  int LeagueIndex = 0;
  std::string StartTime;
  /// The end with the grace period.
  std::string EndTime;
  int GroupSize = 0;

  std::string ToString() const;
};

struct Dto_Activity_Response {
  /// Always the request's, whatever the server says.
  std::string TournamentName;
  /// Empty when the answer had none.
  std::string TournamentTableName;
  DateTime TableCreationTime;
};

/// The player's total in a group table; never an increment.
struct Dto_Post_Score_Request {
  /// The player's id with ":rave" after it.
  std::string User;
  int Score = 0;
  int64_t Timestamp = 0;
  /// Display name and avatar, joined by "|".
  std::string UserScreenName;
};

/// One player of a group table, as the server lists them.
struct Dto_User_Scores {
  std::string Identifier;
  int Score = 0;
  std::string UserScreenName;
  int Rank = 0;
};

struct Dto_Group_Scores_Response {
  std::string TournamentName;
  std::string Game;
  std::vector<Dto_User_Scores> Scores;
};

/// A tournament request that failed, with its HTTP status: 0 when no answer came, -1 without a request.
class Exception_Network : public WrapperException {
 public:
  explicit Exception_Network(const WebResponse& response);
  Exception_Network(std::string message, long statusCode) : WrapperException(message), StatusCode(statusCode) {}

  long StatusCode = 0;
};

/// The JSON of the tournament service. Anything that is not an object reads as empty records.
namespace Parser_Tournament {

/// A string-keyed map, compact and in its own order.
std::string Encode(const JsonValue& map);
std::string Encode(const Dto_Activity_Request& request);
std::string Encode(const Dto_Post_Score_Request& request);
Dto_Activity_Response DecodeActivityResponse(const std::string& tournamentName, const std::string& text);
Dto_Group_Scores_Response DecodeGroupScoresResponse(const std::string& text);
std::vector<Dto_User_Scores> DecodeUserScores(const JsonValue& list);
Dto_User_Scores DecodeUserScore(const JsonValue& map);

}  // namespace Parser_Tournament

/// The tournament service. It keeps nothing between calls and retries nothing: the controller decides.
class IController_Tournament {
 public:
  virtual ~IController_Tournament() = default;

  virtual Promise<Dto_Activity_Response> PostActivity(const Dto_Activity_Request& request) = 0;
  virtual Promise<Dto_Group_Scores_Response> GetGroupScores(const std::string& tournamentName,
                                                            const std::string& tournamentTableName, int offset) = 0;
  virtual Promise<> PostScores(const std::string& tournamentName, const std::string& group,
                               const Dto_Post_Score_Request& request) = 0;
};

/// Speaks to the game server and the tournaments API of the current mode.
class Controller_Network_Tournament final : public IController_Tournament {
 public:
  Promise<Dto_Activity_Response> PostActivity(const Dto_Activity_Request& request) override;
  Promise<Dto_Group_Scores_Response> GetGroupScores(const std::string& tournamentName,
                                                    const std::string& tournamentTableName, int offset) override;
  Promise<> PostScores(const std::string& tournamentName, const std::string& group,
                       const Dto_Post_Score_Request& request) override;

  /// Table names come from the server and go into the path: anything but letters, digits, "-" and "_" is refused.
  static bool IsSafeTableName(std::string_view table);
};

/// How a time goes to the service: written as it stands, with a literal Z.
std::string ConvertTimeToStr(const DateTime& time);
