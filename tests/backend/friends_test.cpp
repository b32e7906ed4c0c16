/*
 * Plays two players, Bob and Ann, against faked game services that keep accounts, relations and
 * notices in one store. Changing player means logging out, overriding the device id and logging
 * in, after which the same service singleton acts for the other account. Actions go through the
 * service, which keeps a friends book, an inbox and the player's record in memory; the API object
 * below it asks the server directly and shows what was really stored. Canned answers stand in
 * front of the faked services until they are cleared. The fake clock drives the inbox, book, gift
 * and invite periods.
 */
#include <gmock/gmock.h>

#include "backend/friends/nakama_friend_service.h"
#include "backend/nakama/nakama_friend_api.h"
#include "backend/nakama/nakama_session_api.h"
#include "base/format.h"
#include "base/strings.h"
#include "framework/context/service_settings.h"
#include "platform/database.h"
#include "platform/device.h"
#include "platform/key_value_store.h"
#include "support/engine_test.h"
#include "support/fake_http.h"
#include "utils/lobby/time_util.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// With this installed the service cannot reach the server, so an answer can come from memory
// alone.
struct OfflineDevice final : Device {
  bool IsNetworkReachable() const override { return false; }
};

// The envelope travels as a JSON string inside the JSON reply, so it is encoded a second time:
// {"status_code":1} is sent as {"payload":"{\"status_code\":1}"}.
void Reply(FakeHttp& http, const std::string& rpc, const std::string& envelope) {
  http.Answer("/rpc/" + rpc, {200, R"({"payload":)" + ToJson(envelope) + "}"});
}

// The id doubles as the user name. State 0 is a friend, 1 a request sent, 2 a request received and
// 3 a blocked player.
ApiFriend Relation(const char* id, int state, const char* metadata = "{}") {
  return {ApiUser{.Id = id, .Username = id, .Metadata = metadata}, state};
}

/// Two players on one game server, as two data folders sharing the services' store.
class Friends : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // Ann logs in last, so each test body starts as Ann with Bob already on the server.
    bob = LogIn("bob-device-0001", "Bob");
    ann = LogIn("ann-device-0001", "Ann");
  }

  /// Logs a device in, gives it a friend profile and gives its tag; the test goes on as that player.
  std::string LogIn(const std::string& device, const std::string& name) {
    // The old session has to go first, or the new device id would not be used for the login.
    service.Logout();
    ServiceSettings::Current().Override(R"({"player_udid": ")" + device + R"("})");
    EXPECT_TRUE(Await(service.Authenticate()));
    // For a player who already has a profile this is an update and the tag stays the same, so
    // tests can log the same player in again and again.
    EXPECT_TRUE(Await(service.SetProfile(name, 0, "")));
    return service.GetMyUserModel()->Tag;
  }
  // Needs a session, so it is called after a login and gives the id of whoever is logged in at
  // that moment.
  std::string Id() const { return NakamaSessionApi::Instance().Session()->UserId; }

  // Turns the two callbacks into one result. The check demands that exactly one outcome happened:
  // a user without a failure, or a failure without a user. If neither callback ran, it fails.
  UserPtr FindByTag(const std::string& tag) {
    UserPtr found;
    bool failed = false;
    Await(service.GetUserByTag(tag, [&](UserPtr user) { found = std::move(user); }, [&] { failed = true; }));
    EXPECT_NE(found == nullptr, !failed);
    return found;
  }
  // A failed read has no value and throws here, so an empty inbox cannot be mistaken for a
  // failure.
  std::vector<NakamaFriendService::RequestPtr> Inbox() { return Await(service.GetRequestsList()).value(); }
  // Asks the API and not the book, so it gives the relation states as the server holds them.
  std::vector<int> States() {
    std::vector<int> states;
    const auto friends = Await(api.GetFriends()).value();
    for (const ApiFriend& relation : friends) states.push_back(relation.State);
    return states;
  }

  // Members are initialised in the order they are declared, so the fake is installed before the
  // two singletons are fetched.
  FakeHttp& http = FakeHttp::Install();
  NakamaFriendService& service = NakamaFriendService::Instance();
  NakamaFriendApi& api = NakamaFriendApi::Instance();
  std::string bob, ann;
};

TEST_F(Friends, ANameIsCleanedAndAProfileGetsATagOnce) {
  // Outer spaces and the hash sign go, while the space inside the name stays.
  EXPECT_EQ(Await(service.CheckUserName("  Player#123 456 ")), std::pair(true, std::string("Player123 456")));
  // Nothing usable is left of this name, so it is refused with an empty result.
  EXPECT_EQ(Await(service.CheckUserName("#!?")), std::pair(false, std::string()));
  TakeErrors();

  // Eight characters from capitals and the digits 2 to 9, so a tag has no 0 or 1.
  EXPECT_THAT(ann, testing::MatchesRegex("[A-Z2-9]{8}"));
  EXPECT_NE(ann, bob);
  EXPECT_TRUE(Await(service.SetProfile("Annie", 2, "")));
  EXPECT_EQ(service.GetMyUserModel()->Tag, ann);
  // The two profiles made in SetUp account for both calls; the change of name above took another
  // route and kept the tag.
  EXPECT_EQ(http.Count("create_profile"), 2);
  EXPECT_TRUE(Await(service.SetProfile("Annie", 4, "pic")));
  EXPECT_EQ(http.Count("create_profile"), 2);
  EXPECT_EQ(service.GetMyUserModel()->Tag, ann);
  EXPECT_EQ(service.GetMyUserModel()->ProfileImage, 4);
  EXPECT_EQ(service.GetMyUserModel()->ProfilePicUrl, "pic");
  EXPECT_EQ(service.GetMyUserModel()->CampName, "Annie");
  // Dropping the session and the record makes the next login read the profile from the server,
  // which shows that the changes were stored there.
  service.Logout();
  ASSERT_TRUE(Await(service.Authenticate()));
  EXPECT_EQ(service.GetMyUserModel()->Tag, ann);
  EXPECT_EQ(service.GetMyUserModel()->Name, "Annie");

  // Once loaded, the record stays the one in memory: a later login loads nothing again.
  const auto record = service.GetMyUserModel();
  http.Requests.clear();
  ASSERT_TRUE(Await(service.Authenticate()));
  // Compares pointers: the record must be the same object, not one loaded again with equal values.
  EXPECT_EQ(service.GetMyUserModel(), record);
  EXPECT_EQ(http.Count("get_metadata"), 0);
}

