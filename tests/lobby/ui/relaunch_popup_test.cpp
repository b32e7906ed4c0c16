#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "framework/context/service_settings.h"
#include "lobby/ui/dialogs/update_popup.h"
#include "platform/device.h"
#include "support/lobby_test.h"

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
  RunScript("tap Relaunch/Panel/Body/Copy");
  EXPECT_EQ(Device::Current().Clipboard(), "K7-42Q");
}

TEST_F(RelaunchPopupTest, TheLobbyOffersAnUpdateAfterFiveSecondsAndAForcedOneLeavesOnlyTheStore) {
  OpenGameScene(R"({"IsFirstPlay": 1})");
  const Ref<UpdatePopup> popup = UpdatePopup::Instance();
  ASSERT_TRUE(popup);
  ServiceSettings::Current().Override(R"({"local_version_max": 99999})");
  RunSeconds(4);
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy()) << "the first check waits five seconds";
  RunSeconds(2);
  ASSERT_TRUE(popup->GetObject().IsActiveInHierarchy());
  const Ref<SceneObject> later = Get<SceneObject>("Update/Panel/Body/Answers/Later");
  EXPECT_TRUE(later->IsActiveSelf());

  ServiceSettings::Current().Override(R"({"local_version_min": 99999, "local_version_max": 99999})");
  popup->CheckUpdate().Forget();
  RunSeconds(1);
  EXPECT_FALSE(later->IsActiveSelf()) << "a forced update has no way out but the store";
  popup->Show(false);
  EXPECT_TRUE(later->IsActiveSelf()) << "an optional show brings the way out back";
  RunScript("tap Update/Panel/Body/Answers/Later");
  RunSeconds(1);
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy());

  ServiceSettings::Current().Override(R"({"local_version_min": 0, "local_version_max": 0})");
  popup->CheckUpdate().Forget();
  RunSeconds(1);
  EXPECT_FALSE(popup->GetObject().IsActiveInHierarchy()) << "a current build is left alone";
}

}  // namespace
