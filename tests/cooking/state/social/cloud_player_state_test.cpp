/*
 * Drives the cloud player state store against a fake HTTP back end and checks which of two
 * competing copies survives an upload. The fixture starts a campaign, waits for the connector to
 * log in, then builds stores around a comparator with a canned answer. Tests plant a server copy
 * straight in the fake's database, upload through the store, run simulated time so that the reply
 * arrives, and compare the upload's status with the stored row. The order matters: a planted copy
 * must be there before the upload that is to meet it. The closing test exercises the JSON text
 * helpers alone, without the fixture.
 */
#include <gmock/gmock.h>

#include "backend/braincloud/cloud_player_state.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_clans.h"
#include "platform/database.h"
#include "support/campaign_test.h"
#include "support/fake_http.h"

namespace {

// Gives the same verdict whatever it is shown and records what it was asked about, so a test can
// check both the outcome of a conflict and whether the comparator was consulted at all.
struct FixedComparator final : IStateComparator<JsonValue> {
  explicit FixedComparator(StateCompareResult answer) : Answer(answer) {}
  StateCompareResult Compare(const JsonValue& remote) override {
    Seen.push_back(remote);
    return Answer;
  }
  StateCompareResult Answer;
  // Holds copies in call order. Staying empty is itself a result, which the forced upload test
  // relies on.
  std::vector<JsonValue> Seen;
};

class CloudPlayerState : public CampaignTest {
 protected:
  // The fake is installed in the constructor, ahead of SetUp, so it is already in place when the
  // campaign starts and the connector logs in.
  CloudPlayerState() : Http(FakeHttp::Install()) {}

  void SetUp() override {
    CampaignTest::SetUp();
    StartCampaign("", {}, "cfg_ver='7' braincloud='true' braincloud_clans='true'");
    RunSeconds(3);
    // A fatal failure here makes the test framework skip the test body, so no test runs against a
    // connector that never logged in.
    ASSERT_TRUE(Connector().IsConnected());
  }
  static ICloudConnector& Connector() { return *Controller_Brain_Cloud::Instance()->Connector().AnonymousConnector; }
  // Replaces _comparator as well as building a store. After a second call the member refers to the
  // new comparator, so what the earlier one saw must be checked before calling this again.
  std::unique_ptr<JsonCloudPlayerController_State> Store(StateCompareResult answer = StateCompareResult::Local) {
    _comparator = std::make_shared<FixedComparator>(answer);
    return std::make_unique<JsonCloudPlayerController_State>(Connector(), _comparator);
  }
  // Starts an unforced upload and runs one second for the exchange to finish. If the promise is
  // still open or was rejected, the test is marked failed and a default result comes back, so
  // Value() is not read from an unresolved promise.
  StateUploadResult<JsonValue> Upload(const std::unique_ptr<JsonCloudPlayerController_State>& store,
                                      const JsonValue& state, int stateVersion, int entityVersion,
                                      bool important = true, const std::string& client = "1.2.3") {
    const auto upload = store->UploadState(client, stateVersion, entityVersion, state, important, false);
    RunSeconds(1);
    EXPECT_TRUE(upload.IsResolved());
    return upload.IsResolved() ? upload.Value() : StateUploadResult<JsonValue>();
  }
  /// The server's copy as another device would have written it.
  void ServerHas(int version, int stateVersion, const JsonValue& body, const std::string& client = "1.2.3") {
    // Two different versions are in play: stateVersion travels inside the stored document, while
    // version goes in the row's own column and is what an upload's entityVersion is matched
    // against.
    const JsonValue storage = {{"clientVersion", client}, {"stateVersion", stateVersion}, {"body", body}};
    // Replacing the row lets a test move the server on without the store noticing, which is how
    // the conflicts are set up.
    Http.Services.Store().Execute("INSERT OR REPLACE INTO bc_singletons VALUES ('State', ?, ?, ?)",
                                  {Controller_Clans::PlayerId(), version, DumpJson(storage)});
  }
  JsonValue ServerBody() {
    const auto row = Http.Services.Store().QueryRow("SELECT data FROM bc_singletons WHERE owner_id = ?",
                                                    {Controller_Clans::PlayerId()});
    // Gives a null value both when the player has no row and when the stored document has no body.
    return row ? ParseJson((*row)[0].Text()).value("body", JsonValue()) : JsonValue();
  }