TEST_F(Friends, APlayerFoundByTagIsAddedAndSentAGift) {
  const UserPtr found = FindByTag(bob);
  ASSERT_TRUE(found);
  EXPECT_EQ(found->Name, "Bob");
  // An unknown tag ends in the failure callback, which FindByTag has checked.
  EXPECT_FALSE(FindByTag("NOSUCHTG"));
  TakeErrors();
  ASSERT_TRUE(Await(service.InviteFriend(found)));
  EXPECT_TRUE(service.HasInviteBeenSent(found));
  // Saved now, because Id follows the session and the next login makes it Bob's.
  const std::string annId = Id();

  LogIn("bob-device-0001", "Bob");
  const auto requests = Inbox();
  ASSERT_EQ(requests.size(), 1u);
  // Friend requests and gifts share one inbox and one base type; the cast tells them apart and
  // gives null for the other kind.
  const auto request = std::dynamic_pointer_cast<FriendRequestModel>(requests[0]);
  ASSERT_TRUE(request && request->From);
  EXPECT_EQ(request->From->Name, "Ann");
  bool accepted = false;
  Await(service.RespondFriendRequest(request, FriendResponseType::ACCEPT, [&] { accepted = true; }, [] {}));
  EXPECT_TRUE(accepted);
  // The answered request leaves the inbox in memory at once, without another read from the server.
  EXPECT_EQ(service.GetRequestCount(), 0);
  ASSERT_EQ(service.Book().GetList().size(), 1u);
  EXPECT_EQ(service.Book().GetList()[0]->Id, annId);
  // A friend's tag is answered from the book.
  http.Requests.clear();
  EXPECT_EQ(FindByTag(ann)->Id, annId);
  EXPECT_EQ(http.Count("find_user_by_tag"), 0);

  // The second value is an error code, with 0 for a gift that was sent.
  EXPECT_EQ(Await(service.SendGiftToUser(service.Book().GetList()[0], "0")), std::pair(true, 0));
  EXPECT_EQ(service.GetGiftsRemaining(), NakamaFriendService::GIFT_LIMIT - 1);
  EXPECT_TRUE(service.HasUserBeenSentGift(service.Book().GetList()[0]));
  // One gift per friend in a gifting window: the second is refused with the reason as a number,
  // and it does not use up another of the remaining gifts.
  EXPECT_EQ(Await(service.SendGiftToUser(service.Book().GetList()[0], "0")),
            std::pair(false, static_cast<int>(GiftErrorCode::RecipientAlreadySent)));
  // The next start reads the gifting window back, its end in seconds.
  const FriendPtr gifted = service.Book().GetList()[0];
  service.Logout();
  ASSERT_TRUE(Await(service.Authenticate()));
  EXPECT_TRUE(service.HasUserBeenSentGift(gifted));
  EXPECT_EQ(service.GetGiftsRemaining(), NakamaFriendService::GIFT_LIMIT - 1);
  // A whole day is shown as 24 hours and does not roll over to zero. The clock has not moved since
  // the gift was sent.
  EXPECT_EQ(service.GetFormattedGiftCooldown(), "24:00:00");

  // Ann learns of the acceptance, and finds the gift in her inbox; collecting it empties it for good.
  LogIn("ann-device-0001", "Ann");
  // One entry alone is expected: the notice of Bob's acceptance is dealt with and not listed as a
  // request.
  const auto gifts = Inbox();
  ASSERT_EQ(gifts.size(), 1u);
  const auto gift = std::dynamic_pointer_cast<GiftRequestModel>(gifts[0]);
  ASSERT_TRUE(gift && gift->From);
  EXPECT_EQ(gift->From->Name, "Bob");
  EXPECT_EQ(gift->GiftID, "0");
  EXPECT_EQ(service.Book().GetList().size(), 1u);
  EXPECT_TRUE(Await(service.RespondGiftRequest({gift->RequestKey})));
  // The logout makes the next read go to the server and not to the remembered inbox. The read logs
  // in again by itself.
  service.Logout();
  EXPECT_TRUE(Inbox().empty());
}

TEST_F(Friends, ARequestWhoseSenderCannotBeLookedUpWaitsOnTheServer) {
  ASSERT_TRUE(Await(service.InviteFriend(FindByTag(bob))));
  service.Logout();
  ServiceSettings::Current().Override(R"({"player_udid": "bob-device-0001"})");
  // A book that does not know Ann yet, and no answer about her.
  http.Answer("/v2/friend?limit=", {200, R"({"friends":[]})"});
  // The lookup fails without saying whether the sender exists, so nothing may be deleted.
  http.Answer("/v2/user?ids=", HttpResponse::Failed(HttpFailure::Timeout, "late"));
  // The whole read fails; a list without this sender would look like an inbox with no request in
  // it.
  EXPECT_FALSE(Await(service.GetRequestsList()));
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::HasSubstr("[Nakama] get user failed")));

  // From here the faked services answer again, and the request that was left on the server can be
  // read.
  http.ClearAnswers();
  LogIn("bob-device-0001", "Bob");
  const auto requests = Inbox();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0]->From->Name, "Ann");
}

