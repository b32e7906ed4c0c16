/*
 * Tests the tournament endpoints of LocalServices and the TournamentRivals that fill the empty
 * seats. A player first joins to learn the table's id, then posts and reads scores under that id.
 * Rivals are worked out from the table's id, its times and the moment asked for, so a test can
 * build the same rivals as the service and compare. Moving the clock takes a table from running to
 * finished to gone.
 */
#include <gmock/gmock.h>

#include <algorithm>

#include "base/date_time.h"
#include "base/json.h"
#include "framework/context/service_settings.h"
#include "services/local_services.h"
#include "services/tournament_rivals.h"
#include "support/engine_test.h"

namespace {

using TournamentService = EngineTest;

constexpr const char* Activity = "http://services.invalid/cooking/qa/tournaments?client_ver=1";
constexpr const char* Api = "http://services.invalid/api/staging/tournament/v1/games/Vorabell/tournaments/";

/// The clock starts on Monday 2027-01-04 10:00; the tournament runs the whole week.
std::string ActivityBody(const std::string& event = "Cup", int league = 11, int size = 20) {
  return DumpJson({{"eventName", event},
                   {"leagueIndex", league},
                   {"startTime", "2027-01-04T00:00:00Z"},
                   {"endTime", "2027-01-11T00:30:00Z"},
                   {"groupSize", size}});
}

HttpHeaders Token(const std::string& token = "LocalScoresToken001") { return {{"Authorization", "Basic " + token}}; }

// One device that talks to a service shared with others. It keeps a reference, so the service must
// outlive it, and it names its device before each request, so the calls of several players can be
// mixed freely.
class Player {
 public:
  Player(LocalServices& services, std::string device) : _services(services), _device(std::move(device)) {}

  HttpResponse Send(HttpRequest request) {
    ServiceSettings::Current().Override(DumpJson({{"player_udid", _device}}));
    return _services.Handle(request);
  }
  // Gives back the id of the table the service chose, or an empty string if the answer names none.
  // Joining again is allowed and leads to the same table.
  std::string Join(const std::string& body = ActivityBody()) {
    const HttpResponse answer = Send({.Method = HttpMethod::Post, .Url = Activity, .Body = body});
    EXPECT_EQ(answer.Status, 200) << answer.Body;
    return ParseJson(answer.Body).value("table", "");
  }
  HttpResponse Post(const std::string& table, const std::string& user, int score, HttpHeaders headers = Token()) {
    return Send({.Method = HttpMethod::Post,
                 .Url = Api + table + "/scores",
                 .Headers = std::move(headers),
                 .Body = DumpJson({{"user", user}, {"score", score}, {"timestamp", 0}, {"userScreenName", user}})});
  }
  HttpResponse Scores(const std::string& table, int offset = 0, HttpHeaders headers = Token()) {
    return Send({.Url = Api + table + "/scores?offset=" + std::to_string(offset), .Headers = std::move(headers)});
  }

