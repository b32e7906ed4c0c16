/*
 * Runs the game's clients and its settings against the local services in three ways: by calling
 * LocalServices::Handle directly, through the client with the service installed behind it, and
 * over libcurl to a loopback server that can be told to misbehave. ConnectServices or
 * LoopbackServer::Connect has to come before a download, since it decides who answers. Session,
 * storage, settings, clock and data folder are reached through global accessors, so the tests that
 * change player or connection invalidate the session before they log in again.
 */
#include <gmock/gmock.h>

#include <filesystem>
#include <nlohmann/json.hpp>

#include "backend/channel/packets.h"
#include "backend/environment.h"
#include "backend/nakama/nakama_storage_api.h"
#include "base/console.h"
#include "base/format.h"
#include "engine/scene/application.h"
#include "framework/context/service_settings.h"
#include "platform/bitmap.h"
#include "platform/crypto.h"
#include "platform/data_folder.h"
#include "platform/database.h"
#include "platform/device.h"
#include "platform/encoding.h"
#include "platform/fetch.h"
#include "platform/file_system.h"
#include "services/connect.h"
#include "services/local_services.h"
#include "support/engine_test.h"
#include "support/fake_http.h"
#include "support/loopback_server.h"

namespace {

using Fault = LoopbackServer::Fault;
using testing::HasSubstr;
using Services = EngineTest;

NakamaSessionApi& Session() { return NakamaSessionApi::Instance(); }
NakamaStorageApi& Storage() { return NakamaStorageApi::Instance(); }
HttpResponse Download(std::string url) { return Await(Fetch({.Url = std::move(url)})); }

// ConnectServices takes a mode such as "local" or the path of a settings file. The path is worked
// out on each call, so the file lands in whichever data folder is open at that moment.
void ConnectWith(const std::string& settings) {
  const std::string path = DataFolder::PathOf("settings.json");
  FileSystem::Current().Write(path, settings);
  ConnectServices(path);
}

// The export folder becomes the content folder and the bundle lies below it. Its name holds a
// space, which a URL has to write as %20, so each download also exercises the decoding of paths.
void ServeBundle(const std::string& bytes) {
  FileSystem::Current().Write(DataFolder::PathOf("export/bundles/a b.zip"), bytes);
  ServiceSettings::Current().Override(Format(R"({{"local_content_folder": "{0}"}})", DataFolder::PathOf("export")));
}

TEST_F(Services, LocalAlwaysGivesTheTimeAndLetsNothingOutWhileOfflineFailsAll) {
  ConnectServices("local");
  EXPECT_TRUE(Device::Current().IsNetworkReachable());
  // The body is the game clock in Unix seconds: 1799056800 is 2027-01-04 10:00 UTC, the moment at
  // which the clock of these tests starts.
  EXPECT_EQ(Download(Defines::Environment().TimeUrl).Body, "1799056800");
  EXPECT_TRUE(Download("http://services.invalid.example.org/time/").IsNetworkError());
  ConnectServices("offline");
  // Both sides must be false: the device reports no network and the login fails. A reachable
  // device would fail the check before any login is tried.
  EXPECT_FALSE(Device::Current().IsNetworkReachable() || Await(Session().Authenticate()));
}

TEST_F(Services, FaultySettingsNameTheirPlaceAndNeverTheirValue) {
  // The value is 7 + 193 = 200 bytes long, over the limit of 128, while the "hunte" among the
  // cases below has 5 and falls short of 10.
  const std::string longLogin = R"({"player_udid": "hunter2)" + std::string(193, 'x') + "\"}";
  const std::pair<std::string, const char*> cases[] = {
      {"{\n\"server_key\": \"hunter2", "settings.json:2: this is not valid JSON"},
      {"[]", "must be a JSON object"},
      {R"({"sever_key": "hunter2"})", "there is no setting 'sever_key'"},
      {R"({"server_port": "hunter2"})", "'server_port' must be a whole number"},
      {R"({"shared_secret": "hunter2"})", "at least 24 characters"},
      {R"({"player_udid": "hunte"})", "'player_udid' must be empty or 10 to 128 bytes long"},
      {longLogin, "'player_udid' must be empty or 10 to 128 bytes long"},
  };
  for (const auto& [settings, message] : cases) {
    // The message may name the setting but must not quote its value, which can be a key or a
    // secret that would then end up in a log.
    EXPECT_THAT([&] { ConnectWith(settings); },
                testing::ThrowsMessage<ContentError>(testing::AllOf(HasSubstr(message), Not(HasSubstr("hunter2")))));
  }
}

