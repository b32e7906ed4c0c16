/*
 * Checks the lobby's relaunch view with its copyable code, the update button in the settings, and
 * the update popup in its optional and forced forms. Overrides of ServiceSettings choose each
 * case, and the Device shows what reaches the platform: toasts, clipboard text and opened pages.
 */
#include <gtest/gtest.h>

#include "base/frame_time.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/context/service_settings.h"
#include "lobby/ui/dialogs/update_popup.h"
#include "platform/device.h"
#include "support/lobby_test.h"
#include "utils/lobby/term_format.h"
#include "views/ui_view_controller.h"
#include "views/view_db.h"

namespace {

class RelaunchPopupTest : public LobbyTest {};

TEST_F(RelaunchPopupTest, TheLobbysRelaunchViewShowsItsCodeAndCopiesIt) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  RunSeconds(2);
  const Ref<RelaunchPopup> popup = Get<RelaunchPopup>("Views/Relaunch");
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy()) << "no flow of the lobby shows it";
  popup->Show("K7-42Q");
  RunSeconds(1);
  EXPECT_EQ(Get<Text>("Relaunch/Panel/Body/Code")->GetText(), "K7-42Q");
  ASSERT_TRUE(popup->GetObject().IsActiveInHierarchy());
  std::vector<std::string> toasts;
  // The listener holds a reference to the local vector, so it is removed before the test ends;
  // left in place, a later toast would write to a vector that no longer exists.
  const ListenerToken told =
      Device::Current().ToastRequested.Add([&toasts](const std::string& text) { toasts.push_back(text); });
  RunScript("tap Relaunch/Panel/Body/Copy");
  Device::Current().ToastRequested.Remove(told);
  EXPECT_EQ(Device::Current().Clipboard(), "K7-42Q");
  EXPECT_EQ(toasts, std::vector{AppUtils::TermFormat("Popup_text_copied")}) << "the copy says so";
}

// The settings' update button opens the store page from there too; without a page in the build it stays away.
TEST_F(RelaunchPopupTest, TheSettingsUpdateButtonOpensTheStorePageAndIsAwayWithoutOne) {
  // The case with a page comes last, so the settings are still open with a visible button when the
  // tap after the loop needs it.
  for (const std::string page : {"", "https://store.invalid/vorabell"}) {
    ServiceSettings::Current().Override(R"({"store_url": ")" + page + R"("})");
    OpenGameScene(R"({"IsFirstPlay": 1})");
    RunSeconds(2);
    UIViewController::ShowView(ViewDB::Settings);
    RunSeconds(1);
    EXPECT_EQ(Get<SceneObject>("Well/Update")->IsActiveSelf(), !page.empty()) << page;
  }
  struct Browser : Device {
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  // Install takes ownership of the new device and returns a reference to it, through which the
  // test reads the pages it recorded.
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  RunScript("tap Well/Update");
  EXPECT_EQ(browser.Opened, std::vector<std::string>{"https://store.invalid/vorabell"});
}

TEST_F(RelaunchPopupTest, TheLobbyOffersAnUpdateAfterFiveSecondsAndAForcedOneLeavesOnlyTheStore) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  const Ref<UpdatePopup> popup = UpdatePopup::Instance();
  ASSERT_TRUE(popup);
  ServiceSettings::Current().Override(R"({"local_version_max": 99999})");
  // Four seconds stop short of the five-second wait, and the two that follow reach six, so the
  // popup has to appear between the two checks.
  RunSeconds(4);
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy()) << "the first check waits five seconds";
  RunSeconds(2);
  ASSERT_TRUE(popup->GetObject().IsActiveInHierarchy());
  const Ref<SceneObject> later = Get<SceneObject>("Update/Panel/Body/Answers/Later");
  EXPECT_TRUE(later->IsActiveSelf());

  // Raising the minimum along with the maximum is what turns the offer into a forced one; with the
  // maximum alone raised, Later was still there.
  ServiceSettings::Current().Override(R"({"local_version_min": 99999, "local_version_max": 99999})");
  // The check runs as a task that nobody awaits, so the second after it gives it time to change
  // the popup, which is already open.
  popup->CheckUpdate().Forget();
  RunSeconds(1);
  EXPECT_FALSE(later->IsActiveSelf()) << "a forced update has no way out but the store";
  struct Browser : Device {
    void OpenUrl(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
  };
  const Browser& browser = Device::Install(std::make_unique<Browser>());
  RunScript("tap Update/Panel/Body/Answers/Store");
  EXPECT_EQ(browser.Opened, std::vector{ServiceSettings::Current().GetString("store_url")});
  popup->Show(false);
  EXPECT_TRUE(later->IsActiveSelf()) << "an optional show brings the way out back";
  RunScript("tap Update/Panel/Body/Answers/Later");
  RunSeconds(1);
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy());

  // Put off, the offer comes back with the next check, half an hour after the last.
  ServiceSettings::Current().Override(R"({"local_version_min": 0, "local_version_max": 99999})");
  FrameTime::SetTimeScale(60);  // a second a frame
  // 29 * 60 - 3 is 1737 frames of a second each; with the few seconds already spent since the last
  // check, that is about 29 minutes. The next 62 bring the frames to 1799, and those same few
  // seconds carry the total past the 1800 of half an hour.
  RunFrames(29 * 60 - 3);
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy());
  RunFrames(62);
  FrameTime::SetTimeScale(1);
  EXPECT_TRUE(popup->GetObject().IsActiveInHierarchy());
  EXPECT_TRUE(later->IsActiveSelf());
  RunScript("tap Update/Panel/Body/Answers/Later");
  RunSeconds(1);

  // Later has just closed the popup, so its staying hidden after this direct check shows that the
  // check itself found nothing to offer.
  ServiceSettings::Current().Override(R"({"local_version_min": 0, "local_version_max": 0})");
  popup->CheckUpdate().Forget();
  RunSeconds(1);
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy()) << "a current build is left alone";
}

}  // namespace
