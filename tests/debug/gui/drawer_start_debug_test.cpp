#include "debug/gui/drawer_start_debug.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/core/context_cooking.h"
#include "cooking/state/core/controller_defs.h"
#include "cooking/state/core/controller_settings.h"
#include "cooking/state/core/features.h"
#include "cooking/state/core/starter_start.h"
#include "cooking/ui/common_windows/window_notice.h"
#include "cooking/ui/windows/controller_window.h"
#include "cooking/ui/windows/manager_window.h"
#include "debug/gui/controller_debug.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "engine/scene/scenes.h"
#include "framework/delivery/bundles_loader.h"
#include "platform/share_kit.h"
#include "support/cooking_test.h"

namespace {

using M = EDebugGUIModes;

/// The start screen behind the testers' gate, with its page of the menu.
class DrawerStartDebugTest : public CookingTest {
 protected:
  ~DrawerStartDebugTest() override {
    Configs::Current().EnableDebugGUI = false;
    for (const int64_t size : {1'024, 102'400}) {
      while (Starter_Start::IsFillFileExist(size)) Starter_Start::RemoveFillFile(size);
    }
  }
  void OpenStart(const std::string& profile = R"({"Jewel":10})") {
    Configs::Current().EnableDebugGUI = true;
    StartCooking(profile);
    Scenes::Load("Start");
    RunSeconds(3);
  }
  static Drawer_Start_Debug* Drawer() {
    return dynamic_cast<Drawer_Start_Debug*>(Controller_Debug::Instance().CurrentDrawer());
  }
  static bool Shows(std::string_view caption) { return std::ranges::count(Gui::LastPassTexts(), caption) > 0; }
  /// Presses the button of that caption where the last pass drew it.
  void Press(std::string_view caption) {
    const auto area = Gui::LastPassArea(caption);
    ASSERT_TRUE(area) << caption << " is not drawn";
    const Vector2 centre = area->Min() + area->Size() / 2;
    const Vector2 pixel = Display::ScreenToPixel({centre.x, Screen::Size().y - centre.y});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  }
};

// The open tab's header closes it, another opens its own, and turning the page in either way closes what was open;
// the clans' tabs come only with the clans, and the developers' tabs only in the developers' mode.
TEST_F(DrawerStartDebugTest, TheHeadersOpenAndCloseTheirSectionsAndTurnThePage) {
  OpenStart();
  ASSERT_TRUE(Drawer());
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Main);
  EXPECT_FALSE(Shows("Social"));
  EXPECT_FALSE(Shows("Info"));
  Press("Cheats");
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Cheats);
  EXPECT_TRUE(Shows("Complete:"));
  Press("Tutorials");
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Tutorials);
  Press("Tutorials");
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Main) << "the open tab closes";

  // The developers' switch names the mode it leaves, and shows their tabs.
  Press("Cheats");
  Press("Debug UI: QA (switch to DEV)");
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Main);
  EXPECT_TRUE(Shows("Social"));
  EXPECT_TRUE(Shows("Info"));
  Press("Cheats");
  EXPECT_TRUE(Shows("Debug UI: DEV (switch to QA)"));
  EXPECT_TRUE(Shows("EnableAutoPlay"));
  Press("Debug UI: DEV (switch to QA)");
  EXPECT_FALSE(Shows("Social"));
}

TEST_F(DrawerStartDebugTest, TheSecondPageHoldsTheRestAndTheClansTabsOnlyWithTheClans) {
  OpenStart();
  Press("Cheats");
  Press("->");
  EXPECT_EQ(Drawer()->PageNumber(), 1);
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Main) << "turning the page closes the section";
  for (const char* tab : {"<-", "Sprites", "Crash", "Disk", "Braincloud", "Friends", "IronSource"})
    EXPECT_TRUE(Shows(tab)) << tab;
  EXPECT_EQ(Shows("Clans"), Features::BrainCloudClans());
  EXPECT_EQ(Shows("Clans Tournament"), Features::BrainCloudClans());
  Press("Disk");
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Disk);
  Press("<-");
  EXPECT_EQ(Drawer()->PageNumber(), 0);
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Main);
  EXPECT_TRUE(Shows("Time"));
}