TEST_F(Services, TwoDataFoldersCanShareOneService) {
  // Read before Open moves the root, so that both devices get folders below the test's own and
  // their settings point to the same shared one.
  const std::string scratch = DataFolder::Root();
  for (const char* device : {"/phone", "/tablet"}) {
    DataFolder::Open(scratch + device);
    ConnectWith(Format(R"({{"local_state_folder": "{0}/shared"}})", scratch));
    Session().Invalidate();
    ASSERT_TRUE(Await(Session().Authenticate()));
    // Only the phone finds no save and writes one. The tablet must find the phone's and leave it
    // alone, which is why the last check still reads "/phone".
    if (Await(Storage().LoadUserData()).Status == CloudSave::State::None)
      Await(Storage().SaveUserData(ToJson(SavePacket{{"on", device}}), 1));
  }
  EXPECT_EQ(Await(Storage().LoadUserData()).ProfileJson, R"({"on":"/phone"})");
}

TEST_F(Services, EachInstallIsAPlayerOfItsOwnAndItsSeedNamesItAgain) {
  const std::string scratch = DataFolder::Root();
  // Plays one start of the game: opens the install's folder, sets the seed, connects to the shared
  // store and logs in. The pair it returns holds the device's name and the account the service
  // gave it.
  const auto player = [&](const std::string& install, uint32_t seed) {
    DataFolder::Open(scratch + install);
    Application::Settings().Seed = seed;
    // An empty setting names no player, so the install's own name is the one that counts.
    ServiceSettings::Current().Override(R"({"player_udid": ""})");
    ConnectWith(Format(R"({{"local_state_folder": "{0}/shared"}})", scratch));
    Session().Invalidate();
    EXPECT_TRUE(Await(Session().Authenticate()));
    return std::pair(Defines::GetUniqueIdentifier(), Session().Account()->User.Id);
  };
  const auto phone = player("/phone", 7);
  // The seed is 8 this time and the name is still the one made with 7: a seed counts only while an
  // install has no name yet.
  EXPECT_EQ(player("/phone", 8), phone) << "an install keeps its name from run to run";
  const auto tablet = player("/tablet", 8);
  EXPECT_NE(tablet.first, phone.first);
  EXPECT_NE(tablet.second, phone.second);
  EXPECT_EQ(player("/laptop", 7).first, phone.first) << "the same seed names the same device";

  // A save from before installs had names of their own stays the player it was.
  FileSystem::Current().Write(scratch + "/old/preferences.db", "");
  // The preferences file, though empty, marks the folder as one that was in use before, so seed 9
  // makes no new name and the fixed one is used.
  EXPECT_EQ(player("/old", 9).first, "local-device");
}

TEST_F(Services, ADamagedStoreIsSetAsideOnceAndStartsAnew) {
  const std::string path = DataFolder::PathOf("services.db");
  // Neither random bytes nor a run of one letter can be opened as a database, so each must be set
  // aside with one warning and replaced by a store that takes a new table.
  for (const std::string& junk : {Crypto::RandomBytes(20000), std::string(3000, 'x')}) {
    FileSystem::Current().Write(path, junk);
    int warnings = 0;
    const ListenerToken listener = Console::Written().Add([&](Severity severity, std::string_view text) {
      warnings += severity == Severity::Warning && text.find("damaged") != text.npos;
    });
    LocalServices services;
    services.Store().Execute("CREATE TABLE IF NOT EXISTS probe (a)");
    LocalServices().Store();  // the next start finds a sound file
    // The listener holds a reference to the counter, which is local to this pass, so it must be
    // gone before the pass ends.
    Console::Written().Remove(listener);
    EXPECT_EQ(warnings, 1);
    EXPECT_TRUE(FileSystem::Current().FileExists(path + ".damaged"));
    // Without this the next pass would find the file of this one and its check would prove
    // nothing.
    std::filesystem::remove(path + ".damaged");
  }
}

TEST_F(Services, AStoreOutOfReachIsToldOnceAndItsCallsFailAsIfTheServicesWereDown) {
  // Two folders that cannot hold a store: one whose parent is a plain file, and one where a
  // directory already has the name of the database.
  FileSystem::Current().Write(DataFolder::PathOf("a file"), "not a folder");
  std::filesystem::create_directories(DataFolder::PathOf("taken/services.db"));
  for (const std::string& folder : {DataFolder::PathOf("a file/state"), DataFolder::PathOf("taken")}) {
    ServiceSettings::Current().Override(DumpJson({{"local_state_folder", folder}}));
    LocalServices services;
    // The store is not opened until it is needed, so nothing has failed yet. The flag is static
    // and the first pass leaves it set, so the second pass also shows that a new service starts
    // with it cleared.
    EXPECT_FALSE(LocalServices::IsStoreOutOfReach());
    const HttpRequest login{HttpMethod::Post,
                            "/v2/account/authenticate/device",
                            {{"Authorization", "Basic " + Base64::Encode("defaultkey:")}},
                            R"({"id":"0123456789"})"};
    for (int call = 0; call < 9; ++call) EXPECT_TRUE(services.Handle(login).IsNetworkError()) << folder;
    EXPECT_TRUE(LocalServices::IsStoreOutOfReach());
    // Nine calls failed but one error is logged, so a broken folder does not flood the log. Taking
    // the errors also empties the list for the next pass.
    EXPECT_THAT(TakeErrors(), testing::ElementsAre(HasSubstr("cannot keep anything"))) << folder;
  }
}

