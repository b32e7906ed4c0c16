/*
 * Checks the BrainCloud client without a real network: logins and their retries, reconnection,
 * error mapping, scripts, groups, leaderboards, chat pushes and the JSON records. The fixture's
 * tests start a call, run frames until its promise settles, and then compare the promise, the
 * published events and the requests that the fake HTTP layer kept. An answer set for the
 * dispatcher's address replaces the fake's usual replies until it is cleared. The connectors share
 * one wrapper, so a login or logout through one changes what the others see. The BrainCloudJson
 * tests read and write records directly and send nothing.
 */
#include <gmock/gmock.h>

#include <memory>
#include <nlohmann/json.hpp>

#include "backend/braincloud/braincloud_calls.h"
#include "backend/braincloud/braincloud_connectors.h"
#include "backend/braincloud/braincloud_records.h"
#include "backend/braincloud/chat_service.h"
#include "backend/braincloud/group_service.h"
#include "backend/braincloud/leaderboard_service.h"
#include "base/frame_time.h"
#include "base/json.h"
#include "events/backend_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "platform/device.h"
#include "services/braincloud_wire.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

using testing::HasSubstr;

// The fake is installed in the constructor, before a test body can create a connector or a
// service, and Http stays the handle for counting requests and setting answers.
class BrainCloud : public EngineTest {
 protected:
  BrainCloud() : Http(FakeHttp::Install()) {}

  // An empty secret stands for the one in the service settings. A test passes another secret to
  // get its packets refused.
  static ConnectorSettings Settings(const std::string& secret = "") {
    const ServiceSettings& settings = ServiceSettings::Current();
    return {settings.GetString("braincloud_url"), secret.empty() ? settings.GetString("braincloud_qa_secret") : secret,
            settings.GetString("braincloud_app_id"), "1.0.0"};
  }

  /// Runs frames until the promise settles, at most a minute of them.
  static void Settle(const AnyPromise& promise) {
    // 3600 frames make the minute. The longest login here, five attempts with about 31 seconds of
    // waits between them, settles well inside it.
    for (int frame = 0; frame < 3600 && promise.IsPending(); ++frame) RunFrames();
    // A fatal assertion leaves only this helper, not the test that called it, so callers still
    // check the promise's state before they read its value or error.
    ASSERT_FALSE(promise.IsPending());
  }

  // Logs in with the ids that the shared wrapper has stored, so a second call in one test gives
  // the same player unless those ids were forgotten in between. A failed login is reported but the
  // connector is returned all the same.
  static Ref<BrainCloudAnonymousConnector> LoggedIn() {
    auto connector = MakeRef<BrainCloudAnonymousConnector>();
    connector->Init(Settings());
    const Promise<> login = connector->Login(false);
    Settle(login);
    // The error is read only from a rejected promise; a pending or resolved one adds an empty
    // text.
    EXPECT_TRUE(login.IsResolved()) << (login.IsRejected() ? login.Error().Message() : "");
    return connector;
  }

  FakeHttp& Http;
};

TEST_F(BrainCloud, AnAnonymousLoginKeepsItsProfileAcrossConnectorsAndReportsTheServerTime) {
  int successes = 0;
  std::string country;
  // The listener writes to locals of this test through references, so it is unsubscribed by its
  // token before they go out of scope.
  const ListenerToken token =
      EventManager::Subscribe<BrainCloudLoginSuccess>(&Http, [&](const BrainCloudLoginSuccess& e) {
        ++successes;
        country = e.UserInfo->countryCode;
        EXPECT_GT(e.UserInfo->server_time, 0);
      });
  const auto first = LoggedIn();
  ASSERT_FALSE(first->UserId().empty());
  EXPECT_TRUE(first->IsConnected());
  EXPECT_EQ(successes, 1);
  EXPECT_FALSE(country.empty());

  // A login resolved while the session lives starts nothing.
  const size_t sent = Http.Requests.size();
  EXPECT_TRUE(first->Login(false).IsResolved());
  EXPECT_EQ(Http.Requests.size(), sent);

  // This logout closes the session but keeps the stored ids, which is why the next connector comes
  // back as the same player.
  first->Logout(false);
  EXPECT_FALSE(first->IsConnected());
  const auto second = LoggedIn();
  EXPECT_EQ(second->UserId(), first->UserId());
  // A logout that forgets the stored ids makes the next anonymous login a new player.
  const std::string id = second->UserId();
  second->Logout(true);
  EXPECT_FALSE(second->IsLoggedIn());
  EXPECT_NE(LoggedIn()->UserId(), id);
  EventManager::Unsubscribe<BrainCloudLoginSuccess>(token);
}

// Stands in for the device so that a test can cut and restore the network with one flag. Install
// takes the ownership and returns a reference, through which the flag is changed later.
struct SwitchedDevice final : Device {
  bool IsNetworkReachable() const override { return IsOnline; }
  bool IsOnline = true;
};

// Without a network the login fails before it reaches the back end, and the player's identity is kept for the next.
TEST_F(BrainCloud, ALoginWithoutANetworkFailsAsSuchAndKeepsTheIdentity) {
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  // A first login stores the ids that the offline attempt must leave alone.
  const Ref<BrainCloudAnonymousConnector> connector = LoggedIn();
  const std::string id = connector->UserId();
  connector->Logout(false);

  device.IsOnline = false;
  std::exception_ptr failure;
  const ListenerToken token = EventManager::Subscribe<BrainCloudLoginFailure>(
      &Http, [&](const BrainCloudLoginFailure& e) { failure = e.Exception; });
  const size_t sent = Http.Requests.size();
  const Promise<> offline = connector->Login(false);
  offline.Catch([](const Failure&) {});
  // The offline login does not fail at once; its retries are spent first, which takes about half
  // of Settle's minute.
  Settle(offline);
  EventManager::Unsubscribe<BrainCloudLoginFailure>(token);
  EXPECT_TRUE(offline.IsRejected());
  EXPECT_EQ(Http.Requests.size(), sent);
  ASSERT_TRUE(failure);
  // An exception_ptr does not show its type, so it is thrown again to check that the event carried
  // the network error and not a general one.
  EXPECT_THROW(std::rethrow_exception(failure), NetworkNotAvailableException);

  device.IsOnline = true;
  const Ref<BrainCloudAnonymousConnector> again = LoggedIn();
  EXPECT_EQ(again->UserId(), id) << "the same player, not a new one";
}

// The last offline attempt comes about 31 seconds after the first; the connector then logs in by itself once the
// network is back, without anyone asking again.
TEST_F(BrainCloud, AnOfflineLoginGivesUpAfterFiveAttemptsAndResumesWhenTheNetworkReturns) {
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  const std::string id = LoggedIn()->UserId();
  device.IsOnline = false;
  auto connector = MakeRef<BrainCloudAnonymousConnector>();
  connector->Init(Settings());
  int failures = 0;
  const ListenerToken token =
      EventManager::Subscribe<BrainCloudLoginFailure>(&Http, [&](const BrainCloudLoginFailure&) { ++failures; });
  const Promise<> login = connector->Login(false);
  login.Catch([](const Failure&) {});
  // Five attempts have four waits between them, each about 2.7 times as long as the last: 1 + 2.7
  // + 7.4 + 20.1 is 31.2 seconds. The login is therefore still pending at 30.9 and rejected at
  // 31.5.
  RunSeconds(30.9);
  EXPECT_TRUE(login.IsPending()) << "1 + 2.7 + 7.4 + 20.1 seconds of waits";
  RunSeconds(0.6);
  ASSERT_TRUE(login.IsRejected());
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(connector->UserId(), id) << "a network failure keeps the stored ids";

  RunSeconds(1);
  EXPECT_EQ(failures, 1) << "nothing more while offline";
  device.IsOnline = true;
  RunSeconds(2);
  // The promise of the failed login stays rejected for good, so the resumed login is read from
  // LoginPromise(), which now gives a newer one.
  EXPECT_TRUE(connector->LoginPromise().IsResolved());
  EXPECT_TRUE(connector->IsConnected());
  EXPECT_EQ(connector->UserId(), id);
  EventManager::Unsubscribe<BrainCloudLoginFailure>(token);
}

