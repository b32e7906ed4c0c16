/*
 * Opens the notifications window in a running game and checks its switches against the
 * notification controller, in both directions. The constructor starts the game, a helper brings
 * the window up through the window manager, and the test compares each switch with its group's
 * stored state before tapping two of them.
 */
#include "cooking/ui/settings/window_notifications.h"

#include <gtest/gtest.h>

#include "cooking/state/messaging/controller_notifications.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "support/cooking_test.h"
#include "utils/cooking/button_toggle.h"

namespace {

class WindowNotificationsTest : public CookingTest {
 protected:
  WindowNotificationsTest() {
    OpenGameScene();
    RunSeconds(3);
  }

  static Controller_Notifications& Notes() { return *Controller_Notifications::Instance(); }

  static Ref<Window_Notifications> Open() {
    Manager_Window::Instance().ShowWindow<Window_Notifications>([](Window_Notifications& window) { window.Init(); });
    // Ninety frames give the window time to appear. The result is null when no window is on top or
    // the top one is not visible.
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<Window_Notifications>() : nullptr;
  }
};

TEST_F(WindowNotificationsTest, EachSwitchShowsItsGroupAndATapTurnsTheGroupAtOnce) {
  // One group is turned off before the window opens, so a window that showed every switch as on
  // would fail the loop below.
  Notes().SetEnabledState(CommonNotificationType::Cupcakes, false);
  const Ref<Window_Notifications> window = Open();
  ASSERT_TRUE(window);
  ASSERT_EQ(window->Toggles().size(), 11u);
  for (const auto& toggle : window->Toggles()) {
    ASSERT_TRUE(toggle.Control) << EnumName(toggle.Type);
    EXPECT_EQ(toggle.State(), toggle.Type != CommonNotificationType::Cupcakes) << EnumName(toggle.Type);
  }

  EXPECT_TRUE(window->GetTransform().Find("Page/Panel/Body/List")) << "the switches stand in the window's list";
  EXPECT_TRUE(Get<SceneObject>("Lives/Switch/On")->IsActiveSelf());
  EXPECT_FALSE(Get<SceneObject>("Cakes/Switch/On")->IsActiveSelf());

  const auto tap = [&](CommonNotificationType type) {
    for (const auto& toggle : window->Toggles()) {
      if (toggle.Type == type) toggle.Control->GetComponent<Button>()->Click();
    }
    RunFrames(2);
  };
  tap(CommonNotificationType::Lives);
  EXPECT_FALSE(Notes().GetEnabledState(CommonNotificationType::Lives));
  tap(CommonNotificationType::Cupcakes);
  EXPECT_TRUE(Notes().GetEnabledState(CommonNotificationType::Cupcakes));
  EXPECT_TRUE(Get<SceneObject>("Cakes/Switch/On")->IsActiveSelf());
}

}  // namespace
