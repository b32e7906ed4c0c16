#include <gmock/gmock.h>

#include "backend/environment.h"
#include "backend/nakama/nakama_session_api.h"
#include "backend/nakama/nakama_storage_api.h"
#include "framework/context/service_settings.h"
#include "platform/database.h"
#include "services/game_server.h"
#include "support/engine_test.h"
#include "support/fake_http.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

class AccountLinks : public EngineTest {
 protected:
  /// The first device saves its progress and links Facebook "fb-1"; the test goes on as a second device.
  void SetUp() override {
    EngineTest::SetUp();
    ASSERT_TRUE(Await(session.Authenticate()));
    ASSERT_EQ(Await(storage.LoadUserData()).Status, CloudSave::State::None);
    ASSERT_TRUE(Await(storage.SaveUserData(R"({"Gold":7})", 12)));
    first = session.Session()->UserId;
    ASSERT_TRUE(Await(session.HijackFacebookLink("fb-1", Token("facebook", "fb-1"))));
    ServiceSettings::Current().Override(R"({"player_udid": "second-device"})");
    session.Invalidate();
    ASSERT_TRUE(Await(session.Authenticate()));
    second = session.Session()->UserId;
    ASSERT_NE(first, second);
  }

  std::string Token(const std::string& provider, const std::string& id) {
    return GameServer::IssueSignInToken(http.Services.Store(), provider, id);
  }
  std::string Holder(const char* column, const std::string& id) {
    const auto row =
        http.Services.Store().QueryRow(std::string("SELECT id FROM accounts WHERE ") + column + " = ?", {id});
    return row ? row->front().Text() : "";
  }
  std::string DeviceOwner(const std::string& device) {
    const auto row = http.Services.Store().QueryRow("SELECT user_id FROM devices WHERE id = ?", {device});
    return row ? row->front().Text() : "";
  }

  FakeHttp& http = FakeHttp::Install();
  NakamaSessionApi& session = NakamaSessionApi::Instance();
  NakamaStorageApi& storage = NakamaStorageApi::Instance();
  std::string first, second;
};

// Knowing another player's platform id must not give their save or their identity.
TEST_F(AccountLinks, OnlyAProvenIdentityGivesItsSaveOrChangesHands) {
  const std::string forged = Token("facebook", "fb-1") + "x";
  const std::pair<std::string, std::string> unproven[] = {{"fb-1", ""},
                                                          {"fb-1", "token"},
                                                          {"fb-1", forged},
                                                          {"fb-1", Token("facebook", "fb-2")},
                                                          {"fb-1", Token("googlesign", "fb-1")}};
  for (const auto& [id, token] : unproven) {
    EXPECT_FALSE(Await(storage.SyncDataWithAuth(id, "facebook", token))) << token;
    EXPECT_FALSE(Await(session.HijackFacebookLink(id, token))) << token;
    EXPECT_FALSE(Await(session.SetAsSecondaryDevice(id, "", "", "", "facebook", token))) << token;
    // The empty token never leaves the device; each refusal of the others is reported.
    EXPECT_EQ(TakeErrors().size(), token.empty() ? 1u : 2u) << token;
  }
  EXPECT_EQ(Holder("facebook_id", "fb-1"), first);
  EXPECT_EQ(DeviceOwner("second-device"), second);

  const auto save = Await(storage.SyncDataWithAuth("fb-1", "facebook", Token("facebook", "fb-1")));
  ASSERT_TRUE(save);
  EXPECT_EQ(NakamaStorageApi::ParseUserData(*save).ProfileJson, R"({"Gold":7})");
  // A proven identity that no account holds has no save.
  EXPECT_EQ(Await(storage.SyncDataWithAuth("g-9", "googlesign", Token("googlesign", "g-9"))), SavePacket());
}

TEST_F(AccountLinks, AProvenTakeOverMovesTheIdentityAndASecondDeviceJoinsItsAccount) {
  EXPECT_TRUE(Await(session.HijackGoogleLink("g-1", Token("googlesign", "g-1"))));
  EXPECT_EQ(Holder("google_id", "g-1"), second);
  EXPECT_EQ(http.Count("/account/link/google"), 1) << "a take-over ends with the protocol's own link";

  EXPECT_TRUE(Await(session.SetAsSecondaryDevice("fb-1", "", "", "", "facebook", Token("facebook", "fb-1"))));
  EXPECT_EQ(DeviceOwner("second-device"), first);

  ServiceSettings::Current().Override(R"({"player_udid": "third-device"})");
  session.Invalidate();
  ASSERT_TRUE(Await(session.Authenticate()));
  EXPECT_TRUE(Await(session.HijackFacebookLink("fb-1", Token("facebook", "fb-1"))));
  EXPECT_EQ(Holder("facebook_id", "fb-1"), session.Session()->UserId);
}