// The monitor keeps the last time with network current, so a requested reconnection waits for 15 seconds without it.
TEST_F(BrainCloud, AReconnectionWaitsForFifteenSecondsWithoutNetworkAndEndsStable) {
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  const Ref<BrainCloudAnonymousConnector> connector = LoggedIn();
  const size_t sent = Http.Requests.size();
  connector->RequestReconnect();
  // While the network is there, the time without it stays near zero, so even 20 seconds do not
  // start the requested reconnection or send anything.
  RunSeconds(20);
  EXPECT_EQ(connector->Status(), ConnectionStatus::ReconnectRequest);
  EXPECT_EQ(Http.Requests.size(), sent);

  device.IsOnline = false;
  RunSeconds(14);
  device.IsOnline = true;
  // One frame is enough for the monitor to see the network return and decide.
  RunFrames(1);
  EXPECT_EQ(connector->Status(), ConnectionStatus::ReconnectRequest) << "14 seconds are not enough";
  device.IsOnline = false;
  RunSeconds(16);
  device.IsOnline = true;
  RunFrames(1);
  EXPECT_EQ(connector->Status(), ConnectionStatus::ReconnectProcess);
  RunSeconds(1);
  EXPECT_EQ(connector->Status(), ConnectionStatus::Stable);
  // The reconnection costs a single request, which also shows that the 14-second gap sent nothing.
  EXPECT_EQ(Http.Requests.size(), sent + 1);
}

TEST_F(BrainCloud, ARaveLoginNeedsBothItsIdAndTokenAndEitherLoginCountsForTheCrossConnector) {
  struct Case {
    const char* raveId;
    const char* token;
    const char* error;
  };
  for (const Case c : {Case{" ", "t", "BrainCloudRaveConnector.Authenticate: no raveId user id provided"},
                       Case{"r", "", "BrainCloudRaveConnector.Authenticate: no Rave auth token provided"}}) {
    auto rave = MakeRef<BrainCloudRaveConnector>();
    rave->InitCredentials(c.raveId, c.token);
    // Being ready is a weaker test than Login makes: with the blank id and a token the connector
    // calls itself ready, and Login still refuses it. With an empty token it is not ready either.
    EXPECT_EQ(rave->IsReadyToLogin(), *c.token != 0) << c.error;
    const size_t sent = Http.Requests.size();
    const Promise<> login = rave->Login(false);
    Settle(login);
    ASSERT_TRUE(login.IsRejected());
    EXPECT_EQ(login.Error().Message(), c.error);
    EXPECT_EQ(Http.Requests.size(), sent);
  }

  // Both connectors share one client: with the profile id stored but no anonymous id, only the authorised one is
  // logged in, and that is enough.
  const std::string id = LoggedIn()->UserId();
  BrainCloudWrapperHolder::Instance().ResetStoredAnonymousId();
  // Neither of these new connectors has logged in itself. Their state comes from the ids in the
  // shared wrapper, so the earlier login's profile id is what the cross connector reports.
  const CrossCloudConnector cross(MakeRef<BrainCloudAnonymousConnector>(), MakeRef<BrainCloudRaveConnector>());
  ASSERT_FALSE(cross.AnonymousConnector->IsLoggedIn());
  EXPECT_TRUE(cross.IsLoggedIn(false));
  EXPECT_TRUE(cross.IsLoggedIn(true));
  EXPECT_EQ(cross.UserId(), id);

  // A switching login leaves the anonymous session at once; a plain one asks from within it.
  for (const bool switchAuth : {false, true}) {
    LoggedIn();
    BrainCloudWrapper& wrapper = BrainCloudWrapperHolder::Instance();
    ASSERT_TRUE(wrapper.IsAuthenticated());
    auto rave = MakeRef<BrainCloudRaveConnector>();
    rave->InitCredentials("rave-user", "rave-token");
    const Promise<> login = rave->Login(switchAuth);
    // No frame has run since Login, so this sees what the call does at once: with switchAuth the
    // old session is already gone, without it the session still stands. How the login ends does
    // not matter here, only that it settles.
    EXPECT_EQ(wrapper.IsAuthenticated(), !switchAuth) << switchAuth;
    Settle(login);
  }
}

// Without its user id or its token the login is refused before anything is sent, and the refusal is logged.
TEST_F(BrainCloud, AFacebookLoginNeedsBothItsIdAndToken) {
  struct Case {
    const char* userId;
    const char* token;
    const char* error;
  };
  // One case has an empty id and the other a token of one space: a blank text counts as missing,
  // just as an empty one does.
  for (const Case c : {Case{"", "t", "BrainCloudFacebookConnector.Authenticate: no facebook user id provided"},
                       Case{"u", " ", "BrainCloudFacebookConnector.Authenticate: no facebook auth token provided"}}) {
    auto facebook = MakeRef<BrainCloudFacebookConnector>();
    facebook->InitCredentials(c.userId, c.token);
    const size_t sent = Http.Requests.size();
    const Promise<> login = facebook->Login(false);
    login.Catch([](const Failure&) {});
    Settle(login);
    ASSERT_TRUE(login.IsRejected());
    EXPECT_EQ(login.Error().Message(), c.error);
    EXPECT_EQ(Http.Requests.size(), sent);
    // Taking the errors empties the list, so the second case cannot pass on the message of the
    // first.
    EXPECT_THAT(TakeErrors(), testing::Contains(HasSubstr(c.error)));
  }
}

TEST_F(BrainCloud, EveryPacketIsSignedAndAWrongSecretIsRefusedFiveTimesOver) {
  LoggedIn();
  // The reference points into the list of sent requests, so it is read before the next login adds
  // to that list.
  const HttpRequest& request = Http.Requests.back();
  const std::string secret = ServiceSettings::Current().GetString("braincloud_qa_secret");
  // The signature is worked out again from the body as it was sent and the secret. A body changed
  // after signing would not match.
  EXPECT_EQ(request.Headers.Get("X-SIG"), BrainCloudWire::Signature(request.Body, secret));
  EXPECT_THAT(request.Url, HasSubstr("/dispatcherv2"));

  auto connector = MakeRef<BrainCloudAnonymousConnector>();
  // The identity and the address stay good and only the secret differs, so the refusal can come
  // from the signature alone.
  connector->Init(Settings("00000000-0000-0000-0000-00000000dead"));
  std::exception_ptr failure;
  const ListenerToken token = EventManager::Subscribe<BrainCloudLoginFailure>(
      &Http, [&](const BrainCloudLoginFailure& e) { failure = e.Exception; });
  const size_t before = Http.Requests.size();
  const Promise<> login = connector->Login(false);
  Settle(login);
  ASSERT_TRUE(login.IsRejected());
  const auto* refused = login.Error().As<BrainCloudException>();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->Code, BrainCloudWire::ReasonCode::BadSignature);
  // One request for each of the five attempts: a bad signature is tried again, unlike the Facebook
  // refusal with code 500010, which ends its login after one packet.
  EXPECT_EQ(Http.Requests.size() - before, 5u);
  EXPECT_TRUE(failure);
  EventManager::Unsubscribe<BrainCloudLoginFailure>(token);
}

// A refusal that the network did not cause forgets the anonymous identity and leaves a fresh login waiting; the
// monitor then starts nothing of its own, even when the network comes and goes.
TEST_F(BrainCloud, AFinalRefusalForgetsTheIdentityAndLeavesTheNextLoginToTheCaller) {
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  LoggedIn()->Logout(false);
  auto connector = MakeRef<BrainCloudAnonymousConnector>();
  connector->Init(Settings("00000000-0000-0000-0000-00000000dead"));
  // IsLoggedIn speaks of a stored identity, not of a live session: this connector has not logged
  // in yet and answers true, because the logout before it kept the ids.
  ASSERT_TRUE(connector->IsLoggedIn()) << "the identity of the last login";
  const Promise<> login = connector->Login(false);
  login.Catch([](const Failure&) {});
  Settle(login);
  ASSERT_TRUE(login.IsRejected());
  EXPECT_FALSE(connector->IsLoggedIn());
  EXPECT_FALSE(connector->UserInfo());
  // The rejected promise has been replaced by a new pending one that waits for the next call to
  // Login.
  EXPECT_TRUE(connector->LoginPromise().IsPending());

  const size_t sent = Http.Requests.size();
  // The network's return is what resumes a login that failed offline. Here the same change must
  // send nothing, since the failure was a refusal.
  device.IsOnline = false;
  RunSeconds(1);
  device.IsOnline = true;
  RunSeconds(30);
  EXPECT_EQ(Http.Requests.size(), sent);
}

