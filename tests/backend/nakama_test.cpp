/*
 * Drives the session and storage singletons against a fake HTTP layer and judges them by the
 * requests it records, the results they return and the errors they log. A test usually logs in,
 * loads and then saves through SaveOnce, because an upload is refused until a load has succeeded.
 * From there it steers the outcome by answering URL fragments, moving the clock or overriding
 * service settings. The singletons outlive a call, so a test calls Invalidate when it needs the
 * next Authenticate to go to the server.
 */
#include <gmock/gmock.h>

#include <nlohmann/json.hpp>

#include "backend/nakama/nakama_session_api.h"
#include "backend/nakama/nakama_storage_api.h"
#include "backend/nakama/rpc_response.h"
#include "backend/player_ids.h"
#include "base/format.h"
#include "framework/context/service_settings.h"
#include "platform/data_folder.h"
#include "platform/file_system.h"
#include "platform/key_value_store.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

using State = CloudSave::State;
using testing::ElementsAre;
using testing::HasSubstr;

// The payload is a JSON string that itself holds JSON, so ToJson quotes and escapes the envelope:
// {"status_code":1} goes out as {"payload":"{\"status_code\":1}"}.
HttpResponse RpcAnswer(const std::string& envelope) { return {200, R"({"payload":)" + ToJson(envelope) + "}"}; }

class Nakama : public EngineTest {
 protected:
  // Leaves a live session and one stored save with Gold 7 at level 12, values that later tests
  // read back. A failed ASSERT returns from this helper alone, and the calling test runs on.
  void SaveOnce() {
    ASSERT_TRUE(Await(session.Authenticate()));
    ASSERT_EQ(Await(storage.LoadUserData()).Status, State::None);
    // A load that finds no save opens the way for uploads by itself; after a load that finds one,
    // MarkReconciled has to come first.
    ASSERT_TRUE(Await(storage.SaveUserData(R"({"Gold":7})", 12)));
  }

  // Members are initialized in declaration order, so the fake is in place before either singleton
  // is looked up.
  FakeHttp& http = FakeHttp::Install();
  NakamaSessionApi& session = NakamaSessionApi::Instance();
  NakamaStorageApi& storage = NakamaStorageApi::Instance();
};