// A request whose sender the server no longer knows would stay in the inbox for ever: it is deleted there.
TEST_F(Friends, ARequestFromASenderWhoIsGoneIsDeletedOnTheServer) {
  ASSERT_TRUE(Await(service.InviteFriend(FindByTag(bob))));
  service.Logout();
  ServiceSettings::Current().Override(R"({"player_udid": "bob-device-0001"})");
  http.Answer("/v2/friend?limit=", {200, R"({"friends":[]})"});
  // Here the lookup succeeds and names no one, which proves that the sender is gone, unlike the
  // timeout in the test before.
  http.Answer("/v2/user?ids=", {200, R"({"users":[]})"});
  // The read counts as a success with an empty list, and what was dropped shows in the log.
  EXPECT_TRUE(Await(service.GetRequestsList()).value().empty());
  EXPECT_THAT(TakeErrors(), ElementsAre(testing::StartsWith("Missing sender data in frined request Sender ID's: [")));

  http.ClearAnswers();
  // Logging in again reads the real store, so an empty inbox now means the request was deleted and
  // not merely hidden.
  LogIn("bob-device-0001", "Bob");
  EXPECT_TRUE(Inbox().empty());
}

// The sender is named by id: a block through the user-name list would hold no one.
TEST_F(Friends, RejectAndBlockBlocksTheSender) {
  ASSERT_TRUE(Await(service.InviteFriend(FindByTag(bob))));
  LogIn("bob-device-0001", "Bob");
  auto requests = Await(service.GetRequestsList()).value();
  ASSERT_EQ(requests.size(), 1u);
  bool done = false;
  // 2 names no answer: nothing is sent and neither callback is called.
  Await(service.RespondFriendRequest(
      std::static_pointer_cast<FriendRequestModel>(requests[0]), static_cast<FriendResponseType>(2),
      [] { ADD_FAILURE(); }, [] { ADD_FAILURE(); }));
  // The request is still there to be answered, because the unknown value changed nothing.
  EXPECT_EQ(service.GetRequestCount(), 1);
  // Pins the number, so that a reordered enumeration cannot silently give the values new meanings.
  EXPECT_EQ(static_cast<int>(FriendResponseType::REJECT_AND_BLOCK), 3);
  Await(service.RespondFriendRequest(
      std::static_pointer_cast<FriendRequestModel>(requests[0]), FriendResponseType::REJECT_AND_BLOCK,
      [&] { done = true; }, [] {}));
  EXPECT_TRUE(done);
  EXPECT_THAT(States(), ElementsAre(3));
  // The book may not have been loaded yet. If it has been, its entry must already be marked as
  // blocked.
  EXPECT_TRUE(service.Book().GetList().empty() || service.Book().GetList()[0]->IsBlocked);
  // The book keeps the blocked player, but a search by their tag asks the server.
  ASSERT_TRUE(Await(service.UpdateFriends()).first);
  ASSERT_EQ(service.Book().GetList().size(), 1u);
  http.Requests.clear();
  EXPECT_TRUE(FindByTag(ann));
  // The book has an entry with this tag, but a blocked one does not answer a search, so one
  // request goes out.
  EXPECT_EQ(http.Count("find_user_by_tag"), 1);

  // A blocked player's next request reaches no one.
  LogIn("ann-device-0001", "Ann");
  // The block took the relation away from Ann's side as well, while Bob keeps his with state 3.
  EXPECT_TRUE(States().empty());
  // Reported as sent, so the sender does not learn of the block.
  EXPECT_TRUE(Await(service.InviteFriend(FindByTag(bob))));
  LogIn("bob-device-0001", "Bob");
  EXPECT_TRUE(Inbox().empty());
  EXPECT_THAT(States(), ElementsAre(3));
}

// A plain refusal also drops the relation the request made; the inbox answers from memory for 30 seconds.
TEST_F(Friends, ARefusalDropsTheRelationAndTheInboxIsFreshForThirtySeconds) {
  ASSERT_TRUE(Await(service.InviteFriend(FindByTag(bob))));
  LogIn("bob-device-0001", "Bob");
  const auto requests = Inbox();
  ASSERT_EQ(requests.size(), 1u);
  http.Requests.clear();
  // At 29 seconds the inbox still answers from memory. Two seconds more make 31, past the limit of
  // 30, and cause one read of the notices.
  Clock::Advance(TimeSpan::FromSeconds(29));
  EXPECT_EQ(Inbox().size(), 1u);
  EXPECT_EQ(http.Requests.size(), 0u);
  Clock::Advance(TimeSpan::FromSeconds(2));
  EXPECT_EQ(Inbox().size(), 1u);
  EXPECT_EQ(http.Count("/v2/notification?"), 1);

  http.Requests.clear();
  bool done = false;
  Await(service.RespondFriendRequest(
      std::static_pointer_cast<FriendRequestModel>(requests[0]), FriendResponseType::REJECT, [&] { done = true; },
      [] { ADD_FAILURE(); }));
  EXPECT_TRUE(done);
  EXPECT_EQ(http.Count("/v2/friend?ids="), 2) << "the refusal, then the removal";
  // REJECT must not block as REJECT_AND_BLOCK does; Ann can ask again.
  EXPECT_EQ(http.Count("/v2/friend/block"), 0);
  EXPECT_TRUE(States().empty());
  EXPECT_EQ(service.GetRequestCount(), 0);
}

TEST_F(Friends, TheInboxListsItsFirstTenInArrivalOrderAndCountsThemAll) {
  std::vector<std::string> senders;
  // Twelve senders, two more than the list shows. The padded numbers run from Sender00 to
  // Sender11, and the order they were sent in is kept for the comparison.
  for (int i = 0; i < 12; ++i) {
    const std::string name = Format("Sender{0:D2}", i);
    LogIn(Format("sender-device-{0:D4}", i), name);
    ASSERT_TRUE(Await(service.InviteFriend(FindByTag(bob))));
    senders.push_back(name);
  }
  LogIn("bob-device-0001", "Bob");
  const auto requests = Inbox();
  ASSERT_EQ(requests.size(), 10u);
  for (size_t i = 0; i < requests.size(); ++i) EXPECT_EQ(requests[i]->From->Name, senders[i]);
  // The count covers the two requests that are not listed, so it must not be taken from the length
  // of the list.
  EXPECT_EQ(service.GetRequestCount(), 12);
}

