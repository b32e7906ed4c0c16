#include <gmock/gmock.h>

#include "backend/braincloud/braincloud_connectors.h"
#include "base/format.h"
#include "base/json.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_time.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_clans.h"
#include "cooking/state/social/controller_shared_state.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/state/social/controller_tournament.h"
#include "events/backend_events.h"
#include "events/battle_pass_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "framework/xml/xml_document.h"
#include "platform/database.h"
#include "platform/sign_in.h"
#include "support/campaign_test.h"
#include "support/fake_http.h"

namespace {

/// A sign-in that lists friends, as a phone's social sign-in with the friends' permission does.
class FriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
  std::vector<PlatformFriend> Friends() const override { return {{"ann", "Ann"}, {"bob", "Bob"}, {"cy", "Cy"}}; }
};

class SharedState : public CampaignTest {
 protected:
  SharedState() : Http(FakeHttp::Install()) {}

  /// `defs` are further elements of the definitions.
  void Start(const std::string& defs = {}) {
    StartCampaign(defs, {}, "cfg_ver='7' braincloud='true' braincloud_clans='true'");
    Win(Paris(0, 0));
    RunSeconds(3);
    ASSERT_TRUE(Controller_Brain_Cloud::Instance()->Connector().AnonymousConnector->IsConnected());
  }

  /// Signed in with three friends; only Ann and Cy have published a record.
  void StartWithFriends() {
    SignInKit::Install(std::make_unique<FriendsSignIn>());
    for (const char* friendId : {"ann", "cy"}) {
      Store().Execute(
          "INSERT INTO bc_entities (entity_id, type, owner_id, rave_id, version, data) VALUES (?, 'player_entity', ?, "
          "?, 1, ?)",
          {std::string("e-") + friendId, std::string("p-") + friendId, friendId,
           DumpJson(JsonValue{{"raveId", friendId}, {"displayName", friendId}})});
    }
    Start();
    Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  }
  /// Started and published once, with the next publication due: the first one's time.
  DateTime PublishedOnceAndDueAgain() {
    Start();
    RunSeconds(3);
    const DateTime first = Shared().LocalState().LastPublishTime;
    Shared().EnqueuePublishState();
    Skip(TimeSpan::FromMinutes(6));
    return first;
  }
  int EntityReads() const { return Requests("GET_ENTITY_PAGE"); }
  int Requests(const std::string& operation) const {
    int count = 0;
    for (const HttpRequest& request : Http.Requests) count += request.Body.find(operation) != std::string::npos;
    return count;
  }

  static Controller_Shared_State& Shared() { return *Controller_Shared_State::Instance(); }
  /// The ids of one fetch, and after how many minutes a known record is read again.
  static void ExpectBatchAndReread(int batch, int dueAfterMinutes) {
    EXPECT_EQ(Shared().MaxStateBatchCount(), batch);
    Shared().ApplyState("p-zed", R"({"raveId":"zed","displayName":"Zed"})");
    Skip(TimeSpan::FromMinutes(dueAfterMinutes - 1));
    RunFrames(2);
    Shared().RequireExternalState("p-zed");
    EXPECT_FALSE(Shared().HasHighPriorityRequest()) << "read just under the interval ago";
    Skip(TimeSpan::FromMinutes(2));
    RunFrames(2);
    Shared().RequireExternalState("p-zed");
    EXPECT_TRUE(Shared().HasHighPriorityRequest());
  }
  Database& Store() { return Http.Services.Store(); }

  FakeHttp& Http;
};