TEST_F(Nakama, SpeaksTheProtocolAndKeepsItsTokensOffTheDisk) {
  // The second call finds a live session and sends nothing. The three requests below are therefore
  // the login, the request that follows it with the new token, and the download.
  ASSERT_TRUE(Await(session.Authenticate()) && Await(session.Authenticate()));
  EXPECT_TRUE(session.IsFirst());
  Await(storage.Download({"a"}));
  ASSERT_EQ(http.Requests.size(), 3u);
  EXPECT_EQ(http.Requests[0].Url, "http://services.invalid:7350/v2/account/authenticate/device?create=true");
  EXPECT_EQ(http.Requests[0].Headers.Get("Authorization"), "Basic ZGVmYXVsdGtleTo=");
  EXPECT_EQ(http.Requests[1].Headers.Get("Authorization"), "Bearer " + session.Session()->AuthToken);
  // The body is a JSON string whose text is again JSON, hence the outer quotes and the escaped
  // inner ones.
  EXPECT_EQ(http.Requests[2].Body, R"("{\"keys\":[\"a\"],\"platformId\":\"\"}")");
  for (const std::string& name : FileSystem::Current().ListFiles(DataFolder::Root())) {
    // Every token starts with the Base64 of the same header.
    EXPECT_EQ(FileSystem::Current().Read(DataFolder::PathOf(name)).find("eyJhbGci"), std::string::npos) << name;
  }
}

TEST_F(Nakama, AnOldSessionIsRefreshedAndADeadOneReplaced) {
  SaveOnce();
  // Three hours outlive the access token but not the refresh token, so the download renews the
  // session on its own, with no call to Authenticate here.
  Clock::Advance(TimeSpan::FromHours(3));
  EXPECT_FALSE(session.IsAuthenticated());
  EXPECT_TRUE(Await(storage.Download()));
  EXPECT_EQ(http.Count("/session/refresh"), 1);
  Clock::Advance(TimeSpan::FromDays(30));
  EXPECT_TRUE(Await(storage.SaveUserData("{}", 1)));
  // One login comes from SaveOnce, the other from the save made after 30 days, when the refresh
  // token is void too.
  EXPECT_EQ(http.Count("/authenticate/"), 2);
}

TEST_F(Nakama, ABanOutlastsFailuresAndEndsWithTheNextLogin) {
  // With this setting Authenticate fails, logs the ban and remembers it.
  ServiceSettings::Current().Override(R"({"local_banned": true})");
  EXPECT_FALSE(Await(session.Authenticate()));
  EXPECT_THAT(TakeErrors(), ElementsAre("Authenticate error: User account banned."));
  // The next run knows it before it asks the server anything.
  EXPECT_TRUE(MakeRef<NakamaSessionApi>()->IsBanned());
  // Preferences wiped under a running game leave this run's ban in place.
  KeyValueStore::Preferences().DeleteAll();
  EXPECT_TRUE(session.IsBanned());
  ServiceSettings::Current().Override(R"({"local_banned": false})");
  // The setting no longer reports a ban, but a login that times out proves nothing, so the
  // remembered ban has to stay until a login succeeds.
  http.Answer("/v2", HttpResponse::Failed(HttpFailure::Timeout, "late"));
  EXPECT_FALSE(Await(session.Authenticate()));
  EXPECT_TRUE(session.IsBanned());
  http.ClearAnswers();
  EXPECT_TRUE(Await(session.Authenticate()) && !session.IsBanned());
  EXPECT_FALSE(MakeRef<NakamaSessionApi>()->IsBanned());
}

TEST_F(Nakama, AnAccountThatCannotBeFetchedDropsTheSessionItCameWith) {
  ASSERT_TRUE(Await(session.Authenticate()));
  // Doubled braces are Format's escape for literal ones. A token the fake has issued serves as
  // both tokens, so the answer can be read as a real login.
  const std::string login = Format(R"({{"token":"{0}","refresh_token":"{0}"}})", session.Session()->AuthToken);
  bool listenerThrows = false;
  const ListenerToken listener = session.OnAuthenticate.Add([&](NakamaSessionApi&) {
    if (listenerThrows) throw Exception("listener failed");
  });
  // Runs one login whose later part goes wrong and checks that no half-made state remains: no
  // session, no account and no first-login mark.
  const auto fails = [&](const std::string& what) {
    // Without this the live session would satisfy Authenticate and no request would be made.
    session.Invalidate();
    // The fragment "/v2/account" also occurs in the login URL, so the login needs its own answer
    // for the failure to strike the account fetch alone.
    http.Answer("/authenticate/", {200, login});
    EXPECT_FALSE(Await(session.Authenticate())) << what;
    EXPECT_FALSE(session.Session() || session.Account() || session.IsFirst()) << what;
    // This also removes the account answer set before the call, so the throwing listener meets a
    // normal account reply.
    http.ClearAnswers();
  };
  http.Answer("/v2/account", {500, R"({"code":13,"message":"internal"})"});
  fails("a server error");
  http.Answer("/v2/account", {200, "garbage"});
  fails("an answer that cannot be read");
  listenerThrows = true;
  fails("a listener that throws");
  // The flag is still true, so the listener has to go before the login that should succeed. It
  // also refers to locals of this test, which the singleton would outlive.
  session.OnAuthenticate.Remove(listener);
  EXPECT_TRUE(Await(session.Authenticate()));
}

TEST_F(Nakama, AVoidTokenStartsOneNewLoginInTheBackground) {
  SaveOnce();
  const HttpResponse refusal{401, R"({"code":16,"message":"Auth token invalid"})"};
  http.Answer("/rpc/", refusal);
  // Both sides must be false. The save is awaited first, so the session is looked at after the
  // refusal has dropped it.
  EXPECT_FALSE(Await(storage.SaveUserData("{}", 1)) || session.IsAuthenticated());
  // Nothing here asks for a login; the refused save has started one, which finishes within these
  // frames.
  RunFrames(5);
  EXPECT_TRUE(session.IsAuthenticated());

  const std::string token = session.Session()->AuthToken;
  session.Invalidate();
  http.Answer("/v2/account", refusal);
  http.Answer("/authenticate/", {200, Format(R"({{"token":"{0}","refresh_token":"{0}"}})", token)});
  // Forgets the earlier logins, so that the count below covers this part alone.
  http.Requests.clear();
  EXPECT_FALSE(Await(session.Authenticate()));
  RunFrames(60);
  // One login is the direct call and one is started by the refused account fetch. The second is
  // refused as well and must not start a third, for which 60 frames leave ample time.
  EXPECT_EQ(http.Count("/authenticate/"), 2);
}

TEST_F(Nakama, NothingIsUploadedUntilAReconciliationHasSucceeded) {
  SaveOnce();
  // The cases run from transport failures through bad envelopes to saves that are incomplete or
  // unreadable. Each must count as Failed, not as None, since None would allow an upload over the
  // stored save.
  const HttpResponse failures[] = {
      HttpResponse::Failed(HttpFailure::Timeout, "late"),
      {500, "oh no"},
      {200, "garbage"},
      RpcAnswer(R"({"status_code":0,"payload":{}})"),
      RpcAnswer(R"({"status_code":1})"),
      RpcAnswer(R"({"status_code":1,"payload":{"save_player_data":"{}"}})"),
      RpcAnswer(R"({"status_code":1,"payload":{"save_player_data":"{\"Go","save_metadata":"{}"}})"),
      RpcAnswer(R"({"status_code":1,"payload":{"save_player_data":"H4sIAAAA","save_metadata":"{}"}})"),
  };
  for (const HttpResponse& failure : failures) {
    // Opens uploads again in each turn, so that the refusal below is owed to this failed load and
    // not to the one before.
    storage.MarkReconciled();
    http.Answer("save_download", failure);
    EXPECT_EQ(Await(storage.LoadUserData()).Status, State::Failed) << failure.Body;
    EXPECT_FALSE(Await(storage.SaveUserData("{}", 1)));
  }
  // The eight turns log two errors in all; the others show in the returned status alone.
  EXPECT_EQ(TakeErrors().size(), 2u);

  http.ClearAnswers();
  const CloudSave save = Await(storage.LoadUserData());
  EXPECT_EQ(save.ProfileJson, R"({"Gold":7})");
  EXPECT_EQ(save.Metadata.Level, 12);
  // Finding a save is not enough: until the caller has reconciled it with the local one, an upload
  // could overwrite it.
  EXPECT_FALSE(Await(storage.SaveUserData("{}", 1)));
  storage.MarkReconciled();
  EXPECT_TRUE(Await(storage.SaveUserData("{}", 1)));

  // After the change of device id the next login is for another player, and the reconciliation
  // made for the first must not carry over.
  ServiceSettings::Current().Override(R"({"player_udid": "another-device"})");
  session.Invalidate();
  EXPECT_FALSE(Await(storage.SaveUserData("{}", 1)));
  // The uploads sent are those of SaveOnce and of the save after MarkReconciled; the refused ones
  // never reached the network.
  EXPECT_EQ(http.Count("set_user_data"), 2);
}

