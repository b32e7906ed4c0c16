/*
 * Runs the game's back-end login and friend sync over a fake HTTP layer and judges them by the
 * connectors' state, by the rows in the fake services' store and by the requests recorded on the
 * way. The fixture installs the fake before a test starts the game, so the login made at the start
 * already goes through it, and running a few seconds lets the answers arrive. The login tests
 * share a static time of the last login call, which they set by hand to open or close the
 * ten-second spacing. The friend rules are checked first as plain functions, then end to end
 * through shared records.
 */
#include <gmock/gmock.h>

#include "backend/braincloud/braincloud_connectors.h"
#include "boot/profile/profile_records.h"
#include "boot/profile/user_data.h"
#include "cooking/state/social/controller_brain_cloud.h"
#include "cooking/state/social/controller_social.h"
#include "events/backend_events.h"
#include "framework/context/service_settings.h"
#include "framework/events/event_manager.h"
#include "platform/database.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"

namespace {

class BrainCloudController : public CookingTest {
 protected:
  BrainCloudController() : Http(FakeHttp::Install()) {}

  static Controller_Brain_Cloud& Controller() { return *Controller_Brain_Cloud::Instance(); }
  static CrossCloudConnector& Connector() { return Controller().Connector(); }
  // Counts requests rather than successful logins: the comparison gives 0 or 1, so a request adds
  // at most one however often its body holds the word, and a refused login would count too.
  int CountAuthentications() const {
    int count = 0;
    for (const HttpRequest& request : Http.Requests) count += request.Body.find("AUTHENTICATE") != std::string::npos;
    return count;
  }