TEST_F(SharedState, ThePlayerPublishesTheirRecordAfterLoggingIn) {
  Start();
  RunSeconds(3);
  const std::string me = Controller_Clans::PlayerId();
  const auto row = Store().QueryRow("SELECT data FROM bc_entities WHERE owner_id = ? AND type = 'player_entity'", {me});
  ASSERT_TRUE(row) << "published once the server's time is known";
  const JsonValue record = ParseJson((*row)[0].Text());
  EXPECT_FALSE(record.value("displayName", "").empty());
  EXPECT_TRUE(SubLevelId::FromString(record["progress"].value("progress", "")).LevelId().IsExists());
  EXPECT_GT(Shared().LocalState().LastPublishTime, DateTime::UnixEpoch());
  EXPECT_EQ(Shared().Status(), Controller_Shared_State::ProcessStatus::Processing);
  EXPECT_TRUE(record["serverUserCode"].is_null()) << "no code from the save's synchronisation yet";

  // Once the synchronisation has given the player a code, the next publication carries it.
  Controller_Download::Instance()->Load(XmlDocument::Parse(R"(<root user_code="K7Q"/>)").Root());
  ASSERT_EQ(Controller_Download::Instance()->UserCode(), "K7Q");
  const DateTime published = Shared().LocalState().LastPublishTime;
  Shared().EnqueuePublishState();
  Skip(TimeSpan::FromMinutes(6));
  RunSeconds(3);
  ASSERT_GT(Shared().LocalState().LastPublishTime, published);
  const auto again =
      Store().QueryRow("SELECT data FROM bc_entities WHERE owner_id = ? AND type = 'player_entity'", {me});
  ASSERT_TRUE(again);
  EXPECT_EQ(ParseJson((*again)[0].Text())["serverUserCode"], "K7Q");
}

TEST_F(SharedState, ABatchOfMoreThanTenIdsComesBackWholeAndIsFoundAfterARestart) {
  Start();
  std::vector<std::string> ids;
  for (int i = 0; i < 12; ++i) ids.push_back(Format("npc-{0}-{1}", i / 6, i % 6));
  int announced = 0;
  const ListenerToken token = EventManager::Subscribe<SharedState_Data_Player_Shared_StateAdded>(
      &Http, [&](const SharedState_Data_Player_Shared_StateAdded&) { ++announced; });
  for (const std::string& id : ids) Shared().RequireExternalState(id);
  EXPECT_TRUE(Shared().HasHighPriorityRequest());
  RunSeconds(4);
  EventManager::Unsubscribe<SharedState_Data_Player_Shared_StateAdded>(token);
  EXPECT_EQ(announced, 12);
  EXPECT_FALSE(Shared().HasHighPriorityRequest());
  for (const std::string& id : ids) {
    const auto state = Shared().TryGetSharedStateForBrainCloudId(id);
    ASSERT_TRUE(state) << id << " past the tenth is not lost";
    EXPECT_FALSE(state->DisplayName.empty());
    EXPECT_EQ(state->Kind, PlayerKind::External);
  }

  // A read that a forced update overtakes still brings its record.
  Http.Hold("/dispatcherv2");
  Shared().RequireExternalState("npc-2-0");
  RunFrames(5);
  ASSERT_EQ(Shared().Status(), Controller_Shared_State::ProcessStatus::UpdateProgress);
  Shared().ForceUpdate();
  EXPECT_EQ(Shared().Status(), Controller_Shared_State::ProcessStatus::Processing);
  Http.Release();
  RunSeconds(1);
  EXPECT_TRUE(Shared().TryGetSharedStateForBrainCloudId("npc-2-0"));

  // Known a minute ago: nothing to fetch.
  Shared().RequireExternalState(ids[0]);
  EXPECT_FALSE(Shared().HasHighPriorityRequest());
  // An id without a record leaves the queue once asked for.
  Shared().RequireExternalState("nobody");
  RunSeconds(4);
  EXPECT_FALSE(Shared().HasHighPriorityRequest());
  EXPECT_FALSE(Shared().TryGetSharedStateForBrainCloudId("nobody"));

  State().Save();  // as the game does on the way out
  std::vector<std::string> loaded;
  const ListenerToken load = EventManager::Subscribe<SharedState_Data_Player_Shared_StateAdded>(
      &Http, [&](const SharedState_Data_Player_Shared_StateAdded& e) {
        EXPECT_EQ(e.BrainCloudId, e.Data_Player_Shared_State->BrainCloudId);
        loaded.push_back(e.BrainCloudId);
      });
  RestartCooking();
  RunSeconds(1);
  EventManager::Unsubscribe<SharedState_Data_Player_Shared_StateAdded>(load);
  for (const std::string& id : ids) EXPECT_TRUE(Shared().TryGetSharedStateForBrainCloudId(id)) << id;
  EXPECT_EQ(std::ranges::count(loaded, ids[0]), 1) << "the load tells each stored record once";
  EXPECT_GE(loaded.size(), ids.size());
}