TEST_F(AccountLinks, ATakeOverThatCannotReachTheServerIsLoggedAsAnError) {
  http.Requests.clear();
  http.Answer("/rpc/hijack", HttpResponse::Failed(HttpFailure::Timeout, "late"));
  EXPECT_FALSE(Await(session.HijackFacebookLink("fb-1", Token("facebook", "fb-1"))));
  session.Invalidate();
  http.Answer("/v2", HttpResponse::Failed(HttpFailure::Timeout, "late"));
  EXPECT_FALSE(Await(session.HijackGoogleLink("g-1", Token("googlesign", "g-1"))));
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("[HijackFacebookLink] "), "[HijackGoogleLink] Authenticate failed."));
  EXPECT_EQ(Holder("facebook_id", "fb-1"), first);
  EXPECT_EQ(http.Count("/account/link/"), 0);
}

}  // namespace

namespace {

// The second device's own account links and unlinks; an identity that the first account holds is in use.
TEST_F(AccountLinks, LinksNeedAProvenIdentityThatNoOtherAccountHolds) {
  using Result = NakamaSessionApi::LinkResult;
  EXPECT_EQ(Await(session.LinkGoogle("g-2", Token("googlesign", "g-2"))), Result::Success);
  EXPECT_EQ(Holder("google_id", "g-2"), second);
  EXPECT_EQ(Await(session.LinkFacebook("fb-1", Token("facebook", "fb-1"))), Result::LinkInUse);
  EXPECT_EQ(Await(session.LinkApple("", "")), Result::Unknown);

  // The account record still shows no Google id until it is fetched again; once it is, a second link sends nothing.
  session.Invalidate();
  ASSERT_TRUE(Await(session.Authenticate()));
  const int sent = static_cast<int>(http.Requests.size());
  EXPECT_EQ(Await(session.LinkGoogle("g-2", "")), Result::Success);
  EXPECT_EQ(static_cast<int>(http.Requests.size()), sent);

  // A different id of the same provider takes the old one's place.
  EXPECT_EQ(Await(session.LinkGoogle("g-3", Token("googlesign", "g-3"))), Result::Success);
  EXPECT_EQ(Holder("google_id", "g-3"), second);
  EXPECT_EQ(Holder("google_id", "g-2"), "");
  EXPECT_TRUE(Await(session.UnlinkGoogle()));
  EXPECT_EQ(Holder("google_id", "g-3"), "");

  EXPECT_FALSE(Await(session.SetServotarvikId("")));
  EXPECT_TRUE(Await(session.SetServotarvikId("st-7")));
  EXPECT_EQ(GameServer::Metadata(http.Services.Store(), second).value("servotarvik_id", ""), "st-7");
  EXPECT_TRUE(Await(session.UpdateSocialMap()));
}

// A link that cannot first free the account of its old id leaves that id linked and tries nothing more; the external
// id's procedure alone counts 1 as done.
TEST_F(AccountLinks, AFailedUnlinkStopsTheLinkAndTheExternalIdNeedsItsOwnCode) {
  using Result = NakamaSessionApi::LinkResult;
  ASSERT_EQ(Await(session.LinkFacebook("fb-2", Token("facebook", "fb-2"))), Result::Success);
  session.Invalidate();
  ASSERT_TRUE(Await(session.Authenticate()));
  http.Requests.clear();
  http.Answer("/rpc/unlink_facebook", {200, R"({"payload":"{\"status_code\":1}"})"});
  EXPECT_EQ(Await(session.LinkFacebook("fb-3", Token("facebook", "fb-3"))), Result::Unknown);
  EXPECT_EQ(http.Count("/account/link/"), 0);
  EXPECT_EQ(Holder("facebook_id", "fb-2"), second);

  http.Answer("/rpc/set_servotarvik_id", {200, R"({"payload":"{\"status_code\":0}"})"});
  EXPECT_FALSE(Await(session.SetServotarvikId("st-8")));
}

}  // namespace