  FakeHttp& Http;
  std::shared_ptr<FixedComparator> _comparator;
};

TEST_F(CloudPlayerState, TheFirstUploadWritesAndAnEarlyOneWaitsItsTurn) {
  auto store = Store();
  const auto first = Upload(store, {{"coins", 5}}, 1, 0);
  EXPECT_EQ(first.Status, StateUploadStatus::Updated) << "no copy on the server yet, so it writes from version 0";
  EXPECT_EQ(first.NewVersion, 1);
  EXPECT_EQ(ServerBody(), JsonValue({{"coins", 5}}));
  const auto early = Upload(store, {{"coins", 6}}, 2, 1, false);
  EXPECT_FALSE(early.IsValid()) << "within the interval and not important";
  EXPECT_EQ(ServerBody(), JsonValue({{"coins", 5}}));
  const auto important = Upload(store, {{"coins", 7}}, 2, 1);
  EXPECT_EQ(important.NewVersion, 2) << "an important one goes at once";
  EXPECT_EQ(important.Status, StateUploadStatus::Updated) << "from the version it was given, not the cached read's";

  // A logout forgets the cached copy and the wait: the next upload reads the server again and may go at once.
  Connector().Logout(false);
  Connector().Login(false);
  RunSeconds(1);
  ASSERT_TRUE(Connector().IsConnected());
  // The row moves to version 6 and, more to the point, state version 3, which is above the 2
  // uploaded next. Only a fresh read can reveal that.
  ServerHas(6, 3, {{"coins", 60}});
  EXPECT_EQ(Upload(store, {{"coins", 8}}, 2, 2, false).Status, StateUploadStatus::FutureStateVersion)
      << "the copy read before the logout had no newer state";
}

// A copy on the server that does not read as a state is reported, and nothing is written over it.
TEST_F(CloudPlayerState, AnUnreadableCopyOnTheServerIsReportedAndKept) {
  // The state version is text where a number belongs, so the document parses as JSON but cannot be
  // read as a state.
  const JsonValue storage = {{"clientVersion", "1.2.3"}, {"stateVersion", "soon"}, {"body", {{"coins", 50}}}};
  Http.Services.Store().Execute("INSERT OR REPLACE INTO bc_singletons VALUES ('State', ?, ?, ?)",
                                {Controller_Clans::PlayerId(), 4, DumpJson(storage)});
  auto store = Store();
  const auto upload = store->UploadState("1.2.3", 2, 4, {{"coins", 1}}, true, false);
  RunSeconds(1);
  // Accepts a promise that is rejected, still open, or resolved with another status; the one
  // outcome ruled out is a reported write.
  EXPECT_FALSE(upload.IsResolved() && upload.Value().Status == StateUploadStatus::Updated);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("ReadSingleton: exception:")));
  EXPECT_EQ(ServerBody(), JsonValue({{"coins", 50}}));
}

TEST_F(CloudPlayerState, ANewerCopyOnTheServerIsNotOverwritten) {
  const std::tuple<int, std::string, StateUploadStatus> cases[] = {
      {3, "1.2.3", StateUploadStatus::FutureStateVersion},
      {2, "1.10.0", StateUploadStatus::FutureClientVersion},
  };
  for (const auto& [stateVersion, client, status] : cases) {
    ServerHas(4, stateVersion, {{"coins", 50}}, client);
    // A new store per case keeps what the previous case read from deciding this one.
    auto store = Store();
    // The upload names version 4, the same as the row, so the refusal comes from the newer copy
    // and not from a version clash.
    EXPECT_EQ(Upload(store, {{"coins", 1}}, 2, 4).Status, status) << client;
    EXPECT_EQ(ServerBody(), JsonValue({{"coins", 50}}));
  }
}