// Asked again while its attempts run, a login is the same promise, and its five attempts start over.
TEST_F(BrainCloud, ALoginAskedAgainWhilePendingStartsItsAttemptsOver) {
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  device.IsOnline = false;
  auto connector = MakeRef<BrainCloudAnonymousConnector>();
  connector->Init(Settings());
  const Promise<> first = connector->Login(false);
  first.Catch([](const Failure&) {});
  // By now the attempts at 0, 1 and 3.7 seconds have failed and the fourth is due at about 11.
  RunSeconds(5);
  const Promise<> again = connector->Login(false);
  // Equal states mean that both handles belong to one promise, so whoever waited on the first call
  // is also answered by the second.
  EXPECT_EQ(again.State(), first.State());
  // The first call alone would have given up at 31.2 seconds. This is second 32 and the login is
  // still pending; counted from the second call the end comes at 5 + 31.2 = 36.2, before the check
  // at 37.
  RunSeconds(27);
  EXPECT_TRUE(first.IsPending()) << "the waits of 31 seconds count from the second call";
  RunSeconds(5);
  EXPECT_TRUE(first.IsRejected());
}

// A rename needs a live session, and asks the back end only for a name that differs from the login's.
TEST_F(BrainCloud, ARenameNeedsALoginAndASessionAndSendsOnlyANewName) {
  const auto never = MakeRef<BrainCloudAnonymousConnector>();
  const Promise<> unknown = never->TryChangePlayerName("Rosa");
  // The refusal is there without a frame run, so Settle is not needed. The same holds for the
  // missing session at the end.
  ASSERT_TRUE(unknown.IsRejected());
  EXPECT_EQ(unknown.Error().Message(), "Player is not logged in");

  const auto connector = LoggedIn();
  const std::string name = connector->UserInfo()->playerName;
  const size_t sent = Http.Requests.size();
  // The name is compared with the one in the login's record, and an equal one resolves at once.
  EXPECT_TRUE(connector->TryChangePlayerName(name).IsResolved());
  EXPECT_EQ(Http.Requests.size(), sent);
  const Promise<> renamed = connector->TryChangePlayerName(name + "Rosa");
  Settle(renamed);
  EXPECT_TRUE(renamed.IsResolved());
  ASSERT_EQ(Http.Requests.size(), sent + 1);
  EXPECT_THAT(Http.Requests.back().Body,
              HasSubstr(R"("operation":"UPDATE_NAME","data":{"playerName":")" + name + "Rosa"));
  // Because the record keeps the old name, asking for the new name again would count as a change
  // and be sent again.
  EXPECT_EQ(connector->UserInfo()->playerName, name) << "the login's record is left as it was";

  // The other connector's logout ends the shared session, while this one still holds its login's record.
  MakeRef<BrainCloudAnonymousConnector>()->Logout(false);
  const Promise<> offline = connector->TryChangePlayerName(name + "Rosa");
  ASSERT_TRUE(offline.IsRejected());
  // The two messages tell two states apart: without a login's record the player is not logged in,
  // and with a record but no session the player is not connected.
  EXPECT_EQ(offline.Error().Message(), "Player is not connected");
}

// Back in front after more than ten minutes without a network, the connector asks to reconnect; sooner, it does not.
TEST_F(BrainCloud, ReturningAfterTenMinutesWithoutANetworkAsksForAReconnection) {
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  const auto connector = LoggedIn();
  connector->OnAppFocus(false);
  device.IsOnline = false;
  // 590 seconds stay under the limit of 600, and the 15 that follow make it 605.
  RunSeconds(590);
  connector->OnAppFocus(true);
  EXPECT_EQ(connector->Status(), ConnectionStatus::Stable);
  RunSeconds(15);
  connector->OnAppFocus(true);
  // No frame runs between the call and this check, so the request is made by OnAppFocus itself.
  // With the network still away it remains a request.
  EXPECT_EQ(connector->Status(), ConnectionStatus::ReconnectRequest);
}

// The network back after ten minutes without it asks for a reconnection at once; back sooner, it asks for none.
TEST_F(BrainCloud, ANetworkBackAfterTenMinutesReconnectsAndOneBackSoonerDoesNot) {
  SwitchedDevice& device = Device::Install(std::make_unique<SwitchedDevice>());
  const auto connector = LoggedIn();
  const size_t sent = Http.Requests.size();
  device.IsOnline = false;
  // 30 seconds is more than the 15 that release a requested reconnection, but nobody has requested
  // one, so the longer limit of ten minutes applies.
  RunSeconds(30);
  device.IsOnline = true;
  RunFrames(1);
  EXPECT_EQ(connector->Status(), ConnectionStatus::Stable);
  device.IsOnline = false;
  RunSeconds(601);
  device.IsOnline = true;
  RunFrames(1);
  // Here the status is already ReconnectProcess after a single frame: the 15-second wait for a
  // request is over long before, as the network was away for 601 seconds.
  EXPECT_EQ(connector->Status(), ConnectionStatus::ReconnectProcess);
  RunSeconds(1);
  EXPECT_EQ(connector->Status(), ConnectionStatus::Stable);
  EXPECT_EQ(Http.Requests.size(), sent + 1) << "one reconnection";
}

// With the feature off the connector is never logged in, answers every login at once and still tells of a logout.
TEST_F(BrainCloud, TheDisabledConnectorIsNeverLoggedInAndStillTellsOfALogout) {
  // It is created directly, with no Init and no credentials, and must answer each of these calls
  // without them.
  DisabledCloudConnector connector;
  EXPECT_FALSE(connector.IsLoggedIn() || connector.IsConnected() || connector.IsReadyToLogin());
  EXPECT_FALSE(connector.UserInfo());
  EXPECT_EQ(connector.UserId(), "");
  EXPECT_TRUE(connector.Login(true).IsResolved());
  EXPECT_TRUE(connector.LoginPromise().IsResolved());
  EXPECT_TRUE(connector.TryChangePlayerName("Mira").IsResolved());
  int logouts = 0;
  connector.OnLogout().Subscribe(&Http, [&logouts] { ++logouts; });
  // Listeners rely on the logout event even when there was no session to close, so it must still
  // come once.
  connector.Logout(true);
  EXPECT_EQ(logouts, 1);
  EXPECT_TRUE(Http.Requests.empty()) << "nothing is sent";
}

TEST_F(BrainCloud, AFacebookRefusalEndsTheLoginAtOnceAndASwitchStartsAFreshSession) {
  LoggedIn();
  BrainCloudWrapper& wrapper = BrainCloudWrapperHolder::Instance();
  // The answer stays in force for later requests to the dispatcher, so a second attempt would meet
  // the same refusal and be counted below.
  Http.Answer("/dispatcherv2", {403, R"({"status": 403, "reason_code": 500010, "status_message": "refused"})"});
  int failures = 0;
  const ListenerToken token =
      EventManager::Subscribe<BrainCloudLoginFailure>(&Http, [&](const BrainCloudLoginFailure&) { ++failures; });

  struct Case {
    bool switchAuth;
    bool sessionKept;
  };
  for (const Case c : {Case{false, true}, Case{true, false}}) {
    ASSERT_TRUE(wrapper.IsAuthenticated());
    auto facebook = MakeRef<BrainCloudFacebookConnector>();
    facebook->InitCredentials("fb-user", "fb-token");
    const size_t before = Http.Requests.size();
    const Promise<> login = facebook->Login(c.switchAuth);
    // Read before any frame runs: the switching login drops the session inside Login, not when the
    // refusal arrives. The plain login keeps it.
    EXPECT_EQ(wrapper.IsAuthenticated(), c.sessionKept) << c.switchAuth;
    Settle(login);
    ASSERT_TRUE(login.IsRejected());
    EXPECT_EQ(login.Error().As<BrainCloudException>()->Code, 500010);
    // No retry after this code: one packet, one failure.
    EXPECT_EQ(Http.Requests.size() - before, 1u) << c.switchAuth;
    // The switch has ended the session. A new anonymous login needs the fake's usual replies, so
    // the refusal is lifted for it and set again afterwards, which leaves the state that the check
    // at the top of the loop expects.
    if (!c.sessionKept) {
      Http.ClearAnswers();
      LoggedIn();
      Http.Answer("/dispatcherv2", {403, R"({"status": 403, "reason_code": 500010, "status_message": "refused"})"});
    }
  }
  EXPECT_EQ(failures, 2);
  EventManager::Unsubscribe<BrainCloudLoginFailure>(token);
}

TEST_F(BrainCloud, ReasonCodesBecomeTheirOwnErrors) {
  struct Case {
    int code;
    // A plain function pointer is enough, because the lambdas below capture nothing. Each one
    // names the exception type expected for its code.
    bool (*is)(const Failure&);
  };
  const Case cases[] = {
      {40303, [](const Failure& f) { return f.As<SessionExpiredException>() != nullptr; }},
      {40304, [](const Failure& f) { return f.As<NoSessionException>() != nullptr; }},
      {40344, [](const Failure& f) { return f.As<EntityVersionMismatchException>() != nullptr; }},
      {40356, [](const Failure& f) { return f.As<PlayerSessionLoggedOutException>() != nullptr; }},
      {90001, [](const Failure& f) { return f.As<NetworkErrorTimeoutException>() != nullptr; }},
      {90200, [](const Failure& f) { return f.As<ClientDisabledException>() != nullptr; }},
  };
  for (const Case& c : cases) {
    // Service, operation and status are the same for all cases, so the type can depend on nothing
    // but the code.
    const Failure error = ExceptionFactory::Create("BrainCloudGroup", "ReadGroup", 403, c.code, "no");
    EXPECT_TRUE(c.is(error)) << c.code;
    // The special types are still BrainCloudExceptions and keep the code, so a handler that knows
    // only the base type can read it.
    EXPECT_EQ(error.As<BrainCloudException>()->Code, c.code);
  }
  EXPECT_EQ(ExceptionFactory::Create("BrainCloudChat", "ChannelConnect", 403, 40304, "gone").Message(),
            "BrainCloud: BrainCloudChat.ChannelConnect: status: 403, code: 40304, error: 'gone'");

  // Without a session the client sends nothing, and says so with the back end's own code.
  BrainCloudWrapper& wrapper = BrainCloudWrapperHolder::Instance();
  // Init sets the address and the keys but opens no session, which is the state this call needs.
  wrapper.Init(Settings().Url + "/dispatcherv2", Settings().SecretKey, Settings().AppId, "1.0.0");
  const Promise<> call = ApiCallRunner().Call(wrapper, "BrainCloudGroup", "ReadGroup", {{"groupId", "x"}});
  // The rejection is immediate, as no request is made that would have to be waited for.
  ASSERT_TRUE(call.IsRejected());
  EXPECT_TRUE(call.Error().As<NoSessionException>());
}

TEST_F(BrainCloud, AnswerThatDoesNotReadAsItsRecordIsAParseError) {
  // The last value decides whether a parse error is logged. It is false here and true for the
  // second helper below; the rejection is the same in both cases.
  ApiCallHelper<Dto::DataResponse<Dto::UserInfo>> helper{"BrainCloudWrapper", "AuthenticateAnonymous", {}, false};
  helper.Resolve("not json");
  ASSERT_TRUE(helper.Result.IsRejected());
  const auto* parse = helper.Result.Error().As<BrainCloudException_Parse>();
  ASSERT_TRUE(parse);
  EXPECT_EQ(parse->Json, "not json");
  // The back end gave no code or status of its own, so both stay 0. The script tests use the 0 to
  // recognise a parse error.
  EXPECT_EQ(parse->Code, 0);
  EXPECT_EQ(parse->Status, 0);
  EXPECT_EQ(parse->Service, "BrainCloudWrapper");
  EXPECT_FALSE(parse->Error.empty()) << "the reader's own complaint";
  EXPECT_EQ(std::string(parse->what()),
            "BrainCloud: BrainCloudWrapper.AuthenticateAnonymous: exception: " + parse->Error + ", json: not json");
  // The promise is already rejected, so these late calls change nothing and are only logged.
  // Exactly two entries must be found, which also proves that the failed parse before them was not
  // logged.
  helper.Reject(500, 1, "late");
  helper.Resolve("{}");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("trying to reject non-pending promise (state: Rejected)"),
                                                 HasSubstr("trying to resolve non-pending promise (state: Rejected)")))
      << "a request that did not ask for it logs no parse error";

  ApiCallHelper<Dto::DataResponse<Dto::UserInfo>> reported{"BrainCloudWrapper", "AuthenticateAnonymous", {}, true};
  reported.Resolve("not json");
  EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("BrainCloud: BrainCloudWrapper.AuthenticateAnonymous")));
}