TEST_F(SharedState, ARecordWithoutProgressOrPassKeepsWhatWasKnownOfThem) {
  Start();
  Shared().ApplyState("p-zed", R"j({"raveId":"zed","displayName":"Zed","progress":{"activity":"2027-01-03T09:00:00Z",)j"
                               R"j("progress":"(((Paris,0),5),1)","avatar":"(Paris,2,False)"},)j"
                               R"j("eventData":{"battlePass":{"premium":true}}})j");
  Shared().ApplyState("p-zed", R"({"raveId":"zed","displayName":"Zedd"})");
  const auto zed = Shared().TryGetSharedStateForRaveId("zed");
  ASSERT_TRUE(zed);
  EXPECT_EQ(zed->DisplayName, "Zedd");
  EXPECT_EQ(zed->Progress, SubLevelId("Paris", 0, 5, 1));
  EXPECT_EQ(zed->Avatar, AvatarId("Paris", 2, false));
  EXPECT_EQ(zed->LastActivity, DateTime(2027, 1, 3, 9, 0, 0));
  EXPECT_TRUE(zed->BattlePassPremium);
  EXPECT_EQ(zed->Kind, PlayerKind::External) << "not among the friends";
  EXPECT_EQ(Shared().GetBrainCloudIdFromRaveId("zed"), "p-zed");
  EXPECT_EQ(Shared().GetBrainCloudIdFromRaveId("nobody"), "");

  // A player first met without progress shows their social picture until their avatar is known.
  Shared().ApplyState("p-new", R"({"raveId":"new","displayName":"New"})");
  ASSERT_TRUE(Shared().TryGetSharedStateForRaveId("new"));
  EXPECT_EQ(Shared().TryGetSharedStateForRaveId("new")->Avatar, AvatarId::AvatarIdFacebook());
}

// A batch below one and an interval of none take their defaults: 25 ids a fetch, and a record read again once it is
// ten minutes old.
TEST_F(SharedState, ABatchOfNoneAndAnIntervalOfNoneTakeTheirDefaults) {
  Start("<shared_state max_state_batch_count='0' active_player_update_interval='0'/>");
  ExpectBatchAndReread(25, 10);
  RunSeconds(4);
  TakeErrors();
}

TEST_F(SharedState, ASetBatchAndIntervalAreKept) {
  Start("<shared_state max_state_batch_count='3' active_player_update_interval='120'/>");
  ExpectBatchAndReread(3, 2);
  RunSeconds(4);
  TakeErrors();
}

TEST_F(SharedState, ARefusalForWantOfPermissionPutsTheNextPublicationOffByTheInterval) {
  const DateTime first = PublishedOnceAndDueAgain();
  ASSERT_GT(first, DateTime::UnixEpoch());
  Http.Answer("dispatcherv2",
              HttpResponse{403, R"({"status":403,"reason_code":40346,"status_message":"Insufficient permissions"})"});
  RunSeconds(2);
  Http.ClearAnswers();
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("insufficient permissions error happens")));
  RunSeconds(5);
  EXPECT_EQ(Shared().LocalState().LastPublishTime, first) << "the interval counts from the refusal";
  Skip(TimeSpan::FromMinutes(6));
  RunSeconds(5);
  EXPECT_GT(Shared().LocalState().LastPublishTime, first);
}