TEST_F(CloudPlayerState, AConflictGoesToTheCopyThatTheComparatorPrefers) {
  auto remote = Store(StateCompareResult::Remote);
  ServerHas(1, 1, {{"coins", 1}});
  // Moves the row from version 1 to 2 and leaves the store with a read of its own, made before the
  // other device's write.
  Upload(remote, {{"coins", 2}}, 1, 1);
  ServerHas(5, 1, {{"coins", 30}});  // another device wrote since
  // Based on version 2 while the row is at 5, so the write clashes and the comparator is given the
  // server's 30.
  const auto lost = Upload(remote, {{"coins", 3}}, 1, 2);
  EXPECT_EQ(lost.Status, StateUploadStatus::ConflictResolvedByRemote);
  EXPECT_TRUE(lost.ShouldReplace());
  EXPECT_EQ(lost.RemoteState, JsonValue({{"coins", 30}}));
  EXPECT_THAT(_comparator->Seen, testing::ElementsAre(JsonValue({{"coins", 30}})));
  EXPECT_EQ(ServerBody(), JsonValue({{"coins", 30}})) << "the caller takes the server's copy; nothing is written";

  auto local = Store(StateCompareResult::Local);
  ServerHas(7, 1, {{"coins", 40}});
  // Based on version 3 against a row at 7. The local copy wins, so it is written on top of 7 and
  // the row becomes 8.
  const auto won = Upload(local, {{"coins", 4}}, 1, 3);
  EXPECT_EQ(won.Status, StateUploadStatus::ConflictResolvedByLocal);
  EXPECT_EQ(won.NewVersion, 8) << "written again over the newer copy";
  EXPECT_EQ(ServerBody(), JsonValue({{"coins", 4}}));
}

// A forced upload writes over a newer copy, and wins a conflict without asking the comparator.
TEST_F(CloudPlayerState, AForcedUploadOverwritesANewerCopyAndWinsItsConflict) {
  // The comparator would answer Remote, so a local win shows that it was not asked.
  auto store = Store(StateCompareResult::Remote);
  ServerHas(4, 3, {{"coins", 50}}, "9.0.0");
  // All three checks are against this upload: state version 2 under 3, client 1.2.3 under 9.0.0,
  // and base version 1 under 4. Forcing passes them and writes version 5.
  const auto forced = store->UploadState("1.2.3", 2, 1, {{"coins", 9}}, true, true);
  RunSeconds(1);
  ASSERT_TRUE(forced.IsResolved());
  EXPECT_EQ(forced.Value().Status, StateUploadStatus::ConflictResolvedByLocal);
  EXPECT_EQ(forced.Value().NewVersion, 5);
  EXPECT_EQ(ServerBody(), JsonValue({{"coins", 9}}));
  EXPECT_TRUE(_comparator->Seen.empty());
}

// The XML form keeps the document's text as the body, and gives the comparator the server's document.
TEST_F(CloudPlayerState, AnXmlStateTravelsAsItsText) {
  struct Newer final : IStateComparator<XmlDocument> {
    StateCompareResult Compare(const XmlDocument& remote) override {
      // Looks for the digit in the document's text, so only the planted coins="7" yields Remote; 5
      // and 6 do not contain it.
      return remote.Root().OuterXml().find("7") != std::string::npos ? StateCompareResult::Remote
                                                                     : StateCompareResult::Local;
    }
  };
  XmlCloudPlayerController_State store(Connector(), std::make_shared<Newer>());
  const auto written = store.UploadState("1.2.3", 1, 0, XmlDocument::Parse("<root coins=\"5\"/>"), true, false);
  RunSeconds(1);
  ASSERT_TRUE(written.IsResolved());
  EXPECT_EQ(written.Value().Status, StateUploadStatus::Updated);
  EXPECT_EQ(ServerBody(), JsonValue(XmlDocument::Parse("<root coins=\"5\"/>").OuterXml()));
  ServerHas(9, 1, XmlDocument::Parse("<root coins=\"7\"/>").OuterXml());
  const auto lost = store.UploadState("1.2.3", 1, 1, XmlDocument::Parse("<root coins=\"6\"/>"), true, false);
  RunSeconds(1);
  ASSERT_TRUE(lost.IsResolved());
  EXPECT_TRUE(lost.Value().ShouldReplace());
  // Both sides are parsed and written out again, so differences in formatting do not fail the
  // comparison.
  EXPECT_EQ(XmlDocument::Parse(lost.Value().RemoteState).Root().OuterXml(),
            XmlDocument::Parse("<root coins=\"7\"/>").Root().OuterXml());
}

TEST_F(CloudPlayerState, WithoutAConnectionNothingIsAsked) {
  auto store = Store();
  Connector().Logout(false);
  RunSeconds(1);
  ASSERT_FALSE(Connector().IsConnected());
  const auto upload = store->UploadState("1.2.3", 1, 0, JsonValue::object(), true, false);
  // Checked without running any time after the call: the promise is already rejected when
  // UploadState returns.
  ASSERT_TRUE(upload.IsRejected());
  EXPECT_EQ(ServerBody(), JsonValue());
}