  FakeHttp& Http;
};

TEST_F(BrainCloudController, LogsInAnonymouslyAtStartAndNamesThePlayerAsTheSocialSideDoes) {
  StartCooking();
  RunSeconds(2);
  ASSERT_TRUE(Connector().IsLoggedIn());
  EXPECT_TRUE(Connector().AnonymousConnector->IsConnected());
  EXPECT_EQ(CountAuthentications(), 1);
  const std::string name = Controller_Social::Instance()->CurrentUser().DisplayName;
  const auto row =
      Http.Services.Store().QueryRow("SELECT name FROM bc_profiles WHERE profile_id = ?", {Connector().UserId()});
  ASSERT_TRUE(row);
  EXPECT_EQ((*row)[0].Text(), name);
}

// At a first start the name check can answer after the login has named the player: the back end takes the profile's
// name as soon as it is given, not at the next login.
TEST_F(BrainCloudController, ANameGivenAfterTheLoginReachesTheBackEnd) {
  StartCooking();
  RunSeconds(2);
  ASSERT_TRUE(Connector().AnonymousConnector->IsConnected());
  const auto backEndName = [&] {
    const auto row =
        Http.Services.Store().QueryRow("SELECT name FROM bc_profiles WHERE profile_id = ?", {Connector().UserId()});
    return row ? (*row)[0].Text() : std::string();
  };
  // Without this the comparison at the end would prove nothing, since the login might already have
  // stored this very name.
  ASSERT_NE(backEndName(), "Mira Saltwood");
  User().ProfileData->SetNickName("Mira Saltwood", true);
  RunSeconds(1);
  EXPECT_EQ(backEndName(), "Mira Saltwood");
  EXPECT_EQ(Controller_Social::Instance()->CurrentUser().DisplayName, "Mira Saltwood");
}

TEST_F(BrainCloudController, LoginCallsStayTenSecondsApart) {
  StartCooking();
  RunSeconds(2);
  Connector().AnonymousConnector->Logout(false);
  // Passes if the call is refused or if a login is allowed at this moment, so it pins down no
  // timing. The exact case is set up by the next line.
  EXPECT_TRUE(Controller().EnsureLogin(false).IsRejected() || Controller_Brain_Cloud::IsSafeToLogin());
  // The accessor returns a reference, so the test can move the last call to now. Nine seconds
  // later the spacing still holds and the count stays 1; at twelve seconds it is over and the
  // controller has logged in again by itself, which makes 2.
  Controller_Brain_Cloud::LastLoginCallTime() = FrameTime::RealTime();
  EXPECT_TRUE(Controller().EnsureLogin(false).IsRejected());
  RunSeconds(9);
  EXPECT_EQ(CountAuthentications(), 1);
  RunSeconds(3);
  EXPECT_TRUE(Connector().AnonymousConnector->IsConnected());
  EXPECT_EQ(CountAuthentications(), 2);
}

TEST_F(BrainCloudController, ALiveLoginIsEnsuredAtOnceAndWithoutATokenTheAuthorisedOneGoesOnAnonymously) {
  StartCooking();
  RunSeconds(2);
  ASSERT_TRUE(Connector().AnonymousConnector->IsConnected());
  const float lastCall = Controller_Brain_Cloud::LastLoginCallTime();
  for (const bool authorized : {false, true}) {
    // Two seconds after the login the ten-second spacing is still closed, yet both kinds of call
    // resolve at once: a live connection is answered before the spacing matters.
    EXPECT_TRUE(Controller().EnsureLogin(authorized).IsResolved()) << authorized;
    EXPECT_EQ(Controller_Brain_Cloud::LastLoginCallTime(), lastCall) << "no login call, so no spacing";
  }
  EXPECT_EQ(CountAuthentications(), 1);

  Connector().AnonymousConnector->Logout(false);
  // Eleven seconds back is just outside the ten-second spacing, so the next call may log in at
  // once instead of being refused.
  Controller_Brain_Cloud::LastLoginCallTime() = FrameTime::RealTime() - 11;
  const Promise<> login = Controller().EnsureLogin(true);
  // Read before any frame runs: the authorised call has already started the anonymous login, and
  // its own promise resolves when that one is through.
  EXPECT_TRUE(Connector().AnonymousConnector->LoginPromise().IsPending());
  RunSeconds(1);
  EXPECT_TRUE(login.IsResolved());
  EXPECT_TRUE(Connector().AnonymousConnector->IsConnected());
  EXPECT_FALSE(Connector().AuthorizedConnector->IsConnected());
  EXPECT_EQ(CountAuthentications(), 2);
}

TEST_F(BrainCloudController, FlippingTheLoginFlagKeepsTheProfile) {
  StartCooking();
  RunSeconds(2);
  const std::string profile = Connector().UserId();
  ASSERT_FALSE(profile.empty());
  Controller_Social::Instance()->TryLogin({});
  // Thirteen seconds outlast the ten-second spacing of login calls and leave time for the answer,
  // so a new login caused by the change is finished before the ids are compared.
  RunSeconds(13);
  EXPECT_TRUE(Connector().AnonymousConnector->IsConnected());
  EXPECT_EQ(Connector().UserId(), profile);
  Controller_Social::Instance()->TryLogout();
  RunSeconds(13);
  EXPECT_EQ(Connector().UserId(), profile);
  EXPECT_TRUE(Connector().AnonymousConnector->IsConnected());
}

// Switched off, the back end is left alone even for a player it knows: no login, no id.
TEST_F(BrainCloudController, WithItsSwitchOffAKnownPlayerIsNeitherLoggedInNorNamed) {
  const ServiceSettings& services = ServiceSettings::Current();
  // A connector of the test's own logs in before the game exists, which makes the player known to
  // the back end. That login is the single authentication counted at the end.
  auto earlier = MakeRef<BrainCloudAnonymousConnector>();
  earlier->Init({services.GetString("braincloud_url"), services.GetString("braincloud_qa_secret"),
                 services.GetString("braincloud_app_id"), "1.0.0"});
  const Promise<> login = earlier->Login(false);
  RunSeconds(1);
  ASSERT_TRUE(login.IsResolved());
  earlier->Reset();
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  // The switch is part of the definitions the game starts with, so it has to be changed and handed
  // over before StartCooking.
  defs.Root().SelectFirstNode("features").AddAttrValue("braincloud", false);
  SetDefs(defs.Root().OuterXml());
  StartCooking();
  RunSeconds(12);
  EXPECT_EQ(CountAuthentications(), 1) << "the earlier login only";
  EXPECT_FALSE(Connector().IsLoggedIn(false));
  EXPECT_EQ(Connector().UserId(), "");
}

TEST_F(BrainCloudController, ALoginNamesThePlayerUnlessTheProfileHasNoName) {
  StartCooking();
  RunSeconds(2);
  Controller_Social& social = *Controller_Social::Instance();
  const std::string before = social.StdPlayerName();
  ASSERT_FALSE(before.empty());
  auto user = std::make_shared<Dto::UserInfo>();
  // The same user object is fired twice. With playerName still empty the event must leave the name
  // alone; once the field is filled, the second event replaces it.
  EventManager::Fire(BrainCloudLoginSuccess{user, ConnectorType::Anonymous});
  EXPECT_EQ(social.StdPlayerName(), before);
  user->playerName = "stdname_2_3";
  EventManager::Fire(BrainCloudLoginSuccess{user, ConnectorType::Anonymous});
  EXPECT_EQ(social.StdPlayerName(), "stdname_2_3");
}

}  // namespace

#include "cooking/state/core/context_cooking.h"
#include "cooking/state/social/controller_brain_cloud_friend.h"
#include "cooking/state/social/controller_shared_state.h"
#include "framework/storage/device_storage.h"
#include "platform/sign_in.h"