// A read of the player's own record that answers with another player's (the login changed under it) publishes
// nothing, and nothing is tried again until the next login.
TEST_F(SharedState, AnOwnRecordReadThatAnswersWithAnotherPlayersWaitsForTheNextLogin) {
  const DateTime first = PublishedOnceAndDueAgain();
  ASSERT_GT(first, DateTime::UnixEpoch());
  const JsonValue page = {
      {"status", 200},
      {"data",
       {{"results",
         {{"items",
           JsonValue::array(
               {{{"entityId", "e-else"}, {"version", 1}, {"ownerId", "p-else"}, {"data", JsonValue::object()}}})},
          {"count", 1},
          {"page", 1},
          {"moreAfter", false}}}}}};
  Http.Answer("dispatcherv2", HttpResponse{200, DumpJson(JsonValue{{"packetId", 1}, {"responses", {page}}})});
  const int before = EntityReads();
  RunSeconds(5);
  EXPECT_THAT(TakeErrors(), testing::Contains(testing::HasSubstr("but current brainCloudId is")));
  EXPECT_EQ(EntityReads(), before + 1) << "one read, and no more";
  EXPECT_EQ(Shared().Status(), Controller_Shared_State::ProcessStatus::PublishProgress);
  EXPECT_EQ(Shared().LocalState().LastPublishTime, first);
  Http.ClearAnswers();
}

TEST_F(SharedState, ThePlayerGoesByTheNameTheBackEndHoldsAndIsShortenedOnceLoggedIn) {
  Start();
  RunSeconds(3);
  Controller_Social& social = *Controller_Social::Instance();
  EXPECT_EQ(social.CurrentUser().DisplayName, social.OwnDisplayName()) << "nothing held yet";
  const std::string me = Controller_Clans::PlayerId();
  const auto row = Store().QueryRow("SELECT data FROM bc_entities WHERE owner_id = ? AND type = 'player_entity'", {me});
  ASSERT_TRUE(row);
  JsonValue record = ParseJson((*row)[0].Text());
  record["displayName"] = "Mia  Stone";
  Store().Execute("UPDATE bc_entities SET data = ? WHERE owner_id = ? AND type = 'player_entity'",
                  {DumpJson(record), me});
  Shared().RequireExternalState(me);
  RunSeconds(4);
  EXPECT_EQ(social.CurrentUser().DisplayName, "Mia  Stone");

  Controller_Tournament& cup = *Controller_Tournament::Instance();
  EXPECT_EQ(cup.GetRaveDisplayName(), "") << "not logged in";
  EXPECT_NE(cup.GetRaveOrStandardName(), "Mia S.");
  // The flag alone: a login event would start the back end's own login over.
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  EXPECT_EQ(cup.GetRaveOrStandardName(), "Mia S.");

  // A new name shows at once and is what goes out next, not the echo of the old one.
  social.TryUpdateCurrentUserName("");
  EXPECT_EQ(social.CurrentUser().DisplayName, social.OwnDisplayName());
  EXPECT_NE(social.CurrentUser().DisplayName, "Mia  Stone");
  Shared().EnqueuePublishState();
  Skip(TimeSpan::FromMinutes(6));
  RunSeconds(5);
  const auto published =
      Store().QueryRow("SELECT data FROM bc_entities WHERE owner_id = ? AND type = 'player_entity'", {me});
  ASSERT_TRUE(published);
  EXPECT_EQ(ParseJson((*published)[0].Text()).value("displayName", ""), social.OwnDisplayName());
}