TEST_F(BrainCloud, ScriptsSucceedOnlyWhenTheyRanAndTheirOwnStatusIsGood) {
  LoggedIn();
  struct Case {
    const char* data;
    bool resolves;
    int code;
    const char* error = "";
  };
  // Code 0 on a failure marks the parse error.
  const Case cases[] = {
      {R"({"success": true, "response": {"status": 0}})", true, 0},
      {R"({"success": true, "response": {"status": 204}})", true, 0},
      {R"({"success": true, "response": {"status": 400, "reason_code": 700011, "status_message": "empty"}})", false,
       700011, "empty"},
      {R"({"success": true, "response": {"status": 199, "reason_code": 7, "status_message": "early"}})", false, 7,
       "early"},
      {R"({"success": true, "response": {"status": 300, "reason_code": 8, "status_message": "moved"}})", false, 8,
       "moved"},
      {R"({"success": false, "response": {"status": 200}})", false, -1, "Failed response"},
      {R"({"success": true, "response": "a text, not a status"})", true, 0},
      {R"({"success": false, "response": "no such clan"})", false, -1, "no such clan"},
      {R"({"success": true, "response": {"status": "soon"}})", false, 0},
  };
  ScriptRunner scripts(BrainCloudWrapperHolder::Instance());
  const auto answer = [&](const std::string& data) {
    // The old answer is removed first, so that the request meets the new one alone.
    Http.ClearAnswers();
    Http.Answer("/dispatcherv2",
                {.Status = 200, .Body = R"({"packetId": 1, "responses": [{"status": 200, "data": )" + data + "}]}"});
  };
  for (const Case& c : cases) {
    answer(c.data);
    const Promise<> run = scripts.RunScript("SendClanHelp", JsonValue::object());
    Settle(run);
    EXPECT_EQ(run.IsResolved(), c.resolves) << c.data;
    // The rest of the loop reads the error, which a resolved promise does not have.
    if (c.resolves) continue;
    const auto* error = run.Error().As<BrainCloudException>();
    ASSERT_TRUE(error) << c.data;
    EXPECT_EQ(error->Code, c.code) << c.data;
    // Compares two yes-or-no values: the error must be a parse error exactly when the expected
    // code is 0.
    EXPECT_EQ(run.Error().As<BrainCloudException_Parse>() != nullptr, c.code == 0) << c.data;
    if (c.code != 0) EXPECT_EQ(error->Error, c.error) << c.data;
  }
  // Drops what the failing cases logged; the loop has judged them by their promises.
  TakeErrors();

  // A data script reads its response, or nothing when the script answered only a text.
  using Scores = Dto::PostGroupEventScoreCompetitiveResponse;
  answer(R"({"success": true, "response": {"group_leaderboard": "g1"}})");
  // The result type is given by the caller, and the script's response is read into it directly,
  // without the envelope.
  Promise<Scores> read = scripts.RunDataScript<Scores>("clanevent/PostGroupFinalScores", JsonValue::object());
  Settle(read);
  ASSERT_TRUE(read.IsResolved());
  EXPECT_EQ(read.Value().group_leaderboard, "g1");
  answer(R"({"success": true, "response": "done"})");
  read = scripts.RunDataScript<Scores>("clanevent/PostGroupFinalScores", JsonValue::object());
  Settle(read);
  ASSERT_TRUE(read.IsResolved());
  // The text "done" holds no record, so the value is a default one and its field is empty. Callers
  // cannot tell this from a script that returned an empty field.
  EXPECT_EQ(read.Value().group_leaderboard, "");
  // The response would read well as a record, yet success is false, so the call must be rejected
  // and the data not handed over.
  answer(R"({"success": false, "response": {"group_leaderboard": "g1"}})");
  read = scripts.RunDataScript<Scores>("clanevent/PostGroupFinalScores", JsonValue::object());
  Settle(read);
  ASSERT_TRUE(read.IsRejected());
  EXPECT_EQ(read.Error().As<BrainCloudException>()->Error, "Failed response");
  // The envelope's own status must be 0 or any 2xx as well; our client refuses other statuses before this check.
  struct DataCase {
    bool success;
    int status;
    bool passes;
  };
  // Both conditions must hold: 199 and 300 fail in spite of success, and 200 fails without it. 0,
  // 201 and 299 pass, which covers the special value and the range up to its upper end.
  for (const DataCase c : {DataCase{true, 0, true}, DataCase{true, 201, true}, DataCase{true, 299, true},
                           DataCase{true, 199, false}, DataCase{true, 300, false}, DataCase{false, 200, false}}) {
    if (c.passes) {
      EXPECT_NO_THROW(BrainCloudScripts::CheckDataScript(c.status, c.success)) << c.status;
      continue;
    }
    try {
      BrainCloudScripts::CheckDataScript(c.status, c.success);
      // Reached only when the check did not throw, which would otherwise go unnoticed.
      ADD_FAILURE() << c.status;
    } catch (const BrainCloudException& error) {
      EXPECT_EQ(error.Status, c.status);
      EXPECT_EQ(error.Code, -1);
      EXPECT_EQ(error.Error, "Failed response");
    }
  }
  Http.ClearAnswers();
}

