#include "cooking/ui/social/login_widgets.h"

#include <gmock/gmock.h>

#include "cooking/ui/social/identity_texts.h"

#include "backend/player_ids.h"
#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/controller_download.h"
#include "cooking/state/core/controller_locale.h"
#include "cooking/state/core/serializer_game_state.h"
#include "cooking/state/economy/controller_avatars.h"
#include "cooking/state/economy/controller_custom_content.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "events/custom_content_events.h"
#include "events/social_events.h"
#include "framework/events/event_manager.h"
#include "framework/xml/xml_document.h"
#include "platform/file_system.h"
#include "support/cooking_test.h"
#include "support/fake_http.h"

namespace {

class LoginWidgetsTest : public CookingTest {
 protected:
  /// Whether the notice on top says what the message type says.
  bool NoticeSays(std::string_view type) {
    RunSeconds(1.5);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    if (!window || !window->IsVisible() || !window->GetComponent<Window_Notice>()) return false;
    return Get<Text>("BigVariant/Body/Column/Description")->GetText() ==
           Controller_Locale::Trans(Format("Common.Window_Notice.MessageTypes.{0}", type));
  }
};

TEST_F(LoginWidgetsTest, NewContentAloneCountsOneAndTurnsTheGearUntilItIsSeen) {
  StartCooking(R"({"CookSaveData":"<root><custom_content new_content=\"true\"/></root>"})");
  RestartCooking();  // the starting avatars were news at the first start only
  const Ref<SceneObject> gear = Spawn(R"(<Object name='Settings'>
    <Effect_Settings ActiveItems='@Badge' RotateTarget='@Glyph' CountText='@Badge/Count:Text'/>
    <Object name='Glyph'/>
    <Object name='Badge' active='false'><Object name='Count'><Text/></Object></Object></Object>)");
  RunSeconds(1.25);
  const Ref<Transform> badge = gear->GetTransform().Find("Badge"), glyph = gear->GetTransform().Find("Glyph");
  EXPECT_TRUE(badge->GetObject().IsActiveSelf());
  EXPECT_EQ(badge->Find("Count")->GetObject().GetComponent<Text>()->GetText(), "1");
  EXPECT_NEAR(glyph->LocalAngle(), -90, 5) << "a quarter turn in a quarter of five seconds";

  Controller_Custom_Content::Instance()->ApplyNewContentViewed();
  EventManager::Fire(CustomContent_Window_SettingsOpened{});
  const float stopped = glyph->LocalAngle();
  RunSeconds(1);
  EXPECT_FALSE(badge->GetObject().IsActiveSelf());
  EXPECT_EQ(glyph->LocalAngle(), stopped) << "it stops where it is";

  Controller_Custom_Content::Instance()->ObtainContent("winter_lights");
  EXPECT_TRUE(badge->GetObject().IsActiveSelf()) << "a pack gained is news again";
  EXPECT_EQ(badge->Find("Count")->GetObject().GetComponent<Text>()->GetText(), "1");
}

// The count is the new pictures still to be seen, and one more for new content; each seen picture takes one off.
TEST_F(LoginWidgetsTest, TheBadgeCountsTheNewPicturesAndOneForNewContent) {
  StartCooking();
  const Ref<SceneObject> gear = Spawn(R"(<Object name='Settings'>
    <Effect_Settings ActiveItems='@Badge' CountText='@Badge/Count:Text'/>
    <Object name='Badge' active='false'><Object name='Count'><Text/></Object></Object></Object>)");
  RunFrames(2);
  const auto count = [&] {
    return gear->GetTransform().Find("Badge/Count")->GetObject().GetComponent<Text>()->GetText();
  };
  Controller_Avatars& avatars = *Controller_Avatars::Instance();
  const int fresh = avatars.RecentlyOpenedAvatarsAvailableCount();
  ASSERT_GT(fresh, 0) << "a new player's starting pictures";
  EXPECT_EQ(count(), std::to_string(fresh));
  Controller_Custom_Content::Instance()->ObtainContent("winter_lights");
  EXPECT_EQ(count(), std::to_string(fresh + 1));
  avatars.MarkAvatarAsOpened({"Free", 0, false});
  EXPECT_EQ(count(), std::to_string(fresh));
}