TEST_F(SharedState, FriendsWithARecordAreReadByProfileAndAFailedPassWaitsItsFullDelay) {
  StartWithFriends();
  Skip(TimeSpan::FromMinutes(16));
  RunSeconds(6);
  ASSERT_TRUE(Shared().TryGetSharedStateForRaveId("ann")) << "found by Rave id on the first pass";
  ASSERT_TRUE(Shared().TryGetSharedStateForRaveId("cy"));
  const DateTime firstRead = Shared().TryGetSharedStateForRaveId("ann")->LastUpdate;

  // Everyone due again: Ann and Cy by their profile ids, Bob still by his Rave id, in batches of their own.
  Skip(TimeSpan::FromHours(5));
  RunSeconds(8);
  EXPECT_GT(Shared().TryGetSharedStateForRaveId("ann")->LastUpdate, firstRead) << "a known friend is read again";
  EXPECT_GT(Shared().TryGetSharedStateForRaveId("cy")->LastUpdate, firstRead);

  // A pass whose last batch fails ends all the same: no read again every batch interval.
  Skip(TimeSpan::FromHours(5));
  Http.Answer("dispatcherv2", HttpResponse{500, R"({"status":500,"reason_code":0,"status_message":"down"})"});
  RunSeconds(8);
  TakeErrors();
  const int reads = EntityReads();
  RunSeconds(20);
  EXPECT_EQ(EntityReads(), reads) << "the next pass waits its delay";
  Http.ClearAnswers();
  TakeErrors();
}

// A friend with no record is asked for once per four hours, counted from the attempt, though nothing was found;
// one with a record once it is ten minutes old.
TEST_F(SharedState, AFriendWithoutARecordIsAskedForOncePerFourHours) {
  StartWithFriends();
  Skip(TimeSpan::FromMinutes(16));
  RunSeconds(6);
  ASSERT_TRUE(Shared().TryGetSharedStateForRaveId("ann"));
  ASSERT_FALSE(Shared().TryGetSharedStateForRaveId("bob")) << "Bob has published nothing";
  using Ids = std::vector<std::string>;
  EXPECT_EQ(Shared().GetRaveIdsForUpdate(), Ids{}) << "all asked for just now";
  EXPECT_EQ(Shared().TryGetSharedStateForRaveId("ann")->Kind, PlayerKind::Friend);
  Skip(TimeSpan::FromMinutes(5));
  RunFrames(2);
  EXPECT_EQ(Shared().GetRaveIdsForUpdate(), Ids{}) << "read five minutes ago";
  Skip(TimeSpan::FromMinutes(6));
  RunFrames(2);
  EXPECT_EQ(Shared().GetRaveIdsForUpdate(), (Ids{"ann", "cy"}));
  Skip(TimeSpan::FromHours(4));
  RunFrames(2);
  EXPECT_EQ(Shared().GetRaveIdsForUpdate(), (Ids{"ann", "bob", "cy"}));
  EXPECT_EQ(Shared().GetRaveIdsForUpdate(), (Ids{"ann", "cy"})) << "Bob's attempt counts, found or not";
  TakeErrors();
}

TEST_F(SharedState, AnAccountLoginWaitsForTheSaveToSettleBeforeAnyRequest) {
  Start();
  RunSeconds(3);
  Controller_Download& download = *Controller_Download::Instance();
  ASSERT_EQ(download.LastSaveUploadTime(), 0) << "nothing uploaded in this run";
  EventManager::Fire(BrainCloudLoginSuccess{std::make_shared<Dto::UserInfo>(), ConnectorType::Facebook});
  RunSeconds(2);
  EXPECT_EQ(Shared().Status(), Controller_Shared_State::ProcessStatus::SafetyCheck)
      << "an account's record waits for its save";
  // The server's copy taken in place of ours settles it as well as an upload would.
  download.ResetConflictedState("server-copy");
  RunSeconds(1);
  EXPECT_NE(Shared().Status(), Controller_Shared_State::ProcessStatus::SafetyCheck);
}

// A record asked for again soon after one went out waits until five minutes have passed since that one.
TEST_F(SharedState, ARecordAskedForSoonAfterOneWentOutWaitsForTheInterval) {
  Start();
  RunSeconds(3);
  const DateTime first = Shared().LocalState().LastPublishTime;
  ASSERT_GT(first, DateTime::UnixEpoch());
  Skip(TimeSpan::FromSeconds(100));
  Shared().EnqueuePublishState();
  RunSeconds(3);
  EXPECT_EQ(Shared().LocalState().LastPublishTime, first) << "100 s after the last";
  Skip(TimeSpan::FromSeconds(210));
  RunSeconds(3);
  EXPECT_GT(Shared().LocalState().LastPublishTime, first);
}