// The smallest data block that GroupDataOf accepts here: a record with defaults that describes its
// own fields.
struct ClanBlock {
  int level = 0;
  void Describe(Fields& f) { f("level", level); }
};
using Clan = GroupDataOf<ClanBlock>;

TEST_F(BrainCloud, GroupsKeepThePlayersListAnHourAndEachSearchPageUnderItsArguments) {
  GroupService<Clan> groups(BrainCloudWrapperHolder::Instance());
  LoggedIn();
  // The two names differ in one character, a dot against an X. If the dot of a search text were
  // taken as a wildcard, "qz." would find both.
  for (const char* name : {"Qz.Salt", "QzXSalt"}) Settle(groups.CreateGroup(name, 3, "Clan", true, "en", "2"));

  // Creating the groups has sent requests too, so the later counts are taken as differences from
  // this one.
  const int lists = Http.Count("/dispatcherv2");
  Settle(groups.RequestPlayerGroups(false));
  ASSERT_EQ(groups.GetCachedPlayerGroups().size(), 2u);
  Settle(groups.RequestPlayerGroups(false));
  EXPECT_EQ(Http.Count("/dispatcherv2") - lists, 1);
  // Cleared data stays away until a forced request refills it.
  groups.ClearCache();
  // Clearing removes the groups but not the time of the last request. The list therefore still
  // counts as fresh, and an unforced request sends nothing although there is nothing to show.
  Settle(groups.RequestPlayerGroups(false));
  EXPECT_TRUE(groups.GetCachedPlayerGroups().empty());
  Settle(groups.RequestPlayerGroups(true));
  EXPECT_EQ(groups.GetCachedPlayerGroups().size(), 2u);
  EXPECT_EQ(Http.Count("/dispatcherv2") - lists, 2);
  // Fresh for an hour after the last request, and only that long.
  FrameTime::SkipRealTime(3590);
  Settle(groups.RequestPlayerGroups(false));
  EXPECT_EQ(Http.Count("/dispatcherv2") - lists, 2);
  FrameTime::SkipRealTime(11);
  Settle(groups.RequestPlayerGroups(false));
  EXPECT_EQ(Http.Count("/dispatcherv2") - lists, 3);

  // The dot is matched as a dot; criteria rebuilt in another order find the page stored before.
  const JsonValue open = {{"isOpenGroup", true}, {"groupType", "Clan"}};
  const JsonValue reordered = {{"groupType", "Clan"}, {"isOpenGroup", true}};
  Settle(groups.RequestAvailableGroups("qz.", std::nullopt, 1, 20, open, std::nullopt));
  std::vector<std::shared_ptr<Clan>> page;
  ASSERT_TRUE(groups.TryGetCachedAvailableGroups("qz.", std::nullopt, 1, 20, reordered, std::nullopt, page));
  ASSERT_EQ(page.size(), 1u);
  EXPECT_EQ(page[0]->Name, "Qz.Salt");
  // The same object, not an equal copy: the page and the group cache share it, so an update to a
  // group shows in both.
  EXPECT_EQ(page[0], groups.TryGetCachedGroup(page[0]->GroupId));
  // A lookup must repeat the arguments of the request. Another page number, absent criteria or
  // different criteria all miss, even though the search text is the same.
  EXPECT_FALSE(groups.TryGetCachedAvailableGroups("qz.", std::nullopt, 2, 20, open, std::nullopt, page));
  EXPECT_FALSE(groups.TryGetCachedAvailableGroups("qz.", std::nullopt, 1, 20, std::nullopt, std::nullopt, page));
  EXPECT_FALSE(groups.TryGetCachedAvailableGroups("qz.", std::nullopt, 1, 20, JsonValue{{"isOpenGroup", 1}},
                                                  std::nullopt, page));
  Settle(groups.RequestAvailableGroups("no such clan anywhere", std::nullopt, 1, 20, std::nullopt, std::nullopt));
  // A page with no groups is stored as well, so true means that the answer is known, not that it
  // holds anything.
  EXPECT_TRUE(groups.TryGetCachedAvailableGroups("no such clan anywhere", std::nullopt, 1, 20, std::nullopt,
                                                 std::nullopt, page));
  // The country is given twice and differently, DE as an argument and FR in the criteria. The
  // request is rejected at once instead of choosing one of them.
  EXPECT_TRUE(
      groups.RequestAvailableGroups("x", "DE", 1, 20, JsonValue{{"summaryData.countryCode", "FR"}}, std::nullopt)
          .IsRejected());
  // An empty name asks what an absent one asks, only the other criteria, but its page is kept apart.
  const auto sentCriteria = [&] { return ParseJson(Http.Requests.back().Body)["messages"][0]["data"]["context"]; };
  Settle(groups.RequestAvailableGroups("", std::nullopt, 1, 20, open, std::nullopt));
  const JsonValue emptyName = sentCriteria();
  EXPECT_EQ(emptyName["searchCriteria"], open);
  // The lookup with no name misses, although its request would be the same: the key tells an empty
  // name from an absent one.
  EXPECT_FALSE(groups.TryGetCachedAvailableGroups(std::nullopt, std::nullopt, 1, 20, open, std::nullopt, page));
  Settle(groups.RequestAvailableGroups(std::nullopt, std::nullopt, 1, 20, open, std::nullopt));
  EXPECT_EQ(sentCriteria(), emptyName);

  // A summary after the full read keeps what only the full read knows.
  const std::string id = groups.GetCachedPlayerGroups().front()->GroupId;
  // The full read brings the members and the version, and marks the group with HasInfo.
  Settle(groups.RequestFullGroupInfo(id));
  const std::shared_ptr<Clan> clan = groups.TryGetCachedGroup(id);
  ASSERT_TRUE(clan->HasInfo);
  // The one member is the player who created the group.
  ASSERT_EQ(clan->Members.size(), 1u);
  const int64_t version = clan->Version;
  Settle(groups.RequestPlayerGroups(true));
  // The forced list updates the cached group in place. If it put a new object there, holders of
  // the old pointer would stop seeing changes and the members would be lost.
  EXPECT_EQ(groups.TryGetCachedGroup(id), clan);
  EXPECT_TRUE(clan->HasInfo);
  EXPECT_EQ(clan->Members.size(), 1u);
  EXPECT_EQ(clan->Version, version);
}