TEST_F(Nakama, ACloudSaveMadeAfterJanuary2038KeepsItsTime) {
  // This is 2147483649 seconds after 1970, two more than a signed 32-bit integer can hold.
  Clock::Set(DateTime(2038, 1, 19, 3, 14, 9));
  SaveOnce();
  storage.MarkReconciled();
  const CloudSave save = Await(storage.LoadUserData());
  ASSERT_EQ(save.Status, State::Found);
  EXPECT_EQ(save.Metadata.Save_Timestamp, int64_t{2147483649});
  EXPECT_EQ(save.Metadata.Level, 12);
  EXPECT_TRUE(TakeErrors().empty());
}

TEST_F(Nakama, ServerErrorsAreRetriedAndKeepTheSessionButAnEmptySuccessDropsIt) {
  SaveOnce();
  http.Requests.clear();
  http.Answer("/rpc/", {503, ""});
  EXPECT_FALSE(Await(storage.SaveUserData("{}", 1)));
  // One save makes six requests, the first and five retries, before it gives up. The session is
  // live, so no login is among them.
  EXPECT_EQ(http.Requests.size(), 6u);
  EXPECT_TRUE(session.IsAuthenticated());
  // A success without a payload counts as a sign of a void session, unlike the 503 above.
  http.Answer("/rpc/", RpcAnswer(R"({"status_code":1})"));
  EXPECT_FALSE(Await(storage.SaveUserData("{}", 1)) || session.IsAuthenticated());
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[SaveUserData] Request")));
}

