#include <gtest/gtest.h>

#include <memory>

#include "backend/braincloud/braincloud_records.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/social/controller_social.h"
#include "events/backend_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/storage/device_storage.h"
#include "framework/xml/xml_document.h"
#include "support/cooking_test.h"

namespace {

class SocialTest : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    _token = EventManager::Subscribe<Social_LoggedInChange>(this, [this](const Social_LoggedInChange&) { ++_changes; });
  }
  void TearDown() override {
    EventManager::Unsubscribe<Social_LoggedInChange>(_token);
    CookingTest::TearDown();
  }
  static Controller_Social& Social() { return *Controller_Social::Instance(); }

  int _changes = 0;
  ListenerToken _token;
};

// The device keeps one generated id for the player, which a testers' override stands in for while it is set.
TEST_F(SocialTest, TheDeviceKeepsOneGeneratedIdWhichAnOverrideStandsInFor) {
  const std::string id = Social().CurrentUser().RaveId;
  ASSERT_TRUE(id.starts_with("Fake_")) << id;
  EXPECT_EQ(id.size(), 5u + 36u);
  EXPECT_EQ(Social().CurrentUser().RaveId, id);
  EXPECT_TRUE(Context_Cooking::DeviceStorage().HasKey(Controller_Social::FakeIdKey));
  Social().OverrideUserId("tester");
  EXPECT_EQ(Social().CurrentUser().RaveId, "tester");
  Social().OverrideUserId("");
  EXPECT_EQ(Social().CurrentUser().RaveId, id);
  EXPECT_TRUE(Social().FindUser(id).RaveId == id);
  const UserInfo stranger = Social().FindUser("someone");
  EXPECT_TRUE(stranger.RaveId.empty() && stranger.DisplayName.empty());
}

// Each change of the login is told once; a login while logged in tells nothing but still answers its caller, and
// the account button logs out.
TEST_F(SocialTest, ALoginIsToldOnceAndTheAccountButtonLogsOut) {
  ASSERT_FALSE(Social().IsLoggedInAsUser());
  int done = 0;
  Social().TryLogin({this, [&done] { ++done; }});
  EXPECT_TRUE(Social().IsLoggedInAsUser());
  Social().TryLogin({this, [&done] { ++done; }});
  EXPECT_EQ(done, 2);
  EXPECT_EQ(_changes, 1);
  EXPECT_FALSE(Social().IsLoggedInAsBrenkUser());
  EXPECT_TRUE(Social().TryShowAccountInfo());
  EXPECT_FALSE(Social().IsLoggedInAsUser());
  EXPECT_TRUE(Social().TryShowAccountInfo());
  Social().TryLogout();
  EXPECT_EQ(_changes, 2);
}

// The name is the stored key in words, a stored name that is no key as it stands, and the default without either.
TEST_F(SocialTest, TheNameIsTheStoredKeyInWordsOrAnyOtherNameAsItStands) {
  Social().Load(XmlDocument::Parse(R"(<root player_display_name="Ola"/>)").Root());
  EXPECT_EQ(Social().LocalDisplayName(), "Ola");
  EXPECT_EQ(Social().OwnDisplayName(), "Ola");
  Social().Load(XmlDocument::Parse("<root/>").Root());
  EXPECT_EQ(Social().LocalDisplayName(), "");
  EXPECT_EQ(Social().OwnDisplayName(), Controller_Social::DefaultDisplayName);
  // The desktop's sign-in kit lists no friends, so a login is never the friends' login.
  Social().TryLogin({});
  EXPECT_FALSE(Social().IsFacebookClassicLogged());
  EXPECT_TRUE(Social().UserFriends().empty());
}

// The back end's login brings the player's name key, which the document keeps; a login that brings none leaves it;
// a name chosen afresh is kept and told.
TEST_F(SocialTest, TheBackEndsLoginNamesThePlayerAndAChosenNameIsKeptAndTold) {
  const auto saved = [] { return XmlDocument::CreateFrom(Social()).Root().GetAttrValue("player_display_name", ""); };
  auto user = std::make_shared<Dto::UserInfo>();
  user->playerName = "stdname_3_4";
  EventManager::Fire(BrainCloudLoginSuccess{user});
  EXPECT_EQ(saved(), "stdname_3_4");
  user->playerName = "";
  EventManager::Fire(BrainCloudLoginSuccess{user});
  EXPECT_EQ(saved(), "stdname_3_4") << "an unnamed profile keeps the name it had";
  int told = 0;
  const ListenerToken token =
      EventManager::Subscribe<Social_StandartNameChange>(this, [&told](const Social_StandartNameChange&) { ++told; });
  Social().TryUpdateCurrentUserName("stdname_5_6");
  EventManager::Unsubscribe<Social_StandartNameChange>(token);
  EXPECT_EQ(saved(), "stdname_5_6");
  EXPECT_EQ(told, 1);
  EXPECT_EQ(_changes, 0) << "a name is no login";
}

}  // namespace
