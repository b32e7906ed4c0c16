#include <gtest/gtest.h>
#include <imgui/imgui_internal.h>

#include "base/format.h"
#include "cooking/state/core/configs.h"
#include "cooking/state/links/controller_deep_link.h"
#include "cooking/state/social/controller_social.h"
#include "cooking/ui/debug/gui_deeplinking_debug.h"
#include "engine/gui/gui.h"
#include "engine/render/display.h"
#include "engine/render/screen.h"
#include "support/cooking_test.h"

namespace {

/// Where the test draws the tool, as the debug menu's panel would.
const Rect ToolArea{20, 384, 1040, 1152};

class DeeplinkingDebug : public CookingTest {
 protected:
  void SetUp() override {
    StartCooking();
    _pass = Gui::Pass().Add([this] {
      if (!_isOpen) return;
      Gui::BeginArea(ToolArea);
      GUI_Deeplinking_Debug::OnGUI([this] { _isOpen = false; });
      Gui::EndArea();
    });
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
  /// The tool's third row: the force switch.
  void TapForce() {
    RunFrames(2);  // a control catches the pointer from the pass after it is first declared
    TapToolRow(230);
  }
  static bool Forced() { return Controller_Deep_Link::Instance()->ForceEnableDeeplinking(); }
  /// Taps the open tool across the row whose centre lies `fromTop` below its top.
  void TapToolRow(float fromTop) { TapGui({ToolArea.Center().x, ToolArea.y + fromTop}); }
  /// How tall the tool's scrolled rows stand: the scroll view is the child of the tool's area.
  static float RowsHeight() {
    for (const ImGuiWindow* window : ImGui::GetCurrentContext()->Windows) {
      if (window->Active && window->ParentWindow && (window->ParentWindow->Flags & ImGuiWindowFlags_ChildWindow))
        return window->ContentSize.y;
    }
    return 0;
  }

 private:
  ListenerToken _pass = ListenerToken::None;
  bool _isOpen = true;
};

TEST_F(DeeplinkingDebug, ItsButtonFlipsTheForceSwitchAndGoBackClosesIt) {
  Configs::Current().EnableDebugGUI = true;
  TapForce();
  EXPECT_TRUE(Forced());
  TapToolRow(48);
  TapForce();
  EXPECT_TRUE(Forced()) << "once gone back, the tool is not there to tap";
}

TEST_F(DeeplinkingDebug, ItsTestCodeAsksThePromoServiceAndTheReceivedCodesFoldAway) {
  constexpr float TryRow = 416, ShowRow = 516, RowStep = 100;
  Configs::Current().EnableDebugGUI = true;
  Controller_Social::Instance()->TryLogin({});
  RunFrames(5);

  // The kitchen's config has deep linking on, so the test code goes out as an incoming one would.
  TapToolRow(TryRow);
  EXPECT_EQ(_http.Count("/promotions/"), 1);
  EXPECT_EQ(_http.Count("/promotions/CHEFSTART/users/Fake_"), 1);

  // Three codes to a row: four take two.
  Controller_Deep_Link::Instance()->State.ProcessedDeeplinkPromoCodes = {"A1", "B2", "C3", "D4"};
  RunFrames(2);
  const float folded = RowsHeight();
  TapToolRow(ShowRow);
  EXPECT_FLOAT_EQ(RowsHeight(), folded + 2 * RowStep);
  TapToolRow(ShowRow);
  EXPECT_FLOAT_EQ(RowsHeight(), folded);
}

TEST(DeeplinkingDebugText, TheGuiShowsTheStatusWithoutItsMarkup) {
  EXPECT_EQ(GUI_Deeplinking_Debug::Plain("Deeplinking status: <b>True</b>. Config <b>False</b>"),
            "Deeplinking status: True. Config False");
}

}  // namespace