TEST_F(Friends, FriendsAreListedAtMostTwentyAState) {
  const auto none = Await(api.GetFriends());
  ASSERT_TRUE(none) << "no friend at all is an empty list, not a failure";
  EXPECT_TRUE(none->empty());
  Database& store = http.Services.Store();
  const std::string me = Id();
  // Writes 25 friends straight into the store, five more than the limit, with a row for each
  // direction as the server keeps them. The last value rises with i and puts friend-0 first.
  for (int i = 0; i < 25; ++i) {
    const std::string other = "friend-" + std::to_string(i);
    // The numbered placeholder uses the one bound value twice, as id and as user name.
    store.Execute("INSERT INTO accounts (id, username, create_time, update_time) VALUES (?1, ?1, '', '')", {other});
    for (const auto& [from, to] : {std::pair(me, other), std::pair(other, me)}) {
      store.Execute("INSERT INTO friends VALUES (?, ?, 0, ?)", {from, to, i});
    }
  }
  // A relation between two other players, which must not appear in Ann's list or change its order.
  store.Execute("INSERT INTO friends VALUES (?, 'friend-0', 9, 99)", {"friend-1"});
  const auto friends = Await(api.GetFriends());
  ASSERT_TRUE(friends);
  EXPECT_EQ(friends->size(), 20u);
  EXPECT_EQ(friends->front().User.Id, "friend-0");

  // A void token gives nothing this time, and the login it starts lets the next call list again.
  NakamaSessionApi& session = NakamaSessionApi::Instance();
  // The refused token fails this call and drops the session; the call is not repeated after the
  // new login.
  http.Answer("/v2/friend", {401, R"({"code":16,"message":"Auth token invalid"})"});
  EXPECT_FALSE(Await(api.GetFriends()));
  EXPECT_FALSE(session.IsAuthenticated());
  http.ClearAnswers();
  // The login was started in the background and needs some frames to finish.
  RunFrames(5);
  EXPECT_TRUE(session.IsAuthenticated());
  EXPECT_EQ(Await(api.GetFriends()).value().size(), 20u);
}

TEST_F(Friends, ANameOrProfileReplyOfTheWrongShapeIsAFailure) {
  // A null, an array, a string, and an object whose members have the wrong types. All of them must
  // end as an ordinary failure and not as an exception in the caller.
  for (const char* payload : {"null", "[1]", R"("x")", R"({"clean_word": 5, "tag": 5})"}) {
    const std::string envelope = std::string(R"({"status_code":1,"payload":)") + payload + "}";
    http.Answer("/rpc/check_user_name", {200, R"({"payload":)" + ToJson(envelope) + "}"});
    // A name check succeeds with status 1 and a profile creation with status 0. Swapping the digit
    // gives this procedure its own success status, so the payload's shape is the one thing left to
    // fail.
    http.Answer("/rpc/create_profile", {200, R"({"payload":)" + ToJson(Strings::Replace(envelope, "1", "0")) + "}"});
    EXPECT_EQ(Await(api.CheckUserName("Ann")), std::pair(false, std::string())) << payload;
    EXPECT_EQ(Await(api.CreateProfile("Ann", 0, "")), std::pair(false, std::string())) << payload;
  }
  TakeErrors();
}