TEST_F(Services, TheGameServerChecksKeysTokensAndBodies) {
  // The client logs in the usual way and the service behind it is then asked directly, which lets
  // the test send headers and bodies that the client would not.
  LocalServices& services = FakeHttp::Install().Services;
  ASSERT_TRUE(Await(Session().Authenticate()));
  const std::string bearer = "Bearer " + Session().Session()->AuthToken;
  const auto status = [&](const char* path, const std::string& authorization, const char* body) {
    return services.Handle({HttpMethod::Post, path, {{"Authorization", authorization}}, body}).Status;
  };
  EXPECT_EQ(status("/v2/rpc/filter_users", bearer, R"("{}")"), 200);
  EXPECT_EQ(status("/v2/account/authenticate/device", "Basic d3Jvbmc6", R"({"id":"0123456789"})"), 401);
  // No header at all, an altered token, and the refresh token, which belongs to the same session
  // but must not pass as an access token.
  for (const std::string& forged : {std::string(), bearer + "x", "Bearer " + Session().Session()->RefreshToken}) {
    EXPECT_EQ(status("/v2/rpc/filter_users", forged, R"("{}")"), 401);
  }
  // The body of an rpc is a JSON string that holds JSON, hence the double quotes. The four faults
  // are a bare object, text that is no JSON, a string that holds an array, and an entry that is a
  // number where text is wanted.
  for (const char* body : {"{}", "garbage", R"("[1]")", R"("{\"data\":{\"a\":\"1\",\"b\":2}}")"}) {
    EXPECT_EQ(status("/v2/rpc/save_upload", bearer, body), 400) << body;
  }
  // The last body held a good entry "a" beside the bad "b". Finding nothing under "a" shows that
  // an upload is refused as a whole and not stored in part.
  EXPECT_EQ(Await(Storage().Download({"a"})), SavePacket());
  EXPECT_EQ(status("/v2/rpc/unknown", bearer, ""), 404);
  EXPECT_EQ(status("/command/version", "", "AAAA"), 400);
  // The same token and body passed at the top of the test, so only the two hours can make the
  // difference.
  Clock::Advance(TimeSpan::FromHours(2));
  EXPECT_EQ(status("/v2/rpc/filter_users", bearer, R"("{}")"), 401);
}

TEST_F(Services, TheContentServerKeepsToItsFolderAndKnowsUnchangedFiles) {
  ConnectServices("local");
  ServeBundle("bundle");
  FileSystem::Current().Write(DataFolder::PathOf("private"), "x");
  const std::string cdn = Defines::Environment().CdnUrl;
  // The query is no part of the file's name: the request below leaves it out and still matches the
  // etag given here.
  const HttpResponse first = Download(cdn + "/bundles/a%20b.zip?v=1");
  EXPECT_EQ(first.Body, "bundle");
  EXPECT_EQ(Await(Fetch({.Url = cdn + "/bundles/a%20b.zip", .Headers = {{"If-None-Match", first.Headers.Get("etag")}}}))
                .Status,
            304);
  // The private file exists, so a 404 means refusal and not absence. The encoded form matters
  // because the path is decoded on its way to the disk: a check made only on the raw text would
  // let it through. A folder is no file and gets the same answer.
  for (const std::string& path : {std::string("/../private"), std::string("/%2E%2E%2Fprivate"), std::string("/bundles"),
                                  "/" + DataFolder::PathOf("private")}) {
    EXPECT_EQ(Download(cdn + path).Status, 404) << path;
  }
}

TEST_F(Services, TheContentServerDrawsTheEventPicturesThatShipWithTheGame) {
  ConnectServices("local");
  const std::string cdn = Defines::Environment().CdnUrl;
  const HttpResponse chef = Download(cdn + "/content/foodTruck/(NewYork,0)_Chef.png");
  ASSERT_EQ(chef.Status, 200);
  const Bitmap picture = Bitmap::Decode(chef.Body);
  EXPECT_EQ(picture.Width(), 256);
  EXPECT_EQ(picture.Height(), 256);
  // The centre is painted and the corner is clear, which neither an empty picture nor a filled
  // square would satisfy.
  EXPECT_GT(picture.At(128, 128).a, 0);
  EXPECT_EQ(picture.At(2, 2).a, 0);
  // Only a drawing of that name answers, and only as the picture it stands for.
  for (const std::string path : {"/content/foodTruck/(Nowhere,0)_Chef.png", "/content/foodTruck/(NewYork,0)_Chef.svg",
                                 "/cdn/content/foodTruck/(NewYork,0)_Chef.svg", "/../art/palette.xml"}) {
    EXPECT_EQ(Download(cdn + path).Status, 404) << path;
  }
}

TEST_F(Services, OverLibcurlTheClientsWorkAndSurviveBadAnswers) {
  LoopbackServer server;
  server.Connect();
  ASSERT_TRUE(Await(Session().Authenticate()));
  EXPECT_EQ(Await(Storage().LoadUserData()).Status, CloudSave::State::None);
  // The letter outside ASCII shows that the text keeps its encoding on the way to the server and
  // back.
  EXPECT_TRUE(Await(Storage().SaveUserData(R"({"Name":"é"})", 3)));
  EXPECT_EQ(Await(Storage().LoadUserData()).ProfileJson, R"({"Name":"é"})");
  EXPECT_TRUE(Await(NetWorkController::AsyncPostSuccess(VersionRequest(""))));

  for (const Fault fault : {Fault::Status500, Fault::Garbage, Fault::CutOff}) {
    server.SetFault(fault);
    // Failed must stay apart from None: a broken answer read as "no save" could lead the game to
    // write over a good one.
    EXPECT_EQ(Await(Storage().LoadUserData()).Status, CloudSave::State::Failed);
    EXPECT_FALSE(Await(NetWorkController::AsyncPostSuccess(VersionRequest(""))));
    EXPECT_EQ(TakeErrors().size(), 1u);
  }
  server.SetFault(Fault::Garbage);
  // The session from the start of the test is still held, so it has to be dropped before a login
  // can fail.
  Session().Invalidate();
  EXPECT_FALSE(Await(Session().Authenticate()));
}

TEST_F(Services, OverLibcurlASilentServerTimesOutWhileFramesGoOn) {
  LoopbackServer server;
  server.Connect();
  server.SetFault(Fault::Silence);
  const auto waiting = Fetch({.Url = server.Url("/time/"), .TimeoutSeconds = 0.5f});
  RunFrames(10);
  // The server never answers, yet ten frames have run and the fetch is still pending: waiting does
  // not block the frame loop.
  EXPECT_TRUE(waiting.IsRunning());
  EXPECT_EQ(Await(waiting).Failure, HttpFailure::Timeout);
  // Neither is a web address, one by its scheme and the other for want of a host, so both must end
  // as network errors and no local file is read.
  for (const char* url : {"file:///etc/passwd", "user/deleteAccount"}) EXPECT_TRUE(Download(url).IsNetworkError());
}

TEST_F(Services, OverLibcurlHalfABundleIsProgressButNeverAResult) {
  LoopbackServer server;
  server.Connect();
  ServeBundle(std::string(400'000, 'b'));
  const std::string url = server.Url("/cdn/bundles/a%20b.zip");
  EXPECT_EQ(Download(url).Body.size(), 400'000u);
  server.SetFault(Fault::CutOff);
  const HttpResponse cut = Download(url);
  // The bytes that did arrive are dropped, so a caller cannot take half a bundle for a whole one.
  EXPECT_TRUE(cut.IsNetworkError() && !cut.IsSuccess() && cut.Body.empty());

  server.SetFault(Fault::Stall);
  // Sent through the client and not through Fetch, because the transfer itself is needed to read
  // its progress and to wait on it a second time.
  const auto transfer = HttpClient::Current().Send({.Url = url});
  const auto waiting = AwaitTransfer(transfer);
  // Half of 400,000 bytes gives a ratio that a float holds exactly, so comparing for equality
  // works here.
  Await(Wait::Until([&] { return transfer->Progress() == 0.5f; }));
  waiting.Cancel();
  // Cancelling the task that waits also ends the transfer below it, which the second wait on the
  // same transfer makes visible.
  EXPECT_EQ(Await(AwaitTransfer(transfer)).Failure, HttpFailure::Cancelled);
}

TEST_F(Services, OverLibcurlAnUntrustedCertificatePassesOnlyWithItsPin) {
  const LoopbackServer server(true);
  server.Connect();
  // A status of 0 means that no HTTP answer came at all. With no pin the certificate faces the
  // ordinary check and fails it, and a pin that does not match is no better.
  const auto status = [&](std::string pin) {
    return Await(Fetch({.Url = server.Url("/time/"), .PinnedPublicKey = pin})).Status;
  };
  EXPECT_EQ(status(server.PublicKeyHex()), 200);
  EXPECT_EQ(status(""), 0);
  EXPECT_EQ(status("04AB"), 0);
}

}  // namespace