TEST_F(Nakama, AnUploadNamesTheLevelAndOnlyAFacebookOrAppleSignInAsItsProvider) {
  SaveOnce();
  // Searches from the newest request back, so it gives the latest upload. The body is parsed twice
  // because it is JSON inside a JSON string.
  const auto sent = [&] {
    for (auto request = http.Requests.rbegin(); request != http.Requests.rend(); ++request) {
      if (request->Url.ends_with("/rpc/set_user_data")) return ParseJson(ParseJson(request->Body).get<std::string>());
    }
    return JsonValue();
  };
  LoginPlatformController::Instance().SetGoogleId("g-1");
  EXPECT_TRUE(Await(storage.SaveUserData("{}", 12)));
  EXPECT_EQ(sent()["level"], 12);
  EXPECT_EQ(sent()["provider"], "");
  // The Google id is still set here, and the Facebook one decides the provider.
  LoginPlatformController::Instance().SetFacebookId("fb-1");
  EXPECT_TRUE(Await(storage.SaveUserData("{}", 12)));
  EXPECT_EQ(sent()["provider"], "Facebook");

  // Only status 1 is a save; another keeps the session, as a refusal says nothing of it.
  http.Answer("set_user_data", RpcAnswer(R"({"status_code":0,"payload":{"timestamp":1}})"));
  EXPECT_FALSE(Await(storage.SaveUserData("{}", 12)));
  EXPECT_TRUE(session.IsAuthenticated());
}

TEST_F(Nakama, TheOtherProceduresNeedASession) {
  EXPECT_FALSE(Await(storage.Download()) || Await(storage.Upload({})) ||
               Await(storage.SyncDataWithAuth("1", "facebook", "t")));
  SaveOnce();
  EXPECT_TRUE(Await(storage.Upload({{"note", "hi"}})));
  // A key that was never stored is left out of the packet and does not fail the download.
  EXPECT_EQ(Await(storage.Download({"note", "absent"})), (SavePacket{{"note", "hi"}}));
  // A token that proves nothing gives nothing.
  EXPECT_FALSE(Await(storage.SyncDataWithAuth("unlinked", "facebook", "token")));
  EXPECT_TRUE(Await(storage.FilterUsers(10, 0)).value().Contains(session.Account()->User.Id));
}

TEST_F(Nakama, RepliesAreReadWithoutEverThrowing) {
  using enum RpcResponseCode;
  // Empty text counts as success, an unknown number as Undefined, and a known failure code
  // survives a null payload. A payload of the wrong type turns even status 1 into InvalidResponse.
  const std::pair<const char*, RpcResponseCode> cases[] = {{"", Success},
                                                           {"<html>", InvalidResponse},
                                                           {R"({"status_code":5})", Undefined},
                                                           {R"({"status_code":-994,"payload":null})", DenFull},
                                                           {R"({"status_code":1,"payload":[]})", InvalidResponse}};
  for (const auto& [text, code] : cases) EXPECT_EQ(RpcResponse<int>::Deserialize(text).ResponseCode, code) << text;
  EXPECT_EQ(RpcResponse<int>::Deserialize(R"({"status_code":1,"payload":4})").Data, 4);
  // Unreadable metadata costs an error but not the save, which is still Found.
  EXPECT_EQ(NakamaStorageApi::ParseUserData({{"save_player_data", "{}"}, {"save_metadata", "?"}}).Status, State::Found);
  // The errors come in the order of the calls; the payload of the wrong type adds none.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("Failed to deserialize"), HasSubstr("Undefined response code: 5"),
                                        HasSubstr("[GetUserMetadata]")));
}

}  // namespace
