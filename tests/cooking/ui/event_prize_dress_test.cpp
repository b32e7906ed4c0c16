#include <gtest/gtest.h>

#include <string>

#include "base/format.h"
#include "cooking/map/content_extra_level.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/extra_maps/controller_diner.h"
#include "cooking/state/extra_maps/controller_large_ft.h"
#include "cooking/ui/window_events/event_map_windows.h"
#include "cooking/ui/window_events/event_window_contents.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/button.h"
#include "events/map_events.h"
#include "events/window_events.h"
#include "framework/config/configs_loader.h"
#include "framework/events/event_manager.h"
#include "support/cooking_test.h"

namespace {

/// A run of the diner and one of the large truck, each under the name `custom_name` of its own. The diner's "Moved"
/// dress, of the test's own, puts the prize window's buttons elsewhere.
class EventPrizeDressTest : public CookingTest {
 protected:
  void Start(const std::string& customName) {
    std::string levels;
    for (int i = 0; i < 3; ++i)
      levels += "<level_info><level><sublevel><target type='dishes' count='3'/></sublevel></level></level_info>";
    const std::string config = Format(
        R"xml(<root><events><event cfg_ver="3" name="Run" custom_name="{1}" region="(NewYork,0)"
        start="2027-01-04 10-00" duration="48"><steps><step level_count="3"><reward real="1"/></step></steps></event>
        </events><cities><city name="NewYork"><region>{0}</region></city></cities></root>)xml",
        levels, customName);
    for (const char* file : {"Configs/Events/DinerConfig.xml", "Configs/Events/LargeFTConfig.xml"})
      AddFile(file, config);
    AddFile("test/windows_diner_moved/bundle.xml", "<Bundle name='windows_diner_moved'/>");
    AddFile("test/windows_diner_moved/Window_Event_Prize_ExtraContent_Diner_Moved.xml",
            R"xml(<Object name="Window_Event_Prize_ExtraContent_Diner_Moved" size="900 1380">
      <Content_Event_Prize_Window_Extra ConfirmButtonPos="@OkAt" CloseButtonPos="@CloseAt"/>
      <Object name="OkAt" at="-200 -560"/><Object name="CloseAt" at="-380 620"/></Object>)xml");
    const std::string diner = R"(<bundle name="windows_diner" tag="startup"/>)";
    SetDefsSection(diner, diner, diner + R"(<bundle name="windows_diner_moved" tag="startup"/>)");
    StartCooking();
    const Promise<> refresh = Context_Cooking::Instance().ConfigsLoader->DownloadNewestConfigs();
    for (int frame = 0; frame < 600 && refresh.IsPending(); ++frame) RunFrames(1);
    Controller_Diner::Instance()->TryRefreshConfig();
    Controller_Large_FT::Instance()->TryRefreshConfig();
    Skip(TimeSpan::FromMinutes(1));
    EventManager::Fire(Map_Open{});
    RunFrames(2);
  }
  /// The prize window shown on the event's own map.
  static Ref<Window_Event_Prize> ShowPrize(LevelType type) {
    if (type == LevelType::Diner) Controller_Diner::Instance()->StartMap("NewYork");
    if (type == LevelType::LargeFT) Controller_Large_FT::Instance()->StartMap("NewYork");
    RunSeconds(1);
    Manager_Window& windows = Manager_Window::Instance();
    while (windows.CurrentWindow()) {
      windows.CurrentWindow()->Hide();
      RunSeconds(1);
    }
    EventMapWindows::ShowPrize(type);
    RunSeconds(2);
    const Ref<Controller_Window> window = windows.FindActiveWindow(WindowType::Window_Event_Prize);
    return window && window->IsVisible() ? window->GetComponent<Window_Event_Prize>() : nullptr;
  }
  static std::string Dress(const Window_Event_Prize& window) {
    const Ref<Content_Event_Prize_Window_Extra> dress =
        window.ExtraContentRoot->GetObject().GetComponentInChildren<Content_Event_Prize_Window_Extra>();
    return dress ? std::string(dress->GetObject().Name()) : "none";
  }
};

// A run under a name that no dress is made for wears its event's default dress, once its own is found missing.
TEST_F(EventPrizeDressTest, ARunWithoutADressOfItsOwnWearsTheDefaultOne) {
  Start("Retro");
  ASSERT_EQ(Controller_Diner::Instance()->DinerName(), "Diner_Retro");
  ASSERT_EQ(Controller_Large_FT::Instance()->LargeFoodTruckName(), "LargeFT_Retro");
  for (const auto& [type, dress] : {std::pair{LevelType::Diner, "Window_Event_Prize_ExtraContent_Diner"},
                                    {LevelType::LargeFT, "Window_Event_Prize_ExtraContent_LargeFT"}}) {
    const Ref<Window_Event_Prize> window = ShowPrize(type);
    ASSERT_TRUE(window) << ToText(type);
    EXPECT_EQ(Dress(*window), dress) << ToText(type);
    EXPECT_FALSE(window->Content->GetObject().IsActiveSelf()) << ToText(type);
    window->Controller().Hide();
    RunSeconds(1);
  }
  // The own dress's bundle is asked of the services, which do not have it.
  TakeErrors();
}

// A dress that puts the buttons elsewhere moves them to its places, though it arrives while the window still waits
// for its entrance; once the window hides they are back where the window has them, for the next event's prize.
TEST_F(EventPrizeDressTest, ButtonsADressMovedGoBackWhenTheWindowHides) {
  Start("Moved");
  ASSERT_EQ(Controller_Diner::Instance()->DinerName(), "Diner_Moved");
  const Ref<Window_Event_Prize> window = ShowPrize(LevelType::Diner);
  ASSERT_TRUE(window);
  ASSERT_EQ(Dress(*window), "Window_Event_Prize_ExtraContent_Diner_Moved");
  Transform& ok = window->ConfirmButton->GetTransform();
  Transform& close = window->Controller().HideButton->GetTransform();
  const Transform& dress = window->ExtraContentRoot->GetChild(0)->GetTransform();
  EXPECT_LT(Distance(ok.Position(), dress.Find("OkAt")->Position()), 0.5f);
  EXPECT_LT(Distance(close.Position(), dress.Find("CloseAt")->Position()), 0.5f);

  // Where the window's own template puts them.
  const Ref<SceneObject> plain = Spawn(R"(<Object use="cooking/windows/map/Window_Event_Prize"/>)");
  plain->SetActive(false);
  const Vector3 okHome = plain->GetComponent<Window_Event_Prize>()->ConfirmButton->GetTransform().LocalPosition();
  const Vector3 closeHome = plain->GetTransform().Find("Page/Panel/Close")->LocalPosition();
  // Read as the window says it hides, which is before its object goes.
  Vector3 okBack, closeBack;
  const ListenerToken hidden = EventManager::Subscribe<Window_Hide>(this, [&](const Window_Hide&) {
    okBack = ok.LocalPosition();
    closeBack = close.LocalPosition();
  });
  window->ConfirmButton->Click();
  RunSeconds(1);
  EventManager::Unsubscribe<Window_Hide>(hidden);
  EXPECT_FALSE(Manager_Window::Instance().HasActiveWindowType(WindowType::Window_Event_Prize));
  EXPECT_LT(Distance(okBack, okHome), 0.5f) << "the confirm button is back";
  EXPECT_LT(Distance(closeBack, closeHome), 0.5f) << "the close button is back";
  TakeErrors();
}

}  // namespace
