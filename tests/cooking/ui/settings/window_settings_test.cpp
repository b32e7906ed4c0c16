#include <gmock/gmock.h>

#include "cooking/map/map_starter.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/ui/settings/window_settings.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/toggle.h"
#include "support/cooking_test.h"

namespace {

class WindowSettingsTest : public CookingTest {
 protected:
  WindowSettingsTest() {
    OpenGameScene(R"({"CookSaveData":"<root><tutorial><tutorial name=\"Story\" value=\"true\"/></tutorial></root>"})");
    RunSeconds(3);
  }

  static Ref<Window_Settings> Shown() {
    RunFrames(90);
    const Ref<Controller_Window> window = Manager_Window::Instance().CurrentWindow();
    return window && window->IsVisible() ? window->GetComponent<Window_Settings>() : nullptr;
  }
  static Ref<Toggle> Switch(Window_Settings& window, std::string_view row) {
    return window.GetTransform()
        .Find(Format("Page/Panel/Body/Pages/Settings/{0}/Switch", row))
        ->GetObject()
        .GetComponent<Toggle>();
  }
  static bool IsShown(Window_Settings& window, std::string_view path) {
    const Ref<Transform> found = window.GetTransform().Find(path);
    return found && found->GetObject().IsActiveInHierarchy();
  }
};

TEST_F(WindowSettingsTest, TheSwitchesWriteTheirSettingsAndTheTabsShowTheirPages) {
  Controller_Settings& settings = *Controller_Settings::Instance();
  ASSERT_TRUE(settings.SoundsOn());
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> window = Shown();
  ASSERT_TRUE(window);
  const Ref<Toggle> sound = Switch(*window, "Sound"), music = Switch(*window, "Music");
  EXPECT_TRUE(sound->IsOn()) << "as the setting stands";
  sound->SetOn(false);
  EXPECT_FALSE(settings.SoundsOn());
  EXPECT_TRUE(settings.MusicOn()) << "the other one stays";
  music->SetOn(false);
  EXPECT_FALSE(settings.MusicOn());
  sound->SetOn(true);
  EXPECT_TRUE(settings.SoundsOn());

  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Settings"));
  window->SwitchTab(SettingsTabType::Support, false);
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Settings"));
  EXPECT_TRUE(IsShown(*window, "Page/Panel/Body/Pages/Support/Help"));
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Pages/Support/Page")) << "no address for the maker's page";
  EXPECT_FALSE(IsShown(*window, "Page/Panel/Body/Tabs/Bundles")) << "this build offers one quality of pictures";

  // It opens on its first page again.
  window->Controller().Hide();
  RunFrames(60);
  MapStarter::Instance()->OpenWindow_SettingsTab(0);
  const Ref<Window_Settings> again = Shown();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->CurrentTab(), SettingsTabType::Settings);
  EXPECT_FALSE(Switch(*again, "Music")->IsOn());
}

}  // namespace
