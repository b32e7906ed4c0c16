/*
 * Exercises the guild client end to end against a fake HTTP server that keeps players, guilds,
 * requests and notifications between calls. Each test starts with three accounts and switches
 * player by logging in again, so a guild created by one is seen by the next with that player's own
 * status and rank. Calls are asynchronous and Await runs them to a result, which is empty or an
 * error code on refusal. Some tests replace chosen server replies with canned ones, or inspect the
 * recorded requests, to pin down what is sent and how replies are read.
 */
#include <gmock/gmock.h>

#include "backend/friends/nakama_friend_service.h"
#include "backend/nakama/nakama_guild_api.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "framework/context/service_settings.h"
#include "support/engine_test.h"
#include "support/fake_http.h"
#include "utils/lobby/game_time.h"
#include "utils/lobby/time_util.h"

namespace {

using Tarvik::GuildData;
using Tarvik::NakamaGuildApi;
using Code = NakamaGuildApi::EnumErrorCode;

/// Three players on one game server; the test acts as whoever logged in last.
class GuildApi : public EngineTest {
 protected:
  // The order of the logins matters: Ann comes last, so every test body begins as Ann, and guilds
  // created at its start have her as leader.
  void SetUp() override {
    EngineTest::SetUp();
    carol = LogIn("carol-device-01", "Carol");
    bob = LogIn("bob-device-0001", "Bob");
    ann = LogIn("ann-device-0001", "Ann");
  }

  // Switches the acting player. The old session is dropped first, then the device id is
  // overridden, since that id decides which account the login reaches: the same device string
  // brings back the same player with their guilds. The new user id is also handed to UidController
  // so that it matches the session.
  std::string LogIn(const std::string& device, const std::string& name) {
    friends.Logout();
    ServiceSettings::Current().Override(R"({"player_udid": ")" + device + R"("})");
    EXPECT_TRUE(Await(friends.Authenticate()));
    EXPECT_TRUE(Await(friends.SetProfile(name, 0, "")));
    const std::string id = NakamaSessionApi::Instance().Session()->UserId;
    UidController::Instance().SetId(id);
    return id;
  }

  // Returns the new guild's id, or an empty string if no result came. The expectation does not
  // stop the test, so the return must check again before dereferencing. Logo 3 and minimum level 5
  // are there to be read back later from a listing.
  std::string Create(const std::string& name, bool open) {
    Tarvik::CreateGuildRequest req{name, "Cosy", open, {}};
    req.meta.logo = 3;
    req.meta.min_level = 5;
    const auto created = Await(api.CreateGuildAsync(req));
    EXPECT_TRUE(created && created->error_code == Code::SUCCESS && !created->guild_id.empty());
    return created ? created->guild_id : "";
  }

  /// The guilds a search shows, as name and join status.
  std::vector<std::pair<std::string, GuildJoinStatus>> Search(const std::string& name) {
    std::vector<std::pair<std::string, GuildJoinStatus>> shown;
    const auto found = Await(api.SearchGuildAsync(name, DataGuild::MaxMember));
    EXPECT_TRUE(found);
    if (found) {
      for (const GuildData& guild : found->data) shown.emplace_back(guild.name, guild.join_status);
    }
    return shown;
  }

  // Returns nicknames with ranks in the order the guild info gives them; the tests compare that
  // order too, with the leader first.
  std::vector<std::pair<std::string, GuildMemberType>> Members(const std::string& guildId) {
    std::vector<std::pair<std::string, GuildMemberType>> members;
    const auto info = Await(api.GuildInfoAsync({guildId}));
    EXPECT_TRUE(info);
    if (info) {
      for (const auto& member : info->member_list) members.emplace_back(member.nickname, member.type);
    }
    return members;
  }