// A fill file of one size brings the clear button of that size alone, which takes it away.
TEST_F(DrawerStartDebugTest, AFillFileBringsItsOwnClearButtonAlone) {
  OpenStart();
  Press("->");
  Press("Disk");
  for (const char* row : {"Fill 1 GB", "Fill 100 MB", "Fill 1 MB", "Fill 100 KB", "Fill 1 KB"})
    EXPECT_TRUE(Shows(row)) << row;
  EXPECT_TRUE(
      std::ranges::none_of(Gui::LastPassTexts(), [](const std::string& text) { return text.starts_with("Clear"); }));
  Press("Fill 1 KB");
  EXPECT_TRUE(Starter_Start::IsFillFileExist(1'024));
  std::vector<std::string> clears;
  for (const std::string& text : Gui::LastPassTexts()) {
    if (text.starts_with("Clear")) clears.push_back(text);
  }
  EXPECT_EQ(clears, std::vector<std::string>{"Clear 1 KB"});
  Press("Clear 1 KB");
  EXPECT_FALSE(Starter_Start::IsFillFileExist(1'024));
  EXPECT_FALSE(Shows("Clear 1 KB"));
}

// The lessons' button names what a press does, and does it.
TEST_F(DrawerStartDebugTest, TheLessonsButtonSwitchesThemTheOtherWay) {
  OpenStart();
  Press("Tutorials");
  const bool enabled = Controller_Settings::Instance()->IsTutorialsEnabled();
  Press(enabled ? "Disable" : "Enable");
  EXPECT_EQ(Controller_Settings::Instance()->IsTutorialsEnabled(), !enabled);
  EXPECT_TRUE(Shows(enabled ? "Enable" : "Disable"));
}

// The unlock cheats go once the last level won reaches them; the towns are those still to win, never the placeholder.
TEST_F(DrawerStartDebugTest, TheUnlockCheatsAndTownsAreThoseStillAhead) {
  OpenStart(R"({"CookSaveData":"<root><progress city=\"NewYork\" region=\"1\" level=\"3\" finish_city=\"NewYork\" )"
            R"(finish_region=\"1\" finish_level=\"2\" finish_sublevel=\"0\" unlocked_max_city=\"NewYork\" )"
            R"(unlocked_max_region=\"1\" unlocked_max_level=\"3\" started_max_city=\"NewYork\" )"
            R"(started_max_region=\"1\" started_max_level=\"3\"/></root>"})");
  Press("Cheats");
  EXPECT_FALSE(Shows("Unlock NewYork Level 13")) << "reached";
  EXPECT_TRUE(Shows("Unlock NewYork Level 31"));
  EXPECT_TRUE(Shows("Unlock NewYork Level 70"));
  const auto towns = [] {
    std::vector<std::string> listed;
    for (const MetaCityInfo& city : Controller_Defs::Instance()->Defs().Cities) {
      if (Shows(city.Name)) listed.push_back(city.Name);
    }
    return listed;
  };
  EXPECT_EQ(towns(), (std::vector<std::string>{"NewYork", "Prague", "Athens", "Casablanca", "London"}));
  // The completion switch names what it completes now.
  const bool untilRecommendation = Shows("Complete all tier");
  ASSERT_NE(untilRecommendation, Shows("Complete Until Recommendation"));
  Press(untilRecommendation ? "Complete all tier" : "Complete Until Recommendation");
  EXPECT_TRUE(Shows(untilRecommendation ? "Complete Until Recommendation" : "Complete all tier"));
  Press(untilRecommendation ? "Complete Until Recommendation" : "Complete all tier");

  // A town pressed opens with those before it won, and the section closes.
  Press("Prague");
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Main);
  Press("Cheats");
  EXPECT_EQ(towns(), (std::vector<std::string>{"Prague", "Athens", "Casablanca", "London"}));
}

// The bundles' section offers to switch to each kind but the one in use (the loader reads no kind as the device's),
// and says so while bundles are off; the catalogue check shows its wait, then its result, which a press clears.
TEST_F(DrawerStartDebugTest, TheBundlesSectionOffersTheOtherKindsAndChecksTheCatalogue) {
  OpenStart();
  IBundlesLoader& loader = Context_Cooking::Instance().BundleLoader();
  const BundlesType was = loader.GetBundlesType();
  Press("Bundles");
  const struct {
    BundlesType type;
    bool toLD, toHD;
  } cases[] = {{BundlesType::SD, true, true}, {BundlesType::LD, false, true}, {BundlesType::HD, true, false}};
  for (const auto& c : cases) {
    loader.SetBundlesType(c.type);
    RunFrames(2);
    SCOPED_TRACE(ToText(c.type));
    EXPECT_TRUE(Shows(Format("Current Type: {0}", ToText(c.type))));
    EXPECT_EQ(Shows("Switch To LD"), c.toLD);
    EXPECT_EQ(Shows("Switch To HD"), c.toHD);
  }
  loader.SetBundlesType(was);
  EXPECT_FALSE(Shows("Clean Cache")) << "the developers' alone";
  // Built while bundles may not be switched, the menu offers the switch for good; it names what a press makes it.
  ASSERT_FALSE(Controller_Settings::ChangeBundlesAvailable());
  Press("Toggle bundles [ON]");
  EXPECT_TRUE(Controller_Settings::ChangeBundlesAvailable());
  Press("Toggle bundles [OFF]");
  EXPECT_FALSE(Controller_Settings::ChangeBundlesAvailable());

  Press("Check");
  EXPECT_TRUE(Shows("Wait...") || Starter_Start::Instance()->Result_Check() != "Wait...");
  for (int frame = 0; frame < 600 && Starter_Start::Instance()->Result_Check() == "Wait..."; ++frame) RunFrames(1);
  const std::string result = Starter_Start::Instance()->Result_Check();
  EXPECT_TRUE(result.ends_with(")") && result.find(" (") != std::string::npos) << result;
  RunFrames(2);
  Press(result);
  EXPECT_TRUE(Starter_Start::Instance()->Result_Check().empty());
  EXPECT_TRUE(Shows("Check"));

  Configs::Current().EnableBundles = false;
  RunFrames(2);
  EXPECT_TRUE(Shows("Disabled"));
  EXPECT_FALSE(Shows("Check"));
  Configs::Current().EnableBundles = true;
}

// The developers' info lists the build, both saves of the data folder and the purchases; the social section shares
// and picks the share dialog's mode.
TEST_F(DrawerStartDebugTest, TheInfoAndSocialSectionsOfTheDevelopers) {
  OpenStart();
  Controller_Debug::Instance().SetFullDebug(true);
  RunFrames(2);
  Press("Info");
  const auto starting = [](std::string_view start) {
    return std::ranges::count_if(Gui::LastPassTexts(),
                                 [&](const std::string& text) { return text.starts_with(start); });
  };
  for (const char* line :
       {"Platform: ", "Identifier: ", "persistentDataPath: ", "-> Save (main): ", "-> Save (backup): "})
    EXPECT_EQ(starting(line), 1) << line;
  EXPECT_TRUE(Shows("-> Save (backup): NotFound"));
  EXPECT_TRUE(Shows("Defines:"));
  EXPECT_TRUE(Shows("Purchases:"));
  EXPECT_GT(starting("'"), 0) << "each purchase with its product";

  Press("Social");
  EXPECT_EQ(starting("SDK: "), 1);
  EXPECT_EQ(Shows("CallBacks:"), Features::Social_Reminders());
  for (const char* line : {"Shares:", "Share cafe", "Share food truck", "feed", "native", "web"})
    EXPECT_TRUE(Shows(line)) << line;
  Press("web");
  EXPECT_EQ(ShareKit::Current().ShareMode(), ShareDialogMode::web);
  EXPECT_TRUE(Shows("Cur share mode: web"));
  Press("feed");
  Controller_Debug::Instance().SetFullDebug(false);
}

// A game request to a friend closes the section and tells how it went in a notice.
TEST_F(DrawerStartDebugTest, AGameRequestTellsHowItWentInANotice) {
  OpenStart();
  Press("Cheats");
  Drawer()->SendGameRequest(nullptr);
  RunSeconds(1);
  EXPECT_EQ(Drawer()->EDebugGUIMode(), M::Main);
  const Ref<Controller_Window> top = Manager_Window::Instance().CurrentWindow();
  EXPECT_TRUE(top && top->GetObject().GetComponent<Window_Notice>());
}

// While the forced update stands, a broken save can still be reset from the menu.
TEST_F(DrawerStartDebugTest, TheForcedUpdateBringsTheBrokenSavesReset) {
  OpenStart();
  constexpr const char* Reset = "Reset broken save. Restart game and reset save after.";
  EXPECT_FALSE(Shows(Reset));
  Starter_Start::Instance()->OpenWindow_Force_Update("save from future version");
  RunSeconds(1);
  EXPECT_TRUE(Shows(Reset));
}

}  // namespace
