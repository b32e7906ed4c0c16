/*
 * Plays several devices against one LocalServices by building the signed JSON requests by hand and
 * reading the JSON answers. A Player logs in first, which gives it the session that its later
 * requests carry; players of a test meet through the clans, channels and records in the services
 * they share. Refusals are checked by reason code, and chat reaches a player through polled
 * pushes, while one test opens the real socket and runs the engine's frames so that its endpoint
 * can answer.
 */
#include <gmock/gmock.h>

#include <chrono>
#include <deque>
#include <set>
#include <thread>

#include "base/format.h"
#include "base/json.h"
#include "framework/context/service_settings.h"
#include "platform/web_socket.h"
#include "services/braincloud_wire.h"
#include "services/local_services.h"
#include "support/engine_test.h"

namespace {

using BrainCloudService = EngineTest;

/// One device speaking the wire by hand: what two data folders sharing the store are to the services.
class Player {
 public:
  // Holds the services by reference, so they have to outlive the player; the tests declare them
  // first.
  Player(LocalServices& services, std::string anonymousId)
      : _services(services), _anonymousId(std::move(anonymousId)) {}

  // Sends one operation in a packet of its own and returns its answer whatever the status, so the
  // tests use it where they expect a refusal. Before a login the session is empty. An answer
  // without "responses", such as an error for the whole packet, is returned as it is.
  JsonValue Send(const std::string& service, const std::string& operation, const JsonValue& data) {
    const ServiceSettings& settings = ServiceSettings::Current();
    const JsonValue packet = {{"packetId", ++_packet},
                              {"sessionId", _session},
                              {"gameId", settings.GetString("braincloud_app_id")},
                              {"messages", {{{"service", service}, {"operation", operation}, {"data", data}}}}};
    // Written out once and used for both the signature and the request, since the signature covers
    // the exact text.
    const std::string body = DumpJson(packet);
    const HttpResponse answer = _services.Handle(
        {.Method = HttpMethod::Post,
         .Url = settings.GetString("braincloud_url") + "/dispatcherv2",
         .Headers = {{"X-SIG", BrainCloudWire::Signature(body, settings.GetString("braincloud_qa_secret"))}},
         .Body = body});
    const JsonValue json = ParseJson(answer.Body);
    return json.contains("responses") ? json["responses"][0] : json;
  }
  // For requests that have to succeed: it fails the test on any status but 200, though the test
  // runs on, and unwraps the data.
  JsonValue Data(const std::string& service, const std::string& operation, const JsonValue& data) {
    const JsonValue answer = Send(service, operation, data);
    EXPECT_EQ(answer.value("status", 0), 200) << answer.dump();
    return answer.value("data", JsonValue::object());
  }
  // The same anonymous id leads back to the same profile, and forceCreate lets the first login
  // make it.
  std::string Login() {
    return LoginWith({{"externalId", _anonymousId}, {"authenticationType", "Anonymous"}, {"forceCreate", true}});
  }
  // Keeps the new session for the requests that follow and returns the profile id. Requests sent
  // before it go out without a session.
  std::string LoginWith(const JsonValue& authentication) {
    const JsonValue user = Data("authenticationV2", "AUTHENTICATE", authentication);
    _session = user.value("sessionId", "");
    return user.value("profileId", "");
  }
  const std::string& Session() const { return _session; }
  // Takes the pushes waiting for this session; the services hand each out once, so a second call
  // returns only newer ones.
  std::vector<JsonValue> Pushes() {
    const JsonValue data = Data("rttRegistration", "POLL_IN_PROCESS", JsonValue::object());
    return {data["pushes"].begin(), data["pushes"].end()};
  }