// Until the server's time is known, nothing is asked of the back end; then the record goes out.
TEST_F(SharedState, NothingIsRequestedBeforeTheServersTimeIsKnown) {
  Http.Answer("/time", {.Status = 200, .Body = "999999999999999"});
  Start();
  RunSeconds(3);
  ASSERT_FALSE(Controller_Time::Instance()->IsAvailable());
  EXPECT_EQ(Shared().Status(), Controller_Shared_State::ProcessStatus::SafetyCheck);
  EXPECT_EQ(EntityReads(), 0);
  Http.Answer("/time", {.Status = 200, .Body = "2000000000"});
  for (int i = 0; i < 1200 && Shared().LocalState().LastPublishTime == DateTime::MinValue(); ++i) RunFrames(1);
  EXPECT_GT(EntityReads(), 0);
  TakeErrors();
}

// A pass of several batches counts as done only after its last.
TEST_F(SharedState, APassOfSeveralBatchesEndsWithItsLast) {
  SignInKit::Install(std::make_unique<FriendsSignIn>());
  for (const char* friendId : {"ann", "cy"}) {
    Store().Execute(
        "INSERT INTO bc_entities (entity_id, type, owner_id, rave_id, version, data) VALUES (?, 'player_entity', ?, "
        "?, 1, ?)",
        {std::string("e-") + friendId, std::string("p-") + friendId, friendId,
         DumpJson(JsonValue{{"raveId", friendId}, {"displayName", friendId}})});
  }
  Start("<shared_state max_state_batch_count='1'/>");
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  Skip(TimeSpan::FromMinutes(16));
  const DateTime before = Shared().LocalState().LastUpdateTime;
  const int reads = EntityReads();
  // Three friends, one a batch, two seconds apart.
  for (int i = 0; i < 600 && EntityReads() < reads + 1; ++i) RunFrames(1);
  RunFrames(2);
  EXPECT_EQ(Shared().LocalState().LastUpdateTime, before) << "the pass is not over after its first batch";
  RunSeconds(8);
  EXPECT_EQ(EntityReads(), reads + 3);
  EXPECT_GT(Shared().LocalState().LastUpdateTime, before);
  TakeErrors();
}

// A pass that finds no friend to read has the friend list synchronised, which may be behind.
TEST_F(SharedState, APassWithNoFriendToReadSynchronisesTheFriendList) {
  StartCampaign({}, {}, "cfg_ver='7' braincloud='true' braincloud_friends_sync='true'");
  Win(Paris(0, 0));
  RunSeconds(3);
  const int syncs = Requests("LIST_FRIENDS");
  Skip(TimeSpan::FromMinutes(16));
  RunSeconds(4);
  EXPECT_EQ(Requests("LIST_FRIENDS"), syncs + 1);
  TakeErrors();
}

// With the friends' records on, a golden ticket bought publishes the player's record again, so friends see it.
TEST_F(SharedState, AGoldenTicketPublishesThePlayersRecordAgain) {
  StartCampaign({}, {}, "cfg_ver='7' braincloud='true' braincloud_clans='true' braincloud_friends='true'");
  Win(Paris(0, 0));
  RunSeconds(6);
  const DateTime first = Shared().LocalState().LastPublishTime;
  ASSERT_GT(first, DateTime::UnixEpoch());
  Skip(TimeSpan::FromMinutes(6));
  RunSeconds(3);
  EXPECT_EQ(Shared().LocalState().LastPublishTime, first) << "nothing new to publish";
  EventManager::Fire(BattlePass_PremiumActivated{});
  RunSeconds(3);
  EXPECT_GT(Shared().LocalState().LastPublishTime, first);
}

}  // namespace