TEST_F(BrainCloud, AGroupsMetadataIsTheFirstEntityThatNamesIt) {
  LoggedIn();
  CustomGroupService custom(BrainCloudWrapperHolder::Instance());
  // The answer is the same whatever is asked, so the request itself is checked separately below.
  Http.Answer("/dispatcherv2",
              {.Status = 200,
               .Body = R"({"packetId": 1, "responses": [{"status": 200, "data": {"results": {"items": [)"
                       R"({"entityId": "e1", "data": {"group_id": "g1", "league": 2}}]}}}]})"});
  auto read = custom.ReadGroupMetadata("g1", "group_metadata");
  Settle(read);
  ASSERT_TRUE(read.IsResolved());
  ASSERT_TRUE(read.Value());
  EXPECT_EQ(read.Value()->league, 2);
  const JsonValue sent = ParseJson(Http.Requests.back().Body)["messages"][0]["data"];
  // The stored entity keeps the group's id inside its data, hence the prefix in the search key.
  // Asking for one row is enough, because only the first match is used.
  EXPECT_EQ(sent["context"]["searchCriteria"], (JsonValue{{"data.group_id", "g1"}}));
  EXPECT_EQ(sent["context"]["pagination"]["rowsPerPage"], 1);
  Http.ClearAnswers();
  // With the canned answer gone, the fake's usual reply finds no such group. That is a resolved
  // promise with an empty value, not an error, so callers must check the value.
  read = custom.ReadGroupMetadata("g-none", "group_metadata");
  Settle(read);
  ASSERT_TRUE(read.IsResolved());
  EXPECT_FALSE(read.Value());
}

TEST_F(BrainCloud, ADynamicPostKeepsTheBestScoreForeverAndBothGlobalPagesAskTheSameBoard) {
  LoggedIn();
  LeaderboardService boards(BrainCloudWrapperHolder::Instance());
  const auto sentData = [&] { return ParseJson(Http.Requests.back().Body)["messages"][0]["data"]; };
  const Promise<> post = boards.PostScoreToDynamicLeaderboard("LinearLevel_1_4", 700);
  Settle(post);
  EXPECT_TRUE(post.IsResolved());
  const JsonValue dynamic = sentData();
  // The first post creates the board if needed, so it carries the board's rules: the highest value
  // counts, it does not rotate, and one version is retained.
  EXPECT_EQ(dynamic["leaderboardType"], "HIGH_VALUE");
  EXPECT_EQ(dynamic["rotationType"], "NEVER");
  EXPECT_EQ(dynamic["rotationResetUTC"], 253402300799999ull);
  EXPECT_EQ(dynamic["retainedCount"], 1);

  Settle(boards.GetLatestGroupGlobalLeaderboardPage("Clan_WorldWide_Overall", 0, 9, SortOrder::HIGH_TO_LOW));
  const JsonValue groupPage = sentData();
  Settle(boards.GetLatestPlayerGlobalLeaderboardPage("Clan_WorldWide_Overall", 0, 9, SortOrder::HIGH_TO_LOW));
  // Both calls send identical data. They differ only in the record type that the answer is read
  // into, as the next part shows.
  EXPECT_EQ(sentData(), groupPage);

  // The one answer reads as groups or as players, by the call; an answer without data is an empty board.
  const auto answer = [&](const std::string& response) {
    Http.ClearAnswers();
    Http.Answer("/dispatcherv2", {.Status = 200, .Body = R"({"packetId": 1, "responses": [)" + response + "]}"});
  };
  // The one entry carries both a group id and a player id, so either reading finds its own key in
  // the same text.
  answer(R"({"status": 200, "data": {"leaderboard": [{"groupId": "g1", "playerId": "p1", "score": 5, "rank": 1}]}})");
  const auto groups =
      boards.GetLatestGroupGlobalLeaderboardPage("Clan_WorldWide_Overall", 0, 9, SortOrder::HIGH_TO_LOW);
  const auto players =
      boards.GetLatestPlayerGlobalLeaderboardPage("Clan_WorldWide_Overall", 0, 9, SortOrder::HIGH_TO_LOW);
  Settle(groups);
  Settle(players);
  ASSERT_TRUE(groups.IsResolved() && players.IsResolved());
  ASSERT_EQ(groups.Value().leaderboard.size(), 1u);
  EXPECT_EQ(groups.Value().leaderboard[0].groupId, "g1");
  ASSERT_EQ(players.Value().leaderboard.size(), 1u);
  EXPECT_EQ(players.Value().leaderboard[0].playerId, "p1");
  // This reply has a good status but no data key at all. It must give an empty list and not a
  // parse error.
  answer(R"({"status": 200})");
  const auto empty = boards.GetLatestSocialLeaderboard("LinearLevel_1_4");
  Settle(empty);
  ASSERT_TRUE(empty.IsResolved());
  EXPECT_TRUE(empty.Value().social_leaderboard.empty());
}

// A read of a past version names that version, and a social board keeps the players' own names.
TEST_F(BrainCloud, EveryReadOfAPastVersionNamesItAndSocialBoardsKeepTheNames) {
  LoggedIn();
  LeaderboardService boards(BrainCloudWrapperHolder::Instance());
  const auto sentData = [&] { return ParseJson(Http.Requests.back().Body)["messages"][0]["data"]; };
  // The reads return promises of different value types. AnyPromise hides the type, so they fit in
  // one table and Settle can wait for any of them. All of them ask for version 3.
  const std::pair<const char*, std::function<AnyPromise()>> versioned[] = {
      {"player page",
       [&] { return boards.GetPlayerGlobalLeaderboardPageByVersion("b", 0, 9, 3, SortOrder::HIGH_TO_LOW); }},
      {"group page",
       [&] { return boards.GetGroupGlobalLeaderboardPageAtVersion("b", 0, 9, 3, SortOrder::HIGH_TO_LOW); }},
      {"player view",
       [&] { return boards.GetPlayerGlobalLeaderboardViewByVersion("b", 2, 2, 3, SortOrder::HIGH_TO_LOW); }},
      {"social", [&] { return boards.GetSocialLeaderboardByVersion("b", 3); }},
      {"group social", [&] { return boards.GetGroupSocialLeaderboardByVersion("b", "g", 3); }},
      {"group view",
       [&] { return boards.GetGroupLeaderboardViewByVersion("b", "g", 2, 2, 3, SortOrder::HIGH_TO_LOW); }},
  };
  for (const auto& [name, read] : versioned) {
    Settle(read());
    // The default of -1 turns a missing versionId into an ordinary mismatch that is reported with
    // the name of the read.
    EXPECT_EQ(sentData().value("versionId", -1), 3) << name;
  }
  for (const auto& read :
       std::vector<std::function<AnyPromise()>>{[&] { return boards.GetLatestSocialLeaderboard("b"); },
                                                [&] { return boards.GetSocialLeaderboardByVersion("b", 3); }}) {
    Settle(read());
    // Checked for the latest board and for a past version, since each call builds its own request.
    EXPECT_EQ(sentData()["replaceName"], false);
  }
}

// Describe is virtual so that a note held by a base pointer is still written and read with the
// fields of its real type.
struct CloudNote {
  virtual ~CloudNote() = default;
  virtual void Describe(Fields& f) { f("count", count); }
  int count = 0;
};
struct TextNote final : CloudNote {
  void Describe(Fields& f) override {
    // The base fields come first, which fixes the order count, text in the JSON that the test
    // below expects.
    CloudNote::Describe(f);
    f("text", text);
  }
  std::string text;
};
// Constructed before the tests run, this ties the name "TextNote" to the type. The reader needs it
// to create the right object behind a CloudNote pointer.
const RecordSubtype<CloudNote, TextNote> textNote("TextNote");
// Holds a note that needs a type key beside a plain text. The tests give that text the value of a
// type key, to catch a renaming that touches values too.
struct NoteBox {
  std::shared_ptr<CloudNote> note;
  std::string label;
  void Describe(Fields& f) {
    f("note", note);
    f("label", label);
  }
};