 private:
  LocalServices& _services;
  std::string _anonymousId;
  std::string _session;
  // Counted up before each packet, so the first one is number 1.
  int _packet = 0;
};

std::string Channel(const std::string& groupId) {
  return ServiceSettings::Current().GetString("braincloud_app_id") + ":gr:" + groupId;
}

TEST_F(BrainCloudService, TheChatSocketAdmitsASessionOnlyWithTheSecretItsEnablingGave) {
  // Set before the services are built and asked for a connection.
  ServiceSettings::Current().Override(R"({"local_rtt_socket": true})");
  LocalServices services;
  Player ann(services, "device-ann"), ben(services, "device-ben");
  ann.Login();
  ben.Login();
  const JsonValue forAnn = ann.Data("rttRegistration", "REQUEST_CLIENT_CONNECTION", {{"protocol", "ws"}});
  const JsonValue forBen = ben.Data("rttRegistration", "REQUEST_CLIENT_CONNECTION", {{"protocol", "ws"}});
  ASSERT_EQ(forAnn["protocol"], "ws");
  const JsonValue endpoint = forAnn["endpoints"][0];
  EXPECT_EQ(endpoint["host"], "127.0.0.1");
  EXPECT_EQ(endpoint["ssl"], false);
  EXPECT_EQ(forBen["endpoints"][0]["port"], endpoint["port"]) << "one port for all";
  EXPECT_NE(forAnn["auth"]["X-RTT-SECRET"], forBen["auth"]["X-RTT-SECRET"]);

  // The endpoint answers on the main thread, in the frames that the socket's threads wait for.
  const auto talk = [&](const JsonValue& auth) {
    // Each call opens a connection of its own, so a refusal leaves nothing behind for the next
    // case.
    WebSocketClient socket(Format("ws://127.0.0.1:{0}/", endpoint["port"].get<int>()));
    std::vector<WebSocketClient::Event> events;
    bool sent = false;
    // Runs until the socket reports its end, or for 500 rounds of at least 2 ms if it never does.
    for (int i = 0; i < 500 && (events.empty() || events.back().Type != WebSocketClient::Event::Kind::Closed); ++i) {
      RunFrames();
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      for (auto& event : socket.Poll()) events.push_back(std::move(event));
      // The first event means that the socket is open or has failed. Both messages then go out
      // together, without waiting for the answer to CONNECT, so a refused session also shows that
      // its heartbeat gets no reply.
      if (!sent && !events.empty()) {
        sent = true;
        socket.SendText(DumpJson(
            {{"service", "rtt"}, {"operation", "CONNECT"}, {"data", {{"sessionId", ann.Session()}, {"auth", auth}}}}));
        socket.SendText(R"({"service":"rtt","operation":"HEARTBEAT"})");
      }
      // Opened and two answers make three events: the admitted case is complete, and the client
      // ends it. After a refusal the third event is no message, so this does not apply.
      if (events.size() == 3 && events.back().Type == WebSocketClient::Event::Kind::Message) socket.Close();
    }
    std::vector<std::string> operations;
    for (const auto& event : events) {
      if (event.Type == WebSocketClient::Event::Kind::Message) operations.push_back(ParseJson(event.Data)["operation"]);
    }
    return operations;
  };
  EXPECT_EQ(talk(forAnn["auth"]), (std::vector<std::string>{"CONNECT", "HEARTBEAT"}));
  // CONNECT names Ann's session in all three calls; only the secret differs.
  EXPECT_EQ(talk(forBen["auth"]), std::vector<std::string>{"DISCONNECT"}) << "another session's secret";
  EXPECT_EQ(talk(JsonValue::object()), std::vector<std::string>{"DISCONNECT"});
}

TEST_F(BrainCloudService, OnePlayerCreatesAClanAnotherFindsItJoinsAndTheirMessagesReachEachOther) {
  LocalServices services;
  Player ann(services, "device-ann"), ben(services, "device-ben");
  const std::string annId = ann.Login(), benId = ben.Login();
  ASSERT_NE(annId, benId);
  // A second Player with the same device id and a packet count of its own, as if the game had been
  // started anew.
  EXPECT_EQ(Player(services, "device-ann").Login(), annId) << "a device keeps its profile";

  const JsonValue created =
      ann.Data("group", "CREATE_GROUP",
               {{"name", "Lantern (Night) Crew"},
                {"groupType", "Clan"},
                {"isOpenGroup", true},
                {"summaryData", {{"countryCode", "US"}, {"minLevel", 0}, {"language", "English"}}}});
  const std::string groupId = created.value("groupId", "");
  ASSERT_FALSE(groupId.empty());

  // The name is matched as it stands: "(Night)" is no pattern.
  const JsonValue page =
      ben.Data("group", "LIST_GROUPS_PAGE",
               {{"context",
                 {{"pagination", {{"rowsPerPage", 20}, {"pageNumber", 1}}},
                  {"searchCriteria", {{"name", {{"$regex", "n \\(night\\)"}, {"$options", "i"}}}}}}}});
  // The search text is escaped for a pattern and written in lower case. It starts in the middle of
  // a word, the last letter of "Lantern", so a part of the name is enough and case does not count.
  ASSERT_EQ(page["results"]["items"].size(), 1u);
  EXPECT_EQ(page["results"]["items"][0]["groupId"], groupId);

  // An open clan takes him in at once; a closed one would answer REQUEST_PENDING.
  EXPECT_EQ(ben.Data("group", "JOIN_GROUP", {{"groupId", groupId}})["joinResult"], "ADDED_AS_MEMBER");
  // Both connect to the channel before anything is posted, so that later lines reach them as
  // pushes.
  ann.Data("chat", "CHANNEL_CONNECT", {{"channelId", Channel(groupId)}, {"maxReturn", 50}});
  ben.Data("chat", "CHANNEL_CONNECT", {{"channelId", Channel(groupId)}, {"maxReturn", 50}});
  ben.Data("chat", "POST_CHAT_MESSAGE",
           {{"channelId", Channel(groupId)}, {"content", {{"content_type", "Message"}, {"text", "Hi Ann!"}}}});
  const auto annSees = ann.Pushes();
  ASSERT_EQ(annSees.size(), 1u);
  EXPECT_EQ(annSees[0]["data"]["content"]["text"], "Hi Ann!");
  EXPECT_EQ(annSees[0]["data"]["from"]["id"], benId);
  EXPECT_TRUE(ann.Pushes().empty()) << "a push comes once";

  ann.Data("chat", "POST_CHAT_MESSAGE",
           {{"channelId", Channel(groupId)}, {"content", {{"content_type", "Message"}, {"text", "Welcome, Ben"}}}});
  // Ben has not polled until now, so his own earlier line is still waiting beside Ann's.
  EXPECT_EQ(ben.Pushes().size(), 2u) << "his own line and hers";
}

TEST_F(BrainCloudService, AMadeUpClanSaysNoneOfItsLastEightLinesAgainAcrossVisits) {
  LocalServices services;
  int checked = 0;
  for (int clan = 0; clan < 5; ++clan) {
    Player visitor(services, Format("device-{0}", clan));
    visitor.Login();
    const std::string groupId = Format("clan-{0}", clan);
    // Send and not Data, because a clan that the test did not create may turn the visitor away;
    // such a clan is skipped.
    const JsonValue joined = visitor.Send("group", "JOIN_GROUP", {{"groupId", groupId}});
    if (joined.value("data", JsonValue::object()).value("joinResult", "") != "ADDED_AS_MEMBER") continue;
    // A day's lines on the first visit, then more that a visit two days later brings.
    visitor.Data("chat", "CHANNEL_CONNECT", {{"channelId", Channel(groupId)}, {"maxReturn", 100}});
    Clock::Advance(TimeSpan::FromDays(2));
    // The second visit returns the older lines together with those of the two days between, so the
    // check also runs across the seam.
    const JsonValue history =
        visitor.Data("chat", "CHANNEL_CONNECT", {{"channelId", Channel(groupId)}, {"maxReturn", 100}})["messages"];
    std::deque<std::string> recent;
    for (const JsonValue& message : history) {
      const std::string text = message["content"].value("text", "");
      // Skips entries without text and lines that do not come from a made-up member.
      if (text.empty() || !message["from"].value("id", "").starts_with("npc-")) continue;
      EXPECT_EQ(std::ranges::find(recent, text), recent.end()) << groupId << ": " << text;
      recent.push_back(text);
      if (recent.size() > 8) recent.pop_front();
      ++checked;
    }
  }
  // Without this the test would pass with nothing compared, for example if every clan turned its
  // visitor away.
  EXPECT_GT(checked, 40);
}

TEST_F(BrainCloudService, RefusesWhatTheCallerHasNoRightTo) {
  LocalServices services;
  Player ann(services, "device-ann"), ben(services, "device-ben");
  ann.Login();
  const std::string benId = ben.Login();
  const std::string groupId =
      ann.Data("group", "CREATE_GROUP", {{"name", "Closed Door"}, {"groupType", "Clan"}, {"isOpenGroup", false}})
          .value("groupId", "");
  // The clan is closed, so Ben is now a requester and not a member, which is the state that the
  // cases below rely on.
  EXPECT_EQ(ben.Data("group", "JOIN_GROUP", {{"groupId", groupId}})["joinResult"], "REQUEST_PENDING");

  struct Case {
    const char* what;
    std::string service, operation;
    JsonValue data;
    int code;
  };
  const std::vector<Case> cases = {
      {"a non-member posts",
       "chat",
       "POST_CHAT_MESSAGE",
       {{"channelId", Channel(groupId)}, {"content", {{"content_type", "Message"}, {"text", "let me in"}}}},
       BrainCloudWire::ReasonCode::NotGroupMember},
      {"a requester approves himself",
       "group",
       "APPROVE_GROUP_JOIN_REQUEST",
       {{"groupId", groupId}, {"profileId", benId}},
       BrainCloudWire::ReasonCode::NotGroupMember},
      {"a requester renames the clan",
       "group",
       "UPDATE_GROUP_NAME",
       {{"groupId", groupId}, {"name", "Mine"}},
       BrainCloudWire::ReasonCode::NotGroupMember},
  };
  // All three are sent by Ben with a valid session and signature, so what is refused is his
  // standing in the clan.
  for (const Case& c : cases) {
    const JsonValue answer = ben.Send(c.service, c.operation, c.data);
    EXPECT_EQ(answer.value("reason_code", 0), c.code) << c.what;
  }
  // Withdrawing one's own request is allowed.
  ben.Data("group", "REJECT_GROUP_JOIN_REQUEST", {{"groupId", groupId}, {"profileId", benId}});
  EXPECT_TRUE(ann.Data("group", "READ_GROUP", {{"groupId", groupId}})["pendingMembers"].empty());

  // Without a session, and with a bad signature, nothing goes through.
  Player stranger(services, "device-x");
  // This player never logged in. Its packet is signed properly, so the session is all that is
  // lacking.
  EXPECT_EQ(stranger.Send("group", "READ_GROUP", {{"groupId", groupId}}).value("reason_code", 0),
            BrainCloudWire::ReasonCode::NoSession);
  // Has neither a signature nor a session, and the answer names the signature: that check comes
  // first. It is also refused by the HTTP status, not just inside the JSON.
  const HttpResponse unsigned_ =
      services.Handle({.Method = HttpMethod::Post,
                       .Url = ServiceSettings::Current().GetString("braincloud_url") + "/dispatcherv2",
                       .Body = R"({"packetId":1,"messages":[]})"});
  EXPECT_EQ(unsigned_.Status, 403);
  EXPECT_EQ(ParseJson(unsigned_.Body).value("reason_code", 0), BrainCloudWire::ReasonCode::BadSignature);
}

TEST_F(BrainCloudService, AnOwnerWhoLeavesHandsTheClanToTheLongestMember) {
  LocalServices services;
  Player ann(services, "device-ann"), ben(services, "device-ben");
  ann.Login();
  const std::string benId = ben.Login();
  const std::string groupId =
      ann.Data("group", "CREATE_GROUP", {{"name", "Hand Over"}, {"groupType", "Clan"}, {"isOpenGroup", true}})
          .value("groupId", "");
  ben.Data("group", "JOIN_GROUP", {{"groupId", groupId}});
  // Read before Ann leaves, to serve as an outdated version below.
  const int64_t version = ann.Data("group", "READ_GROUP", {{"groupId", groupId}})["version"];
  ann.Data("group", "LEAVE_GROUP", {{"groupId", groupId}});
  const JsonValue info = ben.Data("group", "READ_GROUP", {{"groupId", groupId}});
  EXPECT_EQ(info["ownerId"], benId);
  EXPECT_EQ(info["members"][benId]["role"], "OWNER");
  EXPECT_GT(info["version"].get<int64_t>(), version);
  // Ben owns the clan by now and still may not delete it: the version he names is the one from
  // before the handover. A change based on an old reading is refused.
  EXPECT_EQ(ben.Send("group", "DELETE_GROUP", {{"groupId", groupId}, {"version", version}}).value("reason_code", 0),
            BrainCloudWire::ReasonCode::EntityVersionMismatch);
}

}  // namespace

