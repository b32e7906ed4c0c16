#include <gtest/gtest.h>

#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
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

}  // namespace