TEST_F(LoginWidgetsTest, TheAccountPictureLogsOutOnlyOnceItsStateIsSafe) {
  StartCooking();
  Controller_Social& social = *Controller_Social::Instance();
  social.TryLogin({});
  const Ref<SceneObject> picture = Spawn("<Object name='Avatar'><Avatar_Login UploadState='true'/></Object>");
  const Ref<Avatar_Login> avatar = picture->GetComponent<Avatar_Login>();
  RunSeconds(3);
  // The test services keep no saves, so every upload fails: the logout waits on it, then says why.
  avatar->OnLogout();
  RunSeconds(3);
  EXPECT_TRUE(NoticeSays("no_connection"));
  EXPECT_TRUE(social.IsLoggedInAsUser());
  EXPECT_FALSE(avatar->LogoutClicked());
  Manager_Window::Instance().CurrentWindow()->Hide();
  RunSeconds(1.5);

  // Without the upload and with no save on its way up, the account's page logs the player out.
  avatar->UploadState = false;
  avatar->OnLogout();
  RunSeconds(1.5);
  EXPECT_TRUE(avatar->LogoutClicked());
  EXPECT_FALSE(social.IsLoggedInAsUser());
}

// A save on its way up is not cut off by a logout: the picture only says so.
TEST_F(LoginWidgetsTest, WhileASaveGoesUpTheAccountPictureOnlySaysSo) {
  FakeHttp& http = FakeHttp::Install();
  StartCooking();
  Controller_Social& social = *Controller_Social::Instance();
  social.TryLogin({});
  RunSeconds(3);
  // Uploads go with the file form of the state.
  FileSystem::Current().Write(Serializer_Game_State::GetStatePath(false),
                              "<root client=\"10000\" version=\"7\">\n  <progress/>\n</root>");
  http.Hold("states?client_ver");
  ASSERT_TRUE(Controller_Download::Instance()->SaveUpload({}));
  const Ref<SceneObject> picture = Spawn("<Object name='Avatar'><Avatar_Login/></Object>");
  const Ref<Avatar_Login> avatar = picture->GetComponent<Avatar_Login>();
  avatar->OnLogout();
  EXPECT_TRUE(NoticeSays("save_uploading"));
  EXPECT_FALSE(avatar->LogoutClicked());
  EXPECT_TRUE(social.IsLoggedInAsUser());
  http.Release();
  RunSeconds(1);
  TakeErrors();
}

TEST_F(LoginWidgetsTest, TheVersionTextShowsTheServersStampOnlyWhenItIsANumber) {
  StartCooking();
  Configs::Current().EnableDebugGUI = true;
  const Ref<SceneObject> version = Spawn("<Object name='Version'><Text/><Text_Game_Ver/></Object>");
  const Ref<SceneObject> code = Spawn("<Object name='Code'><Text/><Common.UserIdText/></Object>");
  RunSeconds(2);
  Configs::Current().EnableDebugGUI = false;
  EXPECT_THAT(version->GetComponent<Text>()->GetText(), testing::MatchesRegex("v: [0-9.]+ DV\nc: .*\ns: 1767225600"));
  EXPECT_THAT(Text_Game_Ver::VersionText("soon"), testing::EndsWith("\ns: "));
  EXPECT_THAT(Text_Game_Ver::VersionText("12x"), testing::EndsWith("\ns: "));
  // The kitchens have no support code of their own inside the game: the player's ID stands there instead, named as
  // the lobby's settings name it.
  EXPECT_TRUE(code->GetComponent<Text>()->IsEnabled());
  EXPECT_EQ(code->GetComponent<Text>()->GetText(), "Player ID: " + UidController::Instance().SupportId());
  // Once the save's synchronisation has given a code, the line tells it as soon as it is announced.
  Controller_Download::Instance()->Load(XmlDocument::Parse(R"(<root user_code="K7Q"/>)").Root());
  EventManager::Fire(Social_UserCodeReceived{});
  EXPECT_EQ(code->GetComponent<Text>()->GetText(), "u: K7Q");
}

TEST_F(LoginWidgetsTest, TheVersionLinesStayHiddenFromPlayersBehindTheDebugGate) {
  StartCooking();
  const Ref<SceneObject> version = Spawn("<Object name='Version'><Text/><Text_Game_Ver/></Object>");
  RunSeconds(2);
  EXPECT_FALSE(version->GetComponent<Text>()->IsEnabled());
  EXPECT_EQ(version->GetComponent<Text>()->GetText(), "");
}

}  // namespace