 private:
  LocalServices& _services;
  std::string _device;
};

JsonValue ScoresOf(const HttpResponse& answer) { return ParseJson(answer.Body).at("scores"); }

TEST_F(TournamentService, PlayersOfOneLeagueShareATableThatRivalsFillUpToItsSize) {
  LocalServices services;
  Player first(services, "device-one"), second(services, "device-two"), other(services, "device-three");
  const std::string table = first.Join();
  EXPECT_EQ(second.Join(), table);
  EXPECT_EQ(first.Join(), table) << "a seat is kept";
  EXPECT_NE(other.Join(ActivityBody("Cup", 21)), table) << "another league";
  // Seven parts from the end name the group and the server, whatever the tournament is called.
  EXPECT_THAT(table, testing::MatchesRegex("Cup_local_11_1_20_[0-9]+_[0-9]+"));

  ASSERT_EQ(first.Post(table, "Fake_a:rave", 70).Status, 201);
  ASSERT_EQ(second.Post(table, "Fake_b:rave", 50).Status, 201);
  // A rival who has won nothing yet has a seat but no row, as a player who has not posted.
  const TournamentRivals rivals(table, DateTime(2027, 1, 4, 0, 0, 0).ToUnixSeconds(),
                                DateTime(2027, 1, 11, 0, 30, 0).ToUnixSeconds());
  // Eighteen is what two players leave free at a table of 20.
  const auto seated = rivals.At(Clock::UtcNow().ToUnixSeconds(), 18);
  // Makes sure that the next checks mean something: unless a seated rival stands at zero, leaving
  // such rivals out could not be seen.
  ASSERT_TRUE(std::ranges::any_of(seated, [](const auto& rival) { return rival.Score == 0; }));
  const JsonValue early = ScoresOf(first.Scores(table));
  EXPECT_TRUE(std::ranges::all_of(early, [](const JsonValue& entry) { return entry["score"].get<int>() > 0; }));
  // All seated rivals and the two players would make size + 2 rows, and the rival at zero is
  // missing, so there must be fewer.
  EXPECT_LT(early.size(), seated.size() + 2);
  Clock::Advance(TimeSpan::FromHours(30));
  const JsonValue page = ScoresOf(first.Scores(table));
  ASSERT_EQ(page.size(), 20u);
  const JsonValue more = ScoresOf(first.Scores(table, 20));
  EXPECT_TRUE(more.empty()) << "two players and eighteen rivals";
  // Starting from the first row's own score and rank 1 makes the loop demand rank 1 of that row as
  // well.
  int previousScore = page[0]["score"], previousRank = 1;
  int rivalsWithScores = 0;
  for (const JsonValue& entry : page) {
    EXPECT_LE(entry["score"].get<int>(), previousScore);
    // Equal scores share a rank and the next lower score takes the following number: 70, 50, 50,
    // 40 would rank 1, 2, 2, 3.
    EXPECT_EQ(entry["rank"], entry["score"] == previousScore ? previousRank : previousRank + 1) << "dense ranks";
    previousScore = entry["score"], previousRank = entry["rank"];
    const std::string name = entry["userScreenName"];
    if (name.starts_with("stdname_")) rivalsWithScores += entry["score"].get<int>() > 0;
  }
  EXPECT_GT(rivalsWithScores, 5) << "rivals score through the hours";
}

TEST_F(TournamentService, RivalsGrowAndStopAtTheEnd) {
  // The times are plain seconds counted from zero, and seven days are 7 * 24 * 3600 = 604800, the
  // number that also closes the table's id.
  const TournamentRivals rivals("Cup_local_11_1_20_0_604800", 0, 7 * 24 * 3600);
  const auto early = rivals.At(2 * 3600, 19), late = rivals.At(5 * 24 * 3600, 19),
             after = rivals.At(30 * 24 * 3600, 19);
  ASSERT_EQ(late.size(), 19u);
  EXPECT_LT(early.size(), late.size()) << "they join one by one";
  int total = 0;
  // A rival keeps its place in the list from one moment to another, so an index means the same
  // rival in all three. The early list is shorter, hence the bound.
  for (size_t i = 0; i < late.size(); ++i) {
    if (i < early.size()) EXPECT_LE(early[i].Score, late[i].Score);
    EXPECT_LE(late[i].Score, after[i].Score);
    EXPECT_EQ(late[i].Identifier, after[i].Identifier);
    total += late[i].Score;
  }
  EXPECT_GT(total, 0);
  // Days 30 and 40 both lie after the end on day 7, so the score must have stopped growing.
  EXPECT_EQ(rivals.At(40 * 24 * 3600, 19)[3].Score, after[3].Score) << "nothing after the end";
  EXPECT_EQ(rivals.At(5 * 24 * 3600, 4).size(), 4u) << "no more than the free seats";
}

TEST_F(TournamentService, AScoreBelongsToTheSessionThatPostedIt) {
  LocalServices services;
  Player first(services, "device-one"), stranger(services, "device-two");
  const std::string table = first.Join();
  // The entries run in order before any score is accepted. A missing or different token gives 401,
  // a good token without a seat at the table 403, and a table that does not exist 404, for posting
  // and reading alike.
  const std::pair<HttpResponse, int> refusals[] = {
      {first.Post(table, "Fake_a:rave", 10, {}), 401},
      {first.Post(table, "Fake_a:rave", 10, Token("LocalScoresToken002")), 401},
      {stranger.Post(table, "Fake_a:rave", 999), 403},
      {first.Post("Cup_local_99_1_20_0_1", "Fake_a:rave", 10), 404},
      {first.Scores("Cup_local_99_1_20_0_1"), 404},
      {first.Scores(table, 0, {}), 401},
  };
  for (const auto& [answer, status] : refusals) EXPECT_EQ(answer.Status, status) << answer.Body;

  ASSERT_EQ(first.Post(table, "Fake_a:rave", 40).Status, 201);
  // The first accepted post ties the seat to Fake_a, so the same device is refused under another
  // user, however high the score.
  EXPECT_EQ(first.Post(table, "Fake_b:rave", 900).Status, 403) << "the seat holds its user";
  // The lower total is accepted with 201 but the table keeps the higher one: 40, then 30, stays
  // 40.
  ASSERT_EQ(first.Post(table, "Fake_a:rave", 30).Status, 201);
  const JsonValue page = ScoresOf(first.Scores(table));
  // The rivals' scores decide which row the player is in, so the row is looked up by its
  // identifier.
  const auto mine = std::ranges::find(page, "Fake_a:rave", [](const JsonValue& e) { return e["identifier"]; });
  ASSERT_NE(mine, page.end());
  EXPECT_EQ((*mine)["score"], 40) << "a late older total lowers nothing";

  // From 4 January 10:00 this leads to the 12th, past the end on the 11th at 00:30. Posting is
  // closed but the table can still be read; eight days later, on the 20th, it is gone.
  Clock::Advance(TimeSpan::FromDays(8));
  EXPECT_EQ(first.Post(table, "Fake_a:rave", 50).Status, 400) << "finished";
  EXPECT_EQ(first.Scores(table).Status, 200) << "final scores are still read";
  Clock::Advance(TimeSpan::FromDays(8));
  EXPECT_EQ(first.Scores(table).Status, 404);
  EXPECT_EQ(first.Send({.Method = HttpMethod::Post, .Url = Activity, .Body = ActivityBody()}).Status, 400);
}

}  // namespace