TEST_F(BrainCloud, AChatPushPassesWhenItsServiceOrItsOperationIsTheChatsAndAnythingElseIsLoggedAndDropped) {
  const auto chat = std::make_unique<ChatService>(BrainCloudWrapperHolder::Instance());
  std::vector<std::string> delivered;
  const ListenerToken token = EventManager::Subscribe<NewChatMessage>(
      &Http, [&](const NewChatMessage& e) { delivered.push_back(e.Message->msgId); });
  // Each case gives a push, the message ids that must be delivered and, if it is refused, a part
  // of the last error. Logged is the number of errors expected then; the unreadable push gives
  // two, because the reader logs its own first.
  const struct {
    const char* push;
    std::vector<std::string> delivered;
    const char* error;
    size_t logged = 1;
  } cases[] = {
      {R"({"service":"chat","operation":"INCOMING","data":{"msgId":"a"}})", {"a"}, nullptr},
      {R"({"service":"chat","operation":"UPDATE","data":{"msgId":"b"}})", {"b"}, nullptr},
      {R"({"service":"lobby","operation":"INCOMING","data":{"msgId":"c"}})", {"c"}, nullptr},
      {R"({"service":"lobby","operation":"UPDATE","data":{"msgId":"d"}})",
       {},
       "ChatService.OnChatMessage: unexpected RTT message"},
      {"not a push", {}, "ChatService.OnChatMessage: failed to parse RTT message", 2},
  };
  for (const auto& c : cases) {
    // The list is shared by all cases, so it must start empty for each push.
    delivered.clear();
    chat->OnChatMessage(c.push);
    EXPECT_EQ(delivered, c.delivered) << c.push;
    // Taken once and kept, because taking empties the log. Accepted pushes must leave it empty as
    // well.
    const std::vector<std::string> errors = TakeErrors();
    if (c.error) {
      // A text that does not read is logged as such first.
      ASSERT_EQ(errors.size(), c.logged) << c.push;
      EXPECT_THAT(errors.back(), HasSubstr(c.error)) << c.push;
    } else {
      EXPECT_THAT(errors, testing::IsEmpty()) << c.push;
    }
  }
  // A push that comes twice is handed over twice, as it came.
  delivered.clear();
  for (int i = 0; i < 2; ++i) chat->OnChatMessage(R"({"service":"chat","operation":"INCOMING","data":{"msgId":"e"}})");
  EXPECT_EQ(delivered, (std::vector<std::string>{"e", "e"}));
  EventManager::Unsubscribe<NewChatMessage>(token);
}

TEST(BrainCloudJson, TheFlagRenamesTheSubtypeKeyBothWaysAndOnlyAsAKey) {
  // The text "__type" appears twice, as the key that names the subtype and as the value of label.
  // Reading may change the first and must leave the second.
  const std::string wire = R"({"note":{"__type":"TextNote","count":2,"text":"hi"},"label":"__type"})";
  const NoteBox read = TypedJsonSerializer::ToObject<NoteBox>(wire, true);
  const auto* text = dynamic_cast<const TextNote*>(read.note.get());
  ASSERT_TRUE(text);
  EXPECT_EQ(text->text, "hi");
  EXPECT_EQ(text->count, 2);
  EXPECT_EQ(read.label, "__type");
  // Without the flag the back end's key means nothing to us.
  EXPECT_FALSE(dynamic_cast<const TextNote*>(TypedJsonSerializer::ToObject<NoteBox>(wire, false).note.get()));

  // The same trap for writing: the label has the value "$type" and must come out unchanged,
  // whichever key the flag selects.
  NoteBox box{std::make_shared<TextNote>(), "$type"};
  EXPECT_EQ(TypedJsonSerializer::ToJson(box, true),
            R"({"note":{"__type":"TextNote","count":0,"text":""},"label":"$type"})");
  EXPECT_EQ(TypedJsonSerializer::ToJson(box, false),
            R"({"note":{"$type":"TextNote","count":0,"text":""},"label":"$type"})");

  // The renaming reaches every level: one key lies in an object inside an array, the other an
  // object deeper. The old key must be gone afterwards, not merely copied.
  const JsonValue tree = TypedJsonSerializer::ToJObject(R"({"list":[{"__type":"A"},{"b":{"__type":"B"}}]})", true);
  EXPECT_EQ(tree["list"][0]["$type"], "A");
  EXPECT_EQ(tree["list"][1]["b"]["$type"], "B");
  EXPECT_FALSE(tree["list"][1]["b"].contains("__type"));
  // The text ends in the middle, which must raise the serializer's own exception type for callers
  // to catch.
  EXPECT_THROW(TypedJsonSerializer::ToObject<NoteBox>(R"({"__type": )", true), JsonException);

  // An answer read through a call takes the back end's key too.
  ApiCallHelper<NoteBox> helper{"BrainCloudEntity", "GetEntity", {}, false};
  helper.Resolve(wire);
  ASSERT_TRUE(helper.Result.IsResolved());
  EXPECT_TRUE(dynamic_cast<const TextNote*>(helper.Result.Value().note.get()));
}

TEST(BrainCloudJson, AccessRecordsWriteAsTheirOwnTexts) {
  // Default and Private are two names for the same text, the one for 0. Then 1 stands for reading
  // by others and 2 for reading and writing.
  const std::pair<int, std::string> cases[] = {{0, CustomAcl::Default},
                                               {0, CustomAcl::Private},
                                               {1, CustomAcl::PublicReadOnly},
                                               {2, CustomAcl::PublicReadWrite}};
  for (const auto& [other, text] : cases) EXPECT_EQ(CustomAcl::Create({other}), text) << other;
}

TEST(BrainCloudJson, RequestsWriteAnAbsentSortAsNullAndALoginsTextLeavesOutItsSession) {
  const JsonValue plain = Dto::RequestContext::Create(20, 1, JsonValue::object(), nullptr).ToJsonValue();
  // The key must be there with a null value; leaving it out would be a different request.
  EXPECT_TRUE(plain.contains("sortCriteria") && plain["sortCriteria"].is_null());
  EXPECT_EQ(plain["pagination"], (JsonValue{{"rowsPerPage", 20}, {"pageNumber", 1}}));
  // The values keep the order in which they were given, b before a.
  EXPECT_EQ(Dto::SearchCriteria::In("data.raveId", {"b", "a"}),
            (JsonValue{{"data.raveId", {{"$in", JsonValue::array({"b", "a"})}}}}));

  Dto::UserInfo user;
  user.id = "u";
  user.sessionId = "secret-session";
  user.profileId = "p";
  user.server_time = 5;
  user.countryCode = "DE";
  user.playerName = "Mira";
  // The user's session id is set above but must not appear in the text, so it does not get into
  // logs that print this record.
  EXPECT_EQ(user.ToString(), "id: 'u', profileId: 'p', server_time: 5, countryCode: 'DE', playerName: 'Mira'");
}

// What the back end leaves out reads as absent, not as an error.
TEST(BrainCloudJson, RepliesWithoutTheirOptionalPartsReadAsAbsent) {
  const auto push = FromJson<Dto::RttMessage<Dto::ChannelMessage>>(
      R"({"service":"chat","operation":"INCOMING","data":{"date":1767225600000,"ver":2,"msgId":"m","chId":"c",)"
      R"("from":{"id":"p","name":"Ola"}}})");
  EXPECT_EQ(push.data.date, 1767225600000u);
  EXPECT_EQ(push.data.from.name, "Ola");
  // A message without content leaves the optional empty, so a reader must check it before use.
  EXPECT_FALSE(push.data.content.has_value());
  const auto history = FromJson<Dto::ChannelMessages>(
      R"({"messages":[{"msgId":"a","content":{"content_type":"Sticker","custom_params":["7"],"text":""}}]})");
  ASSERT_EQ(history.messages.size(), 1u);
  ASSERT_TRUE(history.messages[0].content);
  EXPECT_EQ(history.messages[0].content->custom_params, std::vector<std::string>{"7"});

  // Absent results are told apart from an empty page: the optional has no value at all.
  EXPECT_FALSE(FromJson<Dto::PageData<Dto::CustomEntity<Dto::PlayerFriend>>>("{}").results.has_value());
  // A reply without the success flag reads as false, so a script's answer counts as good only when
  // it says so itself.
  EXPECT_FALSE(FromJson<Dto::ScriptResult<Dto::ScriptResponse>>(R"({"response":{"status":200}})").success);
  // A status of the wrong type throws here. Through a script call the same mistake shows up as the
  // parse error with code 0.
  EXPECT_THROW(FromJson<Dto::ScriptResult<Dto::ScriptResponse>>(R"({"success":true,"response":{"status":"x"}})"),
               JsonException);
}