/// Brings a body of the first form, which counted "gold", up to "coins".
struct Migrating final : RawStateHandler<JsonValue> {
  JsonValue CreateStateFromContainerWithMigration(const RawSingletonReply& outer, const JsonValue& body) override {
    Seen.push_back(outer.EntityId + "@" + std::to_string(outer.Version));
    // A body without "gold" passes through untouched, so migrating an already current body changes
    // nothing.
    if (!body.contains("gold")) return body;
    return {{"coins", body["gold"]}};
  }
  JsonValue CreateEmptyContainer() override { return JsonValue::object(); }
  std::vector<std::string> Seen;
};

TEST_F(CloudPlayerState, ARawHandlerMigratesTheServersCopyBeforeTheComparatorSeesIt) {
  const auto handler = std::make_shared<Migrating>();
  _comparator = std::make_shared<FixedComparator>(StateCompareResult::Remote);
  JsonCloudPlayerController_State store(Connector(), _comparator, StateDefaults::EntityType, StateDefaults::MinInterval,
                                        handler);
  ServerHas(4, 1, {{"gold", 12}});
  const auto lost = store.UploadState("1.2.3", 1, 1, {{"coins", 3}}, true, false);
  RunSeconds(1);
  ASSERT_TRUE(lost.IsResolved());
  EXPECT_EQ(lost.Value().Status, StateUploadStatus::ConflictResolvedByRemote);
  EXPECT_EQ(lost.Value().RemoteState, JsonValue({{"coins", 12}}));
  EXPECT_THAT(_comparator->Seen, testing::ElementsAre(JsonValue({{"coins", 12}})));
  // Stops the test if the count is off, which also protects the index into Seen below.
  ASSERT_EQ(handler->Seen.size(), 2u) << "the first read and the one after the clash";
  EXPECT_THAT(handler->Seen[0], testing::EndsWith("@4"));
  // The reported version stays at the server's 4, since losing the conflict writes nothing.
  EXPECT_EQ(lost.Value().ToString(), R"(Status: ConflictResolvedByRemote, NewVersion: 4, RemoteState: {"coins":12})");

  // Replies that cannot be read.
  EXPECT_THAT([&] { handler->HandleJson("oops"); },
              testing::ThrowsMessage<JsonException>(testing::HasSubstr(
                  "RawStateHandler.CreateOuterContainer: failed to tokenize state with result InvalidStartToken")));
  EXPECT_THROW(handler->HandleJson(R"({"data": {"data": {"body": 5}}})"), JsonException) << "a body that is no object";
  const DownloadStateResult empty = handler->HandleJson(R"({"status": 200})");
  EXPECT_FALSE(empty.RemoteState) << "no entity in the reply";
}

TEST(TypedJsonUtils, EmptyValidAndTokenized) {
  // Empty and valid are separate questions: "" is empty but not valid, while "{}" is both. A bare
  // 5 is refused because a state must start as an object or array. The last row counts as valid
  // yet fails to tokenize, so IsValidJson does not promise that the text will parse.
  for (const auto& [text, isEmpty, isValid, result] :
       std::initializer_list<std::tuple<const char*, bool, bool, JsonTokenizeResult>>{
           {"", true, false, JsonTokenizeResult::NullInput},
           {"{}", true, true, JsonTokenizeResult::Success},
           {"[]", true, true, JsonTokenizeResult::Success},
           {"  ", false, false, JsonTokenizeResult::InvalidStartToken},
           {"{\"a\": 1}", false, true, JsonTokenizeResult::Success},
           {"5", false, false, JsonTokenizeResult::InvalidStartToken},
           {"{\"a\": }", false, true, JsonTokenizeResult::TokenizeException}}) {
    EXPECT_EQ(TypedJsonUtils::IsEmptyJson(text), isEmpty) << text;
    EXPECT_EQ(TypedJsonUtils::IsValidJson(text), isValid) << text;
    JsonValue tree;
    EXPECT_EQ(TypedJsonUtils::TokenizeStateJson(text, true, tree), result) << text;
  }
  JsonValue tree;
  ASSERT_EQ(TypedJsonUtils::TokenizeStateJson(R"({"__type": "Box"})", true, tree), JsonTokenizeResult::Success);
  EXPECT_EQ(tree.value("$type", ""), "Box") << "the back end's type marker becomes ours";
}

}  // namespace