  // Member initialisers run at construction, before SetUp, so the fake server is in place before
  // the first login sends anything.
  FakeHttp& http = FakeHttp::Install();
  NakamaFriendService& friends = NakamaFriendService::Instance();
  NakamaGuildApi& api = NakamaGuildApi::Instance();
  std::string ann, bob, carol;
};

using testing::ElementsAre;
using testing::Pair;

TEST_F(GuildApi, APublicGuildIsCreatedJoinedListedAndLeft) {
  const std::string oak = Create("Oak", true);
  // The name differs from the existing guild only in case, and still counts as taken.
  const auto again = Await(api.CreateGuildAsync({"oak", "", true, {}}));
  ASSERT_TRUE(again);
  EXPECT_EQ(again->error_code, Code::GUILD_NAME_IN_USE);
  TakeErrors();

  LogIn("bob-device-0001", "Bob");
  EXPECT_THAT(Search(""), ElementsAre(Pair("Oak", GuildJoinStatus::NONE)));
  EXPECT_THAT(Search("x"), ElementsAre());
  EXPECT_EQ(Await(api.JoinGuildAsync(oak)), Code::NONE);
  const auto mine = Await(api.ListGuildAsync(DataGuild::MaxMember));
  // ASSERT rather than EXPECT, because the following lines dereference the result and index its
  // first entry; going on after a failure would be undefined behaviour.
  ASSERT_TRUE(mine);
  ASSERT_EQ(mine->data.size(), 1u);
  EXPECT_EQ(mine->data[0].join_status, GuildJoinStatus::ACCEPT);
  EXPECT_EQ(mine->data[0].user_count, 2);
  EXPECT_EQ(mine->data[0].meta.logo, 3);
  EXPECT_EQ(mine->data[0].meta.min_level, 5);
  EXPECT_EQ(mine->data[0].type, GuildType::Type_Public);
  EXPECT_THAT(Members(oak), ElementsAre(Pair("Ann", GuildMemberType::Leader), Pair("Bob", GuildMemberType::Member)));

  // Leaving marks the guild for a week; the last member's leaving deletes it.
  EXPECT_EQ(Await(api.LeaveGuildAsync(oak, false)), Code::SUCCESS);
  EXPECT_THAT(Search("O"), ElementsAre(Pair("Oak", GuildJoinStatus::LEAVE)));
  LogIn("ann-device-0001", "Ann");
  // Bob's leaving must not remove the guild while Ann is still in it.
  EXPECT_EQ(Await(api.ListUserGroupsAsync(ann))->data.size(), 1u);
  EXPECT_EQ(Await(api.LeaveGuildAsync(oak, true)), Code::SUCCESS);
  EXPECT_THAT(Search(""), ElementsAre());
  EXPECT_FALSE(Await(api.GuildInfoAsync({oak})));
  TakeErrors();
}

// The acting player and their rank come from the session, never from the payload's uid.
TEST_F(GuildApi, RequestsAndRanksGoByTheSessionsPlayer) {
  const std::string elm = Create("Elm", false);
  LogIn("bob-device-0001", "Bob");
  // Joining a closed guild returns the same code as joining an open one, so only the status in a
  // listing tells a request from a membership.
  EXPECT_EQ(Await(api.JoinGuildAsync(elm)), Code::NONE);
  EXPECT_EQ(Await(api.ListUserGroupsAsync(bob))->data.at(0).join_status, GuildJoinStatus::REQUEST);
  EXPECT_THAT(Search("Elm"), ElementsAre(Pair("Elm", GuildJoinStatus::REQUEST)));
  LogIn("carol-device-01", "Carol");
  EXPECT_EQ(Await(api.JoinGuildAsync(elm)), Code::NONE);
  // Carol names the leader as the acting player, yet a requester may not turn Bob away.
  EXPECT_FALSE(Await(api.GuildRejectJoinUserAsync({elm, ann, bob})));
  // Carol has only a pending request herself, so she cannot let herself in either.
  EXPECT_FALSE(Await(api.GuildAcceptJoinUserAsync(elm, carol)));
  TakeErrors();

  LogIn("ann-device-0001", "Ann");
  const auto notes = Await(api.GetGuildNotifications());
  ASSERT_TRUE(notes);
  // One notification for each pending request, oldest first: Bob's, then Carol's.
  ASSERT_EQ(notes->Data.size(), 2u);
  EXPECT_EQ(notes->Data[0].Sender_Id, bob);
  EXPECT_EQ(notes->Data[0].Sender_Name, "Bob");
  // The key is the send time in Unix milliseconds, so it must agree with the parsed text of the
  // same entry.
  EXPECT_EQ(notes->Data[0].Key(), DateTimeAssistant::ToUnixTimeMilliseconds(DateTime::Parse(notes->Data[0].Send_Time)));
  EXPECT_TRUE(notes->Data[0].Send_Time.ends_with("Z"));
  EXPECT_THAT(Members(elm), ElementsAre(Pair("Ann", GuildMemberType::Leader))) << "a request is no membership";
  EXPECT_TRUE(Await(api.GuildAcceptJoinUserAsync(elm, bob)));
  // A body naming Bob still acts as Ann, the leader.
  EXPECT_TRUE(Await(api.GuildRejectJoinUserAsync({elm, bob, carol})));
  // Accepting Bob and rejecting Carol each used up a request, which leaves the leader nothing to
  // be notified of.
  EXPECT_TRUE(Await(api.GetGuildNotifications())->Data.empty());
  EXPECT_THAT(Members(elm), ElementsAre(Pair("Ann", GuildMemberType::Leader), Pair("Bob", GuildMemberType::Member)));

  // A member acting as leader is refused, and so is a co-leader over the leader.
  LogIn("bob-device-0001", "Bob");
  EXPECT_FALSE(Await(api.GuildKickUserAsync(elm, ann)));
  EXPECT_FALSE(Await(api.GuildSetUserCoLeaderAsync(elm, bob)));
  EXPECT_FALSE(Await(api.ModifyGuildAsync(elm, "Mine now", GuildType::Type_Public, 1, 0)));
  TakeErrors();
  LogIn("ann-device-0001", "Ann");
  EXPECT_TRUE(Await(api.GuildSetUserCoLeaderAsync(elm, bob)));
  LogIn("bob-device-0001", "Bob");
  EXPECT_FALSE(Await(api.GuildBanUserAsync(elm, ann)));
  TakeErrors();
  // A co-leader may edit the guild though not act against its leader. The last two arguments are
  // the minimum level and then the logo, as the 9 and 2 read back below show.
  const auto modified = Await(api.ModifyGuildAsync(elm, "Open now", GuildType::Type_Public, 9, 2));
  ASSERT_TRUE(modified);
  EXPECT_EQ(modified->data.desc, "Open now");
  EXPECT_EQ(modified->data.type, GuildType::Type_Public);
  EXPECT_EQ(modified->data.meta.min_level, 9);
  EXPECT_EQ(modified->data.meta.logo, 2);

  LogIn("ann-device-0001", "Ann");
  EXPECT_THAT(Members(elm), ElementsAre(Pair("Ann", GuildMemberType::Leader), Pair("Bob", GuildMemberType::SubLeader)));
  EXPECT_TRUE(Await(api.GuildSetUserNormalAsync(elm, bob)));
  EXPECT_TRUE(Await(api.GuildKickUserAsync(elm, bob)));
  LogIn("bob-device-0001", "Bob");
  EXPECT_THAT(Search("Elm"), ElementsAre(Pair("Elm", GuildJoinStatus::KICK)));
}

// Builds guild data by hand and checks the status worked out from it for Ann, the player logged in
// last. A ban outranks a leave, and a leave outranks a kick.
TEST_F(GuildApi, TheJoinStatusFollowsBansLeavesAndKicksInThatOrder) {
  const DateTime now = AppUtils::GetGameTime();
  // All ages count back from one captured time, so the cases do not drift apart while the loop
  // runs.
  const auto daysAgo = [&](double days) { return static_cast<int>(DateTimeAssistant::ToUnixTime(now.AddDays(-days))); };
  struct Case {
    const char* name;
    bool banned;
    // An empty optional means no entry at all, which differs from zero days ago.
    std::optional<double> left, kicked;
    GuildJoinStatus expected;
  };
  // The pairs around each limit fix it exactly: a leave still counts at 6 days but not at 7, a
  // kick at 13 but not at 14. In the last row both marks are still in force, and the leave wins.
  const Case cases[] = {
      {"nothing", false, {}, {}, GuildJoinStatus::NONE},
      {"left a week ago", false, 7.0, {}, GuildJoinStatus::NONE},
      {"left six days ago", false, 6.0, {}, GuildJoinStatus::LEAVE},
      {"kicked 13 days ago", false, {}, 13.0, GuildJoinStatus::KICK},
      {"kicked 14 days ago", false, {}, 14.0, GuildJoinStatus::NONE},
      {"banned, left yesterday", true, 1.0, {}, GuildJoinStatus::BAN},
      {"left yesterday, kicked 10 days ago", false, 1.0, 10.0, GuildJoinStatus::LEAVE},
  };
  for (const Case& c : cases) {
    GuildData guild;
    // Another player is banned here and has left today further down. A check that ignored whose
    // entry it reads would report BAN even for the "nothing" case.
    guild.meta.ban_users = {"someone"};
    if (c.banned) guild.meta.ban_users.push_back(ann);
    if (c.left) guild.meta.leave_users[ann] = daysAgo(*c.left);
    if (c.kicked) guild.meta.kick_users[ann] = daysAgo(*c.kicked);
    guild.meta.leave_users["someone"] = daysAgo(0);
    EXPECT_EQ(NakamaGuildApi::CheckJoinStatus(guild), c.expected) << c.name;
  }
  EXPECT_EQ(NakamaGuildApi::GetGuildMemberType(3), GuildMemberType::Member);
}

// What the client sends and how it reads the procedures' envelope.
TEST_F(GuildApi, FiltersAndEnvelopesAreReadAsTheServerMeansThem) {
  Search("");
  Search("abc");
  std::vector<std::string> urls;
  // The record also holds the logins from SetUp, so only the group listings are picked out.
  for (const HttpRequest& request : http.Requests) {
    if (request.Url.find("/v2/group?") != std::string::npos) urls.push_back(request.Url);
  }
  // An empty name filters by member count instead. A given name is wrapped in percent signs to
  // match anywhere, and each is escaped as %25, so "abc" is sent as %25abc%25.
  EXPECT_THAT(urls, ElementsAre(testing::EndsWith("/v2/group?limit=30&members=29"),
                                testing::EndsWith("/v2/group?limit=30&name=%25abc%25")));

  // A procedure's reply is JSON inside a JSON string: the outer body has a payload field whose
  // text must be parsed again. The HTTP status stays 200 even when the inner status_code reports
  // failure.
  const auto rpc = [](const std::string& reply) {
    return HttpResponse{.Status = 200, .Body = DumpJson(JsonValue{{"payload", reply}})};
  };
  http.Answer("/rpc/group_info", rpc(R"({"status_code":1})"));
  http.Answer("/rpc/reject_join_user", rpc(R"({"status_code":1})"));
  http.Answer("/rpc/group_notifications", rpc(R"({"status_code":0,"payload":{"Data":[]}})"));
  http.Answer("/join", {.Status = 400, .Body = R"({"code":3,"message":"Group is full."})"});
  // Status 1 means success, which is enough for the rejection below, but the guild info has no
  // payload to return and so yields nothing. The notifications fail the other way round: a payload
  // is there, but the status is 0.
  EXPECT_FALSE(Await(api.GuildInfoAsync({"g"})));
  EXPECT_TRUE(Await(api.GuildRejectJoinUserAsync({"g", ann, bob})));
  EXPECT_FALSE(Await(api.GetGuildNotifications()));
  EXPECT_EQ(Await(api.JoinGuildAsync("g")), Code::MAX_GUILD_USER_COUNT);
  http.Answer("/join", {.Status = 404, .Body = R"({"code":5,"message":"Group not found."})"});
  EXPECT_EQ(Await(api.JoinGuildAsync("g")), Code::UNKNOWN);
  TakeErrors();
}

// A guild's members are read from the first page of thirty; a guild the server no longer knows ends the session
// quietly and starts a new login.
TEST_F(GuildApi, TheMembersComeFromOnePageAndALostGuildStartsANewLogin) {
  const std::string oak = Create("Oak", true);
  http.Requests.clear();
  Members(oak);
  std::vector<std::string> pages;
  for (const HttpRequest& request : http.Requests) {
    if (request.Url.find("/user?") != std::string::npos) pages.push_back(request.Url);
  }
  // Exactly one address may match; fetching a second page would add another and fail here.
  EXPECT_THAT(pages, ElementsAre(testing::EndsWith("/user?limit=30")));

  const auto logins = [&] {
    return std::ranges::count_if(http.Requests, [](const HttpRequest& request) {
      return request.Url.find("/account/authenticate") != request.Url.npos;
    });
  };
  for (const int code : {5, 16}) {
    http.Requests.clear();
    // Doubled braces are literal ones to Format, so code 5 gives {"code":5,"message":"gone"}.
    http.Answer("/rpc/group_info", {.Status = 404, .Body = Format(R"({{"code":{0},"message":"gone"}})", code)});
    EXPECT_FALSE(Await(api.GuildInfoAsync({oak}))) << code;
    // The failed call returns before the new login is done, so some frames must pass before
    // counting. The count is exact, which also rules out repeated logins.
    RunFrames(5);
    EXPECT_EQ(logins(), 1) << code;
    EXPECT_TRUE(TakeErrors().empty()) << "a server's answer is not logged " << code;
    http.ClearAnswers();
  }
}

// The listings log in first when there is no session, and ask nothing when the login fails.
TEST_F(GuildApi, AListingWithoutASessionLogsInFirstAndAsksNothingWhenThatFails) {
  friends.Logout();
  // Cleared after the logout so that requests from SetUp cannot be mistaken for ones the listings
  // send.
  http.Requests.clear();
  http.Answer("/account/authenticate", {.Status = 500, .Body = "{}"});
  EXPECT_FALSE(Await(api.ListGuildAsync(DataGuild::MaxMember)));
  EXPECT_FALSE(Await(api.GetGuildNotifications()));
  EXPECT_TRUE(std::ranges::none_of(http.Requests, [](const HttpRequest& request) {
    return request.Url.find("/group") != request.Url.npos || request.Url.find("/rpc/") != request.Url.npos;
  }));
  http.ClearAnswers();
  // With the canned failure gone, the same call must log in by itself and succeed. Ann has no
  // guild here, so an empty listing still counts as a result.
  const auto mine = Await(api.ListGuildAsync(DataGuild::MaxMember));
  EXPECT_TRUE(mine) << "logged in on the way";
  TakeErrors();
}

}  // namespace
