#include <gtest/gtest.h>

#include "cooking/state/economy/controller_boosters.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "lobby/ui/views/ui_view_controller.h"
#include "support/lobby_test.h"

namespace {

/// The oven open, with a batch of three waiting, and two cupcakes in a box that holds three.
constexpr const char* Profile =
    R"({"IsFirstPlay":1,"CookSaveData":"<root client=\"10000\" version=\"7\">)"
    R"(<factory unlocked=\"true\" level=\"0\" cakes=\"3\"/>)"
    R"(<boosters><booster name=\"Cakes\" count=\"2\" opened=\"true\"/></boosters></root>"})";

class FactoryPanelTest : public LobbyTest {
 protected:
  void SetUp() override {
    LobbyTest::SetUp();
    OpenGameScene(Profile);
    UIViewController::ShowView(ViewDB::RegionalGits);
    RunSeconds(1);
  }
  static int Cakes() { return Controller_Boosters::Instance()->GetBoosterCount(BoosterName::Cakes); }
  static bool Shows(std::string_view path) { return Get<Transform>(path)->IsActiveSelf(); }
};

TEST_F(FactoryPanelTest, ABatchTooBigForTheBoxIsCollectedOnlyAfterAWarning) {
  Get<Button>("RegionalGits/Panel/Body/Factory/Collect")->Click();
  RunFrames(2);
  EXPECT_EQ(Cakes(), 2) << "nothing yet";
  ASSERT_TRUE(Shows("RegionalGits/Panel/Body/AlmostFull"));
  EXPECT_EQ(Get<Text>("AlmostFull/Collect/Label")->PlainText(), "Take 1");

  Get<Button>("RegionalGits/Panel/Body/AlmostFull/Collect")->Click();
  RunSeconds(1);
  EXPECT_EQ(Cakes(), 3) << "the room there was; the rest of the batch is lost";
  EXPECT_TRUE(Shows("RegionalGits/Panel/Body/Factory"));
  EXPECT_TRUE(UIViewController::CheckView(ViewDB::CookReward));
}

}  // namespace
