#include <gtest/gtest.h>

#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/links/controller_deep_link.h"
#include "cooking/ui/debug/gui_deeplinking_debug.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "support/cooking_test.h"

namespace {

class DeeplinkingDebug : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    _pass = Gui::Pass().Add(&GUI_Deeplinking_Debug::DrawEntry);
  }
  void TearDown() override {
    Gui::Pass().Remove(_pass);
    Configs::Current().EnableDebugGUI = false;
  }

  /// GUI places count from the top left of the screen; a script taps window pixels.
  void TapGui(Vector2 place) {
    const Vector2 pixel = Display::ScreenToPixel({place.x, Screen::Size().y - place.y});
    RunScript(Format("tap {0},{1}\nwait 0.2", static_cast<int>(pixel.x), static_cast<int>(pixel.y)));
  }
  /// The entry's button, then the tool's third row: the force switch.
  void TapEntryThenForce() {
    RunFrames(2);  // a control catches the pointer from the pass after it is first declared
    TapGui(GUI_Deeplinking_Debug::EntryArea().Center());
    const Rect tool = GUI_Deeplinking_Debug::ToolArea();
    TapGui({tool.Center().x, tool.y + 230});
  }
  static bool Forced() { return Controller_Deep_Link::Instance()->ForceEnableDeeplinking(); }

 private:
  ListenerToken _pass = ListenerToken::None;
};

TEST_F(DeeplinkingDebug, OnlyTheTestersGateOpensTheToolWhoseButtonFlipsTheForceSwitch) {
  Configs::Current().EnableDebugGUI = false;
  TapEntryThenForce();
  EXPECT_FALSE(Forced()) << "without the gate there is nothing to tap";

  Configs::Current().EnableDebugGUI = true;
  TapEntryThenForce();
  EXPECT_TRUE(Forced());
}

TEST(DeeplinkingDebugText, TheGuiShowsTheStatusWithoutItsMarkup) {
  EXPECT_EQ(GUI_Deeplinking_Debug::Plain("Deeplinking status: <b>True</b>. Config <b>False</b>"),
            "Deeplinking status: True. Config False");
}

}  // namespace