namespace {

TEST(BrainCloudFriends, FollowTheSocialFriendsWhoseOtherIdIsKnown) {
  using Friends = Controller_Brain_Cloud_Friend;
  // Turns a map into the lookup the collecting functions expect, with its own copy of the map and
  // nullopt for an unknown id. It serves both directions: social id to back-end id when adding,
  // and the reverse when removing.
  const auto lookup = [](std::map<std::string, std::string> known) {
    return [known](const std::string& id) -> std::optional<std::string> {
      const auto found = known.find(id);
      return found == known.end() ? std::nullopt : std::optional(found->second);
    };
  };
  const std::vector<UserInfo> social = {{.RaveId = "r1"}, {.RaveId = "r2"}, {.RaveId = "r3"}};
  // For adding, r1 leads to b1, which is not listed, so b1 is the answer; r2 leads to b2, which is
  // listed already and is passed over.
  const std::vector<Dto::PlayerFriend> listed = {{"b2", ""}, {"b8", ""}, {"b9", ""}};
  // r3 has no known record: neither added nor a reason to keep anybody.
  EXPECT_EQ(Friends::CollectFriendsToAdd(social, listed, lookup({{"r1", "b1"}, {"r2", "b2"}})),
            std::vector<std::string>{"b1"});
  // b8's record names a player who is no social friend; b9 has none and stays.
  EXPECT_EQ(Friends::CollectFriendsToRemove(social, listed, lookup({{"b2", "r2"}, {"b8", "r8"}})),
            std::vector<std::string>{"b8"});
  // An empty social list removes nobody, although b8's record names a player who is not on it: no
  // friends at all is not read as everybody having gone.
  EXPECT_TRUE(Friends::CollectFriendsToRemove({}, listed, lookup({{"b8", "r8"}})).empty());
}

class ListedFriendsSignIn final : public SignInKit {
 public:
  bool HasFriendsPermission() const override { return true; }
  std::vector<PlatformFriend> Friends() const override { return {{"ann", "Ann"}, {"bob", "Bob"}}; }
};

// The back end's friends follow the social ones as far as shared records link the two ids; a back-end friend
// without a record stays.
TEST_F(BrainCloudController, SyncingFriendsAddsAndRemovesThoseWhoseRecordsLinkTheTwoIds) {
  SignInKit::Install(std::make_unique<ListedFriendsSignIn>());
  const XmlDocument defs = XmlDocument::Parse(ContentFiles::Read("Configs/Configs/DefsConfig.xml"));
  defs.Root().SelectFirstNode("features").AddAttrValue("braincloud_friends_sync", true);
  SetDefs(defs.Root().OuterXml());
  StartCooking();
  Context_Cooking::DeviceStorage().SetBool(Controller_Social::LoggedInKey, true);
  RunSeconds(2);
  ASSERT_TRUE(Connector().AnonymousConnector->IsConnected());
  EXPECT_TRUE(std::ranges::none_of(Http.Requests, [](const HttpRequest& request) {
    return request.Body.find("LIST_FRIENDS") != std::string::npos;
  })) << "an anonymous login syncs no friends";
  const std::string me = Connector().UserId();
  Database& store = Http.Services.Store();
  for (const char* id : {"bc-ann", "bc-bob", "bc-zed", "bc-kim"})
    store.Execute("INSERT INTO bc_profiles (profile_id, rave_id) VALUES (?, ?)", {std::string(id), std::string(id)});
  // Bob, zed and kim start as back-end friends and ann does not. Ann is a social friend with a
  // record, so she is added; bob stays; zed has a record but is no social friend, so he goes; kim
  // has no record and stays. Three remain.
  for (const char* id : {"bc-bob", "bc-zed", "bc-kim"})
    store.Execute("INSERT INTO bc_friends VALUES (?, ?)", {me, std::string(id)});
  Controller_Shared_State& shared = *Controller_Shared_State::Instance();
  shared.ApplyState("bc-ann", R"({"raveId": "ann"})");
  shared.ApplyState("bc-bob", R"({"raveId": "bob"})");
  shared.ApplyState("bc-zed", R"({"raveId": "zed"})");
  const auto friends = [&] {
    std::set<std::string> ids;
    for (const SqlRow& row : store.Query("SELECT friend_id FROM bc_friends WHERE profile_id = ?", {me}))
      ids.insert(row[0].Text());
    return ids;
  };

  Controller().SyncFriends();
  RunSeconds(1);
  EXPECT_EQ(friends(), (std::set<std::string>{"bc-ann", "bc-bob", "bc-kim"}));
  // In step now: only the list is asked for.
  const size_t sent = Http.Requests.size();
  Controller().SyncFriends();
  RunSeconds(1);
  int changes = 0;
  for (size_t i = sent; i < Http.Requests.size(); ++i) {
    changes += Http.Requests[i].Body.find("ADD_FRIENDS") != std::string::npos ||
               Http.Requests[i].Body.find("REMOVE_FRIENDS") != std::string::npos;
  }
  EXPECT_EQ(changes, 0);
  EXPECT_EQ(friends().size(), 3u);
}

TEST_F(BrainCloudController, SyncingFriendsAsksNothingWhileItsSwitchIsOff) {
  StartCooking();
  RunSeconds(2);
  const size_t sent = Http.Requests.size();
  Controller().SyncFriends();
  RunSeconds(1);
  EXPECT_EQ(Http.Requests.size(), sent);
}

}  // namespace