TEST(BrainCloudJson, SingletonAndFileRecordsReadTheirRepliesAndShowAsText) {
  const auto read = FromJson<Dto::DataResponse<Dto::GetSingletonData<Dto::StateStorage<std::string>>>>(
      R"({"status":200,"data":{"entityId":"e1","version":4,"data":{"clientVersion":"1.2.0","stateVersion":3,)"
      R"("body":"<save/>"}}})");
  // The text is built from the inside out: each record adds its own fields around the text of the
  // record it holds.
  EXPECT_EQ(read.ToString(),
            "data: { entityId: e1, version: 4, data: clientVersion: 1.2.0, stateVersion: 3, body: <save/> }, "
            "status: 200");
  // This reply leaves out the status, and still reads.
  const auto update = FromJson<Dto::DataResponse<Dto::UpdateSingletonData>>(R"({"data":{"version":5}})");
  EXPECT_EQ(update.data.ToString(), "version: 5");

  // The folder's files are keyed by their names.
  const auto listing = FromJson<Dto::DataResponse<Dto::DirectoryData>>(
      R"({"status":200,"data":{"treeVersion":9,"fileList":{"folderPath":"configs_1_2_3_android","totalFileCount":2,)"
      R"("files":{"events.zip":{"fileName":"events.zip","fileSize":120,"dateUploaded":1767225600000,"version":7,)"
      R"("url":"http://files.invalid/e.zip","fileId":"f1"},"balance.zip":{"fileName":"balance.zip","version":2}}}}})");
  EXPECT_EQ(listing.data.treeVersion, 9);
  const Dto::FileData* events = listing.data.Find("events.zip");
  ASSERT_TRUE(events);
  // The upload time is in milliseconds and does not fit in 32 bits, so the comparison is made with
  // an int64_t.
  EXPECT_EQ(std::tie(events->version, events->url, events->dateUploaded),
            std::make_tuple(7, std::string("http://files.invalid/e.zip"), int64_t{1767225600000}));
  // Find returns a null pointer for a name that the folder does not list.
  EXPECT_FALSE(listing.data.Find("configs.zip"));
}

// The summary that lists and boards carry reads under the back end's own keys.
TEST(BrainCloudJson, GroupSummariesReadOnListsAndBoardsUnderTheirKeys) {
  const auto summary = FromJson<Dto::GroupSummary>(
      R"({"groupType":"Clan","groupId":"g","isOpenGroup":true,"requestingPendingMemberCount":2,)"
      R"("invitedPendingMemberCount":1,"ownerId":"o","name":"Salt","memberCount":7,)"
      R"("summaryData":{"countryCode":"DE","minLevel":12,"language":"de","iconId":"3"}})");
  // The string literals can be tied like variables, so four fields are compared in one step.
  EXPECT_EQ(std::tie(summary.groupType, summary.groupId, summary.ownerId, summary.name),
            std::tie("Clan", "g", "o", "Salt"));
  EXPECT_TRUE(summary.isOpenGroup);
  EXPECT_EQ(summary.requestingPendingMemberCount, 2);
  EXPECT_EQ(summary.invitedPendingMemberCount, 1);
  EXPECT_EQ(summary.memberCount, 7);
  ASSERT_TRUE(summary.summaryData);
  EXPECT_EQ(summary.summaryData->countryCode, "DE");
  EXPECT_EQ(summary.summaryData->minLevel, 12);
  EXPECT_EQ(summary.summaryData->iconId, "3");

  const auto board = FromJson<Dto::GroupLeaderboard>(
      R"({"leaderboardId":"b","moreAfter":true,"leaderboard":[{"groupId":"g","score":40,"rank":3,"index":2,)"
      R"("groupName":"Salt","groupSummaryData":{"countryCode":"FR","minLevel":1,"language":"fr","iconId":"5"}}]})");
  EXPECT_TRUE(board.moreAfter);
  ASSERT_EQ(board.leaderboard.size(), 1u);
  const Dto::GroupLeaderboardScore& entry = board.leaderboard[0];
  EXPECT_EQ(entry.score, 40);
  EXPECT_EQ(entry.rank, 3);
  EXPECT_EQ(entry.groupName, "Salt");
  // The board carries the summary data under groupSummaryData, where the list above has it under
  // summaryData. Both are optional and must be checked before they are read.
  ASSERT_TRUE(entry.groupSummaryData);
  EXPECT_EQ(entry.groupSummaryData->iconId, "5");
}

TEST(BrainCloudJson, GroupReadsKeepTheirDataBlockAndEventRecords) {
  // A data block that is absent or null leaves the default block: the clans read it without a check.
  GroupDataOf<Dto::StandardGroupDataContainer> group;
  // The 9 is a mark left from an earlier fill. It must be gone after the next one, which shows
  // that the block is replaced and not merged with old values.
  group.Data.event_metadata.league = 9;
  const auto fill = [&](const std::string& data) {
    group.FillFromInfo(FromJson<Dto::GroupInfo>(R"({"groupId":"g","version":3)" + data + "}"));
  };
  fill("");
  EXPECT_EQ(group.Data.event_metadata.league, 0);
  group.Data.event_metadata.league = 9;
  // An explicit null is tested apart from the absent key above, because the reader meets them in
  // different ways.
  fill(R"(,"data":null)");
  EXPECT_EQ(group.Data.event_metadata.league, 0);
  EXPECT_TRUE(group.Data.event_metadata.events.empty());
  fill(R"(,"data":{"event_metadata":{"league":4,"events":{"a":{"status":1,"place":2},"b":{"status":"Started"},)"
       R"("c":{"status":"Finished","group_leaderboard":"gl","group_leaderboard_version":7}}}})");
  EXPECT_EQ(group.Version, 3);
  EXPECT_EQ(group.Data.event_metadata.league, 4);
  const auto& events = group.Data.event_metadata.events;
  ASSERT_EQ(events.size(), 3u);
  // The status is sent as the number 1 here and as the name "Started" in event b, and both must
  // read as the same value.
  EXPECT_EQ(events.at("a").status, Dto::GroupEventStatus::Started);
  EXPECT_EQ(events.at("a").place, 2);
  EXPECT_EQ(events.at("b").status, Dto::GroupEventStatus::Started);
  EXPECT_EQ(events.at("c").status, Dto::GroupEventStatus::Finished);
  EXPECT_EQ(events.at("c").group_leaderboard_version, 7);

  const auto metadata = FromJson<Dto::GroupMetadata>(
      R"({"group_id":"g","league":2,"events":{"cook":{"player_leaderboard_version":1,"group_leaderboard":"gl",)"
      R"("group_leaderboard_version":5,"status":"Started","score":120,"place":3}}})");
  EXPECT_EQ(metadata.group_id, "g");
  EXPECT_EQ(metadata.league, 2);
  const Dto::GroupEvent& cook = metadata.events.at("cook");
  EXPECT_EQ(cook.player_leaderboard_version, 1);
  EXPECT_EQ(cook.group_leaderboard, "gl");
  EXPECT_EQ(cook.group_leaderboard_version, 5);
  // In this record the status stays the text that was sent, unlike the group's own data block
  // above, where it becomes an enum value.
  EXPECT_EQ(cook.status, "Started");
  EXPECT_EQ(cook.score, 120);
  EXPECT_EQ(cook.place, 3);

  const auto social = FromJson<Dto::SocialLeaderboard>(
      R"({"social_leaderboard":[{"playerId":"a","name":"A"},{"playerId":"b","score":0,"name":"B"}]})");
  ASSERT_EQ(social.social_leaderboard.size(), 2u);
  EXPECT_FALSE(social.social_leaderboard[0].score.has_value()) << "no score is not a score of 0";
  EXPECT_EQ(social.social_leaderboard[1].score, 0);
}

}  // namespace