// Each procedure has its own success status, and a refusal's status or window reaches the caller as sent.
TEST_F(Friends, EachProcedureReadsItsOwnStatus) {
  const auto reply = [&](const std::string& rpc, const std::string& envelope) {
    http.Answer("/rpc/" + rpc, {200, R"({"payload":)" + ToJson(envelope) + "}"});
  };
  // No suggestions may come as a bare empty array in place of an object with users; it counts as
  // success.
  reply("find_random_suggestions", R"({"status_code":0,"payload":[]})");
  const auto none = Await(api.FindSuggestions("a"));
  EXPECT_TRUE(none.first && none.second.empty());
  // The payload is well formed here, so the failure comes from the status alone.
  reply("find_random_suggestions", R"({"status_code":3,"payload":{"users":[]}})");
  EXPECT_FALSE(Await(api.FindSuggestions("a")).first);
  EXPECT_THAT(TakeErrors(), ElementsAre("[Nakama] find suggestions returned code=3"));

  // The server's own negative status is passed on unchanged, while a call that got no answer gives
  // -1. Callers can tell the two apart.
  reply("send_gift", R"({"status_code":-3,"payload":{"recipients":["x"]}})");
  EXPECT_EQ(Await(api.SendGift("x", "0")).status_code, -3);
  http.Answer("/rpc/send_gift", HttpResponse::Failed(HttpFailure::Timeout, "late"));
  EXPECT_EQ(Await(api.SendGift("x", "0")).status_code, -1);
  TakeErrors();

  // A reply that names no user finds no one, and says why.
  reply("find_user_by_tag", R"({"status_code":0,"payload":{"user":[]}})");
  // The optional stays empty if the callback is never called, which a plain false could not show.
  std::optional<std::pair<bool, UserPtr>> found;
  Await(api.FindUser("T1", [&](bool ok, UserPtr user) { found = std::pair(ok, user); }));
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, std::pair(false, UserPtr()));
  const auto errors = TakeErrors();
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(errors[0].starts_with("[Nakama] find user failed: ")) << errors[0];

  std::pair<bool, int64_t> invite;
  // Status 2 means the invitation was not sent, but the reset time still reaches the caller, who
  // needs it to show the wait.
  reply("send_social_network_invite", R"({"status_code":2,"payload":{"timestamp":1700000000000}})");
  Await(api.SendSocialNetworkInvite([&](bool sent, int64_t reset) { invite = {sent, reset}; }));
  EXPECT_EQ(invite, std::pair(false, int64_t{1700000000000}));

  const auto user = [](const char* id) {
    auto model = std::make_shared<UserModel>();
    model->Id = id;
    return model;
  };
  reply("friend_check", R"({"status_code":1,"payload":["b","a"]})");
  // The result follows the order of the question and not of the reply, and a user asked about
  // twice is kept twice: a, c, b, a with b and a valid gives a, b, a.
  const auto checked = Await(api.CheckFriend({user("a"), user("c"), user("b"), user("a")}));
  ASSERT_TRUE(checked.success);
  std::vector<std::string> ids;
  for (const UserPtr& valid : checked.validUsers) ids.push_back(valid->Id);
  EXPECT_THAT(ids, ElementsAre("a", "b", "a"));
  // Status 0, a success for other procedures, is a failure for this one, even with a valid list
  // beside it.
  reply("friend_check", R"({"status_code":0,"payload":["a"]})");
  EXPECT_FALSE(Await(api.CheckFriend({user("a")})).success);

  // A quote in an id still makes a payload that the server can read.
  http.ClearAnswers();
  EXPECT_FALSE(Await(api.VisitFriend(R"(a"b)")).success);
  // Parsed twice, since the request body is a JSON string that holds JSON. An id pasted in without
  // escaping would break the inner text.
  EXPECT_EQ(ParseJson(ParseJson(http.Requests.back().Body).get<std::string>()).value("userId", ""), R"(a"b)");
  TakeErrors();
}

// An invitation accepted without its notice's id deletes no notice.
TEST_F(Friends, AnInvitationAcceptedWithoutANoticeDeletesNone) {
  // Marks where this test's own requests begin, so requests made during the logins are not
  // counted.
  const size_t before = http.Requests.size();
  EXPECT_TRUE(Await(api.AcceptInvitation(bob, "")));
  const auto deletes = std::ranges::count_if(
      http.Requests.begin() + static_cast<std::ptrdiff_t>(before), http.Requests.end(),
      [](const HttpRequest& request) { return request.Url.find("/notification") != std::string::npos; });
  EXPECT_EQ(deletes, 0);
}

// A callback that throws is called once; its failure is not answered with the failure values.
TEST_F(Friends, ACallbackThatThrowsIsCalledOnce) {
  const UserPtr found = FindByTag(bob);
  int calls = 0;
  const Task<> block = api.BlockUser(found->Id, [&](bool) {
    ++calls;
    throw InvalidOperationException("view gone");
  });
  // Runs the task to its end without rethrowing, so the number of calls can be checked before
  // Result brings the exception out.
  RunUntilCompleted(block);
  EXPECT_EQ(calls, 1);
  EXPECT_THROW(block.Result(), InvalidOperationException);
}

TEST_F(Friends, StatsAndTheInviteRewardAreKeptByTheServer) {
  bool stored = false;
  Await(service.SetUserStats(120, 33, 900, 7, "Paris_1_4", [&] { stored = true; }, [] {}));
  EXPECT_TRUE(stored);
  const std::string me = Id();
  // Read from the store itself, so the check does not rest on the service's copy in memory.
  EXPECT_EQ(
      ParseJson(http.Services.Store().QueryRow("SELECT metadata FROM accounts WHERE id = ?", {me})->front().Text())
          .value("stars", 0),
      33);

  bool answer = false;
  // Three invitations are one short of a reward. They start the cooldown, but the cooldown does
  // not stop further ones from being sent and counted.
  for (int i = 0; i < 3; ++i) Await(service.SocialInviteSent([&](bool sent) { answer = sent; }));
  EXPECT_TRUE(answer);
  EXPECT_EQ(service.GetSocialInvitesSent(), 3);
  EXPECT_TRUE(service.IsSocialInviteInCooldown());
  EXPECT_FALSE(service.CanClaimSocialTortoise());
  // A claim made too early answers false and leaves the count of three as it was.
  Await(service.TryClaimSocialTortoise([&](bool claimed) { answer = claimed; }));
  EXPECT_FALSE(answer);
  // The fourth invitation makes the reward available. Claiming it sets the count back to 0 and the
  // claimed rewards to 1.
  Await(service.SocialInviteSent([](bool) {}));
  ASSERT_TRUE(service.CanClaimSocialTortoise());
  Await(service.TryClaimSocialTortoise([&](bool claimed) { answer = claimed; }));
  EXPECT_TRUE(answer);
  EXPECT_EQ(service.GetMyUserModel()->InvitesSent, 0);
  EXPECT_EQ(service.GetMyUserModel()->RewardsClaimed, 1);
  // The cooldown lasts 24 hours. At 23:59 it still holds, and two minutes later, at 24:01, it is
  // over.
  Clock::Advance(TimeSpan::FromHours(24) - TimeSpan::FromMinutes(1));
  EXPECT_TRUE(service.IsSocialInviteInCooldown());
  Clock::Advance(TimeSpan::FromMinutes(2));
  EXPECT_FALSE(service.IsSocialInviteInCooldown());
  EXPECT_EQ(service.GetFormattedFindFriendsCooldown(), "00:00:00");
  // The next start reads the same counts back.
  service.Logout();
  ASSERT_TRUE(Await(service.Authenticate()));
  EXPECT_EQ(service.GetMyUserModel()->RewardsClaimed, 1);
  EXPECT_EQ(service.GetMyUserModel()->InvitesSent, 0);
  // A login that fails leaves no record of the player.
  NakamaSessionApi::Instance().Invalidate();
  http.Answer("/v2", HttpResponse::Failed(HttpFailure::Timeout, "late"));
  EXPECT_FALSE(Await(service.Authenticate()) || service.GetMyUserModel());
  http.ClearAnswers();

  // Without a profile there is nothing to show stats on.
  service.Logout();
  // An unused device id gives an account without a tag, so the failure callback must run.
  ServiceSettings::Current().Override(R"({"player_udid": "new-device-0001"})");
  bool refused = false;
  Await(service.SetUserStats(1, 1, 1, 1, "", [] {}, [&] { refused = true; }));
  EXPECT_TRUE(refused);
}

TEST_F(Friends, FacebookFriendsWhoPlayBecomeFriendsAtOnce) {
  const std::string annId = Id();
  Database& store = http.Services.Store();
  // SetUp made two accounts, so every account but Ann's is Bob's alone.
  store.Execute("UPDATE accounts SET facebook_id = '22' WHERE id != ?", {annId});
  ASSERT_TRUE(Await(service.FetchFriends()));
  ASSERT_TRUE(service.Book().IsPopulated());
  // A refusal, or no answer at all, imports nothing and keeps the book.
  for (const std::string envelope : {R"({"status_code":1})", ""}) {
    Reply(http, "add_friends_by_facebook", envelope);
    // Starts as true, so that false proves the callback ran.
    bool answer = true;
    Await(service.AddFriendsByFacebook({"22"}, [&](bool done) { answer = done; }));
    EXPECT_FALSE(answer) << envelope;
    EXPECT_TRUE(service.Book().IsPopulated()) << envelope;
  }
  http.ClearAnswers();
  // The refusal with a status logs nothing; the empty envelope accounts for the single line.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("gave no answer")));
  bool added = false;
  // No account has the id 11, and that does not spoil the import of 22.
  Await(service.AddFriendsByFacebook({"11", "22"}, [&](bool done) { added = done; }));
  EXPECT_TRUE(added);
  EXPECT_EQ(ParseJson(ParseJson(http.Requests.back().Body).get<std::string>()).value("friendIds", ""), "11,22");
  // A successful import makes the book out of date, so the next read of friends has to fetch them.
  EXPECT_FALSE(service.Book().IsPopulated());
  // State 0 on both sides: no request has to be accepted first.
  EXPECT_THAT(States(), ElementsAre(0));
  LogIn("bob-device-0001", "Bob");
  EXPECT_THAT(States(), ElementsAre(0));
}

TEST_F(Friends, TheLocalAnswersNeedNoServer) {
  std::vector<FriendPtr> npcs;
  // Nothing is awaited, because the callback runs before the call returns.
  service.GetNPCs([&](const std::vector<FriendPtr>& list) { npcs = list; }, [] { ADD_FAILURE(); });
  ASSERT_EQ(npcs.size(), 1u);
  EXPECT_EQ(npcs[0]->ProfileType, 1);
  // Ten letters long, so it cannot equal a player's tag, which has eight characters.
  EXPECT_EQ(npcs[0]->Tag, "AAAAAAAAAA");

  // 3909 seconds are 3600 + 300 + 9, which gives 01:05:09.
  service.GetMyUserModel()->GiftResetTimestamp = Clock::UtcNow().ToUnixSeconds() + 3909;
  EXPECT_EQ(service.GetFormattedGiftCooldown(), "01:05:09");
  // A reset time that has passed shows zeros and not a negative time.
  service.GetMyUserModel()->GiftResetTimestamp = Clock::UtcNow().ToUnixSeconds() - 5;
  EXPECT_EQ(service.GetFormattedGiftCooldown(), "00:00:00");

  KeyValueStore::Preferences().SetString("__friends_cache_timestamp", "638000000000000000");
  EXPECT_EQ(NakamaFriendService::GetSuggestionTimestamp().Ticks(), 638000000000000000);
  // Text that is not a whole, non-negative number counts as no time stored. "12x" is not read as
  // 12.
  for (const char* text : {"", "soon", "12x", "-5"}) {
    KeyValueStore::Preferences().SetString("__friends_cache_timestamp", text);
    EXPECT_EQ(NakamaFriendService::GetSuggestionTimestamp(), DateTime::MinValue()) << text;
  }

  // A friend the server no longer knows leaves the book once.
  ASSERT_TRUE(Await(service.InviteFriend(FindByTag(bob))));
  LogIn("bob-device-0001", "Bob");
  const auto requests = Inbox();
  ASSERT_EQ(requests.size(), 1u);
  Await(service.RespondFriendRequest(
      std::static_pointer_cast<FriendRequestModel>(requests[0]), FriendResponseType::ACCEPT, [] {},
      [] { ADD_FAILURE(); }));
  ASSERT_EQ(service.Book().GetList().size(), 1u);
  const std::string annId = service.Book().GetList()[0]->Id;
  // Asking has an effect: the friend is taken out of the book. The second call finds nothing to
  // remove and answers false.
  EXPECT_TRUE(service.IsStrangerEncounter(annId));
  EXPECT_TRUE(service.Book().GetList().empty());
  EXPECT_FALSE(service.IsStrangerEncounter(annId));
}

TEST(FriendModels, AFriendCopiesWhatItShowsAndStaysOutOfEditMode) {
  UserModel user;
  user.CampName = "Camp";
  EXPECT_EQ(user.UserMetaName(), "Camp");
  user.SetUserMetaName("Meta");
  user.ProfileImage = 5;
  user.HelpedCount = 2;
  // The copy takes the names but leaves the picture index and the help count at zero.
  const UserModel::Friend copy(user);
  EXPECT_EQ(copy.UserMetaName(), "Meta");
  EXPECT_EQ(copy.ProfileImage, 0);
  EXPECT_EQ(copy.HelpedCount, 0);
  // An empty metadata name does not hide the player; the camp name is shown again.
  user.SetUserMetaName("");
  EXPECT_EQ(user.UserMetaName(), "Camp");
  // A plain user appears even in edit mode, which a friend does not.
  EXPECT_TRUE(user.ShouldAppear(true));
  EXPECT_TRUE(copy.ShouldAppear(false));
  EXPECT_FALSE(copy.ShouldAppear(true));

  // The account's own name is the only name; the metadata's is never read.
  const auto player = UserModel::FromApiUser<UserModel::Player>(
      ApiUser{.Id = "p", .Username = "Pat", .Metadata = R"({"user_name":"Other"})"});
  EXPECT_EQ(player->Name, "Pat");
  EXPECT_EQ(player->CampName, "Pat");
  // The metadata has no save time, which reads as second 0 of Unix time.
  EXPECT_EQ(player->SaveTimestamp, DateTimeAssistant::UnixTimeToDateTime(0));
  EXPECT_FALSE(player->IsCreated() || player->Disabled);
  // Metadata that is valid JSON but no object is an error, not an empty profile.
  EXPECT_THROW(UserModel::FromApiUser(ApiUser{.Metadata = "[1]"}), Exception);

  // The server keeps a save's time in seconds.
  const auto found = UserModel::FromNakamaUser(
      FriendPayloadUser{.id = "f", .username = "Fay", .metadata = {.level = 9, .save_timestamp = 1700000000}});
  // The conversion takes milliseconds, so the server's seconds are multiplied by 1000. The 64-bit
  // type keeps the product from overflowing an int.
  EXPECT_EQ(found->SaveTimestamp, DateTimeAssistant::UnixTimeToDateTime(int64_t{1700000000} * 1000));
  EXPECT_EQ(found->Level, 9);
  EXPECT_EQ(found->CampName, "Fay");
}

TEST(FriendModels, EveryMetadataKeyReachesItsMemberAndAFriendKeepsWhatItShows) {
  const auto user = UserModel::FromApiUser(
      ApiUser{.Id = "u",
              .Username = "Uma",
              .AvatarUrl = "pic",
              .Metadata = R"({"level":4,"save_timestamp":60,"tag":"T1","best_level":"2_3","servotarvik_id":"s",
                      "garden_content":"g","profile_image":5,"helped_count":6,"request_message_key":"k",
                      "tortoise_power":7,"tortoises_discovered":8,"score":9,"stars":10,"disabled":true})"});
  // Comparing the whole text checks names, order and values together. A save time of 60 seconds
  // becomes 60,000 milliseconds, and GardenContent stays empty although the metadata has a
  // garden_content.
  EXPECT_EQ(ToJson(*user),
            R"({"Id":"u","Level":4,"SaveTimestamp":)" + ToJson(DateTimeAssistant::UnixTimeToDateTime(60000)) +
                R"(,"Tag":"T1","Name":"Uma","CampName":"Uma","ServotarvikId":"s","ProfilePicUrl":"pic",)"
                R"("TortoisePower":7,"TortoisesDiscovered":8,"Score":9,"StarCount":10,"BestLevelId":"2_3",)"
                R"("Disabled":true,"GardenContent":"","ProfileImage":5,"HelpedCount":6,"RequestMessageKey":"k"})");
  EXPECT_EQ(user->ToString(), "Id: u, Tag: T1, Name: Uma");

  // The picture index, help count and request key are the player's own, not what a friend shows.
  UserModel::Friend copy(*user);
  // Clearing these three on the original makes the two equal again, which proves that the copy
  // left out these and nothing else in the text.
  user->ProfileImage = user->HelpedCount = 0;
  user->RequestMessageKey.clear();
  EXPECT_EQ(ToJson(copy), ToJson(*user));
  // The disabled mark was copied, so this friend is hidden even outside edit mode.
  EXPECT_FALSE(copy.ShouldAppear(false));

  GiftRequestModel gift;
  // Times arrive in microseconds and are divided by 1000 towards zero: 86,400,000,000 becomes
  // 86,400,000 milliseconds, which is one day, and -1999 becomes -1 and not -2.
  gift.SetTimes(86'400'000'000, -1999);
  EXPECT_EQ(gift.RegDate, DateTimeAssistant::UnixTimeToDateTime(86'400'000));
  EXPECT_EQ(gift.ExpireDate, DateTimeAssistant::UnixTimeToDateTime(-1));
}

// A friend appears only while it is neither disabled, hidden nor blocked, and never in edit mode.
TEST(FriendModels, AFriendAppearsOnlyWhenNothingHidesIt) {
  // The first row hides nothing, and each later row sets one condition, so any of them is shown to
  // be enough alone.
  const struct {
    bool disabled, hidden, blocked, editMode, appears;
  } cases[] = {{false, false, false, false, true},
               {true, false, false, false, false},
               {false, true, false, false, false},
               {false, false, true, false, false},
               {false, false, false, true, false}};
  for (const auto& c : cases) {
    UserModel::Friend friendOf;
    friendOf.Disabled = c.disabled;
    friendOf.IsHidden = c.hidden;
    friendOf.IsBlocked = c.blocked;
    EXPECT_EQ(friendOf.ShouldAppear(c.editMode), c.appears) << c.disabled << c.hidden << c.blocked << c.editMode;
  }
}

// The player's own record has a friend profile once it has a tag, and counts the gifts sent this period.
TEST(FriendModels, ThePlayersRecordHasAProfileWithATagAndCountsItsGifts) {
  UserModel::Player player;
  EXPECT_TRUE(player.GiftRecipients.empty());
  EXPECT_EQ(player.GiftsSent(), 0);
  EXPECT_FALSE(player.IsCreated());
  // The tag alone decides; no other member is set here.
  player.Tag = "T1";
  EXPECT_TRUE(player.IsCreated());
  player.GiftRecipients = {"a", "b"};
  EXPECT_EQ(player.GiftsSent(), 2);
}

// Blocked players stay among the friends, disabled ones never enter, and a fresh book answers without the server.
TEST_F(Friends, TheBookSortsRelationsAndAnswersFromMemoryForTenMinutes) {
  auto category = NakamaFriendService::CategorizeFriends(
      {Relation("blocked", 3, R"({"tag":"T"})"), Relation("friend", 0, R"({"tag":"T"})"),
       Relation("gone", 0, R"({"disabled":true})"), Relation("sent", 1), Relation("got", 2), Relation("odd", 7)});
  // The blocked player and the friend make two. The disabled one is dropped, states 1 and 2 become
  // pending, and state 7 is ignored.
  ASSERT_EQ(category.friends.size(), 2u);
  EXPECT_TRUE(category.friends[0]->IsBlocked && !category.friends[1]->IsBlocked);
  NakamaFriendService::FriendsBook book;
  book.Populate(std::move(category));
  // Both entries have the same tag, so the flag decides whether the friend or the blocked player
  // is found.
  EXPECT_EQ(book.GetFriendByTag("T", false)->Id, "friend");
  EXPECT_EQ(book.GetFriendByTag("T", true)->Id, "blocked");
  EXPECT_FALSE(book.IsPending("gone") || book.IsFriend("gone") || book.IsPending("odd"));
  // With false the request stays pending. With true it moves to the end of the friends list and is
  // pending no longer.
  book.AcceptPending("got", false);
  EXPECT_TRUE(book.IsPending("got") && !book.IsFriend("got"));
  book.AcceptPending("got", true);
  EXPECT_TRUE(!book.IsPending("got") && book.IsFriend("got"));
  EXPECT_EQ(book.GetList().back()->Id, "got");
  EXPECT_EQ(book.GetPending("sent")->Id, "sent");

  ASSERT_TRUE(Await(service.FetchFriends()));
  // A fetch that fails keeps what the book knew, and how fresh it is.
  http.Answer("/v2/friend", {500, ""});
  EXPECT_FALSE(Await(service.FetchFriends()));
  EXPECT_TRUE(service.Book().IsPopulated());
  http.ClearAnswers();
  Device::Install(std::make_unique<OfflineDevice>());
  http.Requests.clear();
  int answers = 0, failures = 0;
  const auto ask = [&] {
    Await(service.GetFriendLists([&](const std::vector<FriendPtr>&) { ++answers; }, [&] { ++failures; }));
  };
  // At once and again after nine minutes the book answers. Two minutes later it is eleven minutes
  // old, past its limit of ten, and the offline device makes the call fail before any request is
  // sent.
  ask();
  Clock::Advance(TimeSpan::FromMinutes(9));
  ask();
  EXPECT_EQ(answers, 2);
  Clock::Advance(TimeSpan::FromMinutes(2));
  ask();
  EXPECT_EQ(failures, 1);
  EXPECT_TRUE(http.Requests.empty());
}

TEST_F(Friends, TheGiftingWindowStartsOverOnceItsResetTimeHasPassed) {
  const auto& me = service.GetMyUserModel();
  const auto user = [](const char* id) {
    auto model = std::make_shared<UserModel>();
    model->Id = id;
    return model;
  };
  // Five recipients use up the limit, and the window ended a second ago. GetGiftsRemaining counts
  // the recipients alone and gives 0, while GetNumberOfGiftsLeftToSend sees that the window is
  // over and gives the full limit.
  me->GiftRecipients = {"a", "b", "c", "d", "e"};
  me->GiftResetTimestamp = Clock::UtcNow().ToUnixSeconds() - 1;
  EXPECT_EQ(service.GetGiftsRemaining(), 0);
  EXPECT_EQ(service.GetNumberOfGiftsLeftToSend(), NakamaFriendService::GIFT_LIMIT);
  EXPECT_FALSE(service.IsGiftingInCooldown() || service.HasUserBeenSentGift(user("a")));

  me->GiftRecipients = {"a", "b"};
  me->GiftResetTimestamp = Clock::UtcNow().ToUnixSeconds() + 3909;
  EXPECT_TRUE(service.IsGiftingInCooldown());
  // In an open window the recipients count: five less two leaves three.
  EXPECT_EQ(service.GetNumberOfGiftsLeftToSend(), 3);
  EXPECT_EQ(service.GetFormattedGiftCooldown(), "01:05:09");
  EXPECT_TRUE(service.HasUserBeenSentGift(user("a")));
  EXPECT_FALSE(service.HasUserBeenSentGift(user("c")) || service.HasUserBeenSentGift(nullptr));

  // Without the player's record the window is not over, and the early call is logged.
  service.Logout();
  EXPECT_FALSE(service.IsGiftingCooldownExpired() || service.IsGiftingInCooldown());
  EXPECT_EQ(service.GetNumberOfGiftsLeftToSend(), NakamaFriendService::GIFT_LIMIT);
  // The calls above produce a single line between them.
  EXPECT_EQ(TakeErrors().size(), 1u);
}

// The server is asked every time; the cache keeps its last answer, and an empty answer leaves the due time alone.
TEST_F(Friends, SuggestionsAreAlwaysAskedForAndTheLastAnswerIsKept) {
  EXPECT_TRUE(NakamaFriendService::ReadCachedSuggestions().empty());
  Reply(http, "find_random_suggestions",
        R"({"status_code":0,"payload":{"users":[{"id":"a","username":"A"},{"id":"b","username":"B"}]}})");
  // The suggested users are checked in a second call, and those it does not confirm are left out,
  // so both procedures need an answer.
  Reply(http, "friend_check", R"({"status_code":1,"payload":["a","b"]})");
  ASSERT_EQ(Await(service.GetRecommendedFriendsListAsync(""))->size(), 2u);
  ASSERT_EQ(Await(service.GetRecommendedFriendsListAsync(""))->size(), 2u);
  EXPECT_EQ(http.Count("find_random_suggestions"), 2);
  const DateTime due = NakamaFriendService::GetSuggestionTimestamp();
  // Nine hours after the answer. The exact ticks can be compared because the fake clock stands
  // still between the two calls.
  EXPECT_EQ(due.Ticks(), Clock::UtcNow().AddHours(9).Ticks());

  // Removing an id that is not cached changes nothing.
  NakamaFriendService::RemoveCachedSuggestion("nobody");
  NakamaFriendService::RemoveCachedSuggestion("a");
  const auto cached = NakamaFriendService::ReadCachedSuggestions();
  ASSERT_EQ(cached.size(), 1u);
  EXPECT_EQ(cached[0]->Name, "B");

  // The hour makes a due time that was written again visible, since it would then lie an hour
  // later.
  Clock::Advance(TimeSpan::FromHours(1));
  Reply(http, "friend_check", R"({"status_code":1,"payload":[]})");
  // An empty answer is still an answer: it replaces the cached users, whereas the failing status
  // below gives no list at all.
  EXPECT_TRUE(Await(service.GetRecommendedFriendsListAsync(""))->empty());
  EXPECT_TRUE(NakamaFriendService::ReadCachedSuggestions().empty());
  EXPECT_EQ(NakamaFriendService::GetSuggestionTimestamp().Ticks(), due.Ticks());
  Reply(http, "friend_check", R"({"status_code":0,"payload":[]})");
  EXPECT_FALSE(Await(service.GetRecommendedFriendsListAsync("")));

  NakamaFriendService::ClearSuggestionCache();
  // Clearing the cache also removes its due time, which then reads as the earliest date.
  EXPECT_EQ(NakamaFriendService::GetSuggestionTimestamp(), DateTime::MinValue());
}

}  // namespace