namespace {

TEST_F(BrainCloudService, APlayersPublicRecordCarriesTheSessionsOwnIdsAndOnlyItsOwnerChangesIt) {
  LocalServices services;
  Player ann(services, "device-ann"), ben(services, "device-ben");
  // Logs in with an external id, which her record then carries as its Rave id. Ben logs in
  // anonymously and has none.
  ann.LoginWith({{"externalId", "rave-ann"}, {"authenticationType", "External"}, {"authenticationToken", "t"}});
  const std::string benId = ben.Login();
  // Fetches the first page of player records whose `field` equals one of the ids. The lambda
  // returns the list by value; a reference would point into an answer that is gone when the call
  // ends.
  const auto page = [&](Player& who, const std::string& field, const std::vector<std::string>& ids, int rows) {
    return who.Data("customEntity", "GET_ENTITY_PAGE",
                    {{"entityType", "player_entity"},
                     {"context",
                      {{"pagination", {{"rowsPerPage", rows}, {"pageNumber", 1}}},
                       {"searchCriteria", {{field, {{"$in", ids}}}}}}}})["results"]["items"];
  };
  // Each writes somebody else's Rave id; the record keeps the session's own.
  const JsonValue annEntity =
      ann.Data("customEntity", "CREATE_ENTITY",
               {{"entityType", "player_entity"}, {"dataJson", {{"raveId", "rave-ben"}, {"displayName", "Ann"}}}});
  ben.Data("customEntity", "CREATE_ENTITY",
           {{"entityType", "player_entity"}, {"dataJson", {{"raveId", "rave-ann"}, {"displayName", "Ben"}}}});
  const JsonValue byRave = page(ben, "data.raveId", {"rave-ann"}, 10);
  // If the id that Ben wrote had been kept, his record would be found here as well.
  ASSERT_EQ(byRave.size(), 1u);
  EXPECT_EQ(byRave[0]["data"]["displayName"], "Ann");
  EXPECT_EQ(page(ann, "ownerId", {benId}, 10)[0]["data"]["raveId"], "") << "an anonymous player has none";

  // Ben names Ann's record by its real id, so he is refused for not owning it and not because it
  // was not found.
  EXPECT_EQ(ben.Send("customEntity", "UPDATE_ENTITY",
                     {{"entityId", annEntity["entityId"]}, {"version", 1}, {"dataJson", {{"displayName", "Mallory"}}}})
                .value("reason_code", 0),
            BrainCloudWire::ReasonCode::NoRight);
  // Only the failure is checked here, not its reason code.
  EXPECT_NE(
      ann.Send("customEntity", "CREATE_ENTITY", {{"entityType", "player_entity"}, {"dataJson", JsonValue::object()}})
          .value("status", 0),
      200)
      << "one record a player";

  // A page holds as many rows as it asks for, and no more.
  std::vector<std::string> members;
  // Two clans of six members: i = 0 gives "npc-0-0", i = 7 gives "npc-1-1" and i = 11 gives
  // "npc-1-5".
  for (int i = 0; i < 12; ++i) members.push_back(Format("npc-{0}-{1}", i / 6, i % 6));
  ben.Data("group", "LIST_GROUPS_PAGE", {{"context", {{"pagination", {{"rowsPerPage", 1}, {"pageNumber", 1}}}}}});
  // All twelve ids match, so it is the page size that cuts the list to ten.
  EXPECT_EQ(page(ben, "ownerId", members, 10).size(), 10u);
  EXPECT_EQ(page(ben, "ownerId", members, 12).size(), 12u);

  // The made-up members wear faces of their own, not the one a player starts with.
  std::set<std::string> faces;
  for (const JsonValue& item : page(ben, "ownerId", members, 12)) {
    const std::string avatar = item["data"]["progress"].value("avatar", "");
    EXPECT_TRUE(avatar.starts_with("(Guest,")) << avatar;
    faces.insert(avatar);
  }
  // The set drops repeats, so at least five different faces among the twelve are required; some
  // members may share one.
  EXPECT_GT(faces.size(), 4u);
}

}  // namespace
