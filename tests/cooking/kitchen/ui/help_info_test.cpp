/*
 * Starts a game, opens the help window on one topic, then reads the scene to see which page is
 * active, what its rows say and which booster marks are on.
 */
#include <gtest/gtest.h>

#include "cooking/kitchen/ui/window_help_info.h"
#include "cooking/state/flow/controller_level.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/render/text.h"
#include "engine/scene/scene_object.h"
#include "support/cooking_test.h"

namespace {

class HelpInfoTest : public CookingTest {
 protected:
  HelpInfoTest() { StartCooking(); }
  static void Open(HelpType type) {
    // The topic is captured by value, so the callback does not depend on this call's argument
    // still existing.
    Manager_Window::Instance().ShowWindow<Window_Help_Info>([type](Window_Help_Info& window) { window.Show(type); });
    RunSeconds(1);
  }
};

TEST_F(HelpInfoTest, ATopicShowsAloneAndTheCombosRowsCountTheirServingsFromThree) {
  Open(HelpType::Combo);
  EXPECT_TRUE(Get<SceneObject>("Window_Help_Info/Page/Panel/Body/Combo")->IsActiveSelf());
  // The page not asked for is still in the scene, so its own active flag is checked, not its
  // absence.
  EXPECT_FALSE(Get<SceneObject>("Window_Help_Info/Page/Panel/Body/Boosters")->IsActiveSelf());
  EXPECT_EQ(Get<Text>("Combo/Three/Words")->GetText(), "3 in a row: a bigger combo bonus");
  EXPECT_EQ(Get<Text>("Combo/Four/Words")->GetText(), "4 in a row: a bigger combo bonus");
  EXPECT_EQ(Get<Text>("Combo/Five/Words")->GetText(), "5 in a row: a bigger combo bonus");
}

TEST_F(HelpInfoTest, TheBoostersPageChecksTheBoostersAtWorkInTheLevel) {
  Controller_Level::Instance()->SetDebugCurSubLevelId(SubLevelId("NewYork", 0, 0, 0));
  // Waiter is added before the window opens and EcoFood never is, so one mark must be on and the
  // other off.
  ASSERT_TRUE(Controller_Level::Instance()->TryAddCurBooster(BoosterName::Waiter));
  Open(HelpType::Boosters);
  EXPECT_TRUE(Get<SceneObject>("Boosters/Waiter/On")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Boosters/EcoFood/On")->IsActiveSelf());
}

}  // namespace
