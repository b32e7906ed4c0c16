/*
 * Builds immediate-mode menus inside Gui::Pass callbacks, which run on the frames that follow, and
 * checks what they drew, logged or changed. The callbacks write to captured locals, so each test
 * reads its results after running frames or a script. Script coordinates are half the Gui's: a tap
 * at 400 lands at 800 in Gui units.
 */
#include "engine/gui/gui.h"

#include <imgui.h>

#include "base/exception.h"
#include "engine/ui/button.h"
#include "support/ui_test.h"

namespace {

using GuiTest = UiTest;

TEST_F(GuiTest, ControlsTakeTheirTapsAndLeaveTheRestToTheGame) {
  OpenCanvas(R"(<Object name="Game" stretch="both"><Image Color="#686"/><Button/></Object>)");
  std::string log;
  Get<Button>("Game")->OnClick.Add([&] { log += "game "; });
  Vector2 scroll;
  Rect window{100, 1200, 800, 500};
  bool flag = false;
  Gui::Pass().Add([&] {
    Gui::BeginHorizontal();
    for (const char* name : {"left ", "right "}) {
      // Both buttons carry the same label yet must answer separately, so each logs its own name.
      if (Gui::Button("Same", {.Height = 100})) log += name;
    }
    Gui::EndHorizontal();
    Gui::BeginArea({0, 400, 540, 400});
    scroll = Gui::BeginScrollView(scroll);
    for (int row = 0; row < 20; ++row) {
      // The logged number tells which row lay under the tap: 1 before the wheel turns, 19 after
      // it.
      if (Gui::Button("Row", {.Height = 96})) log += std::to_string(row) + " ";
    }
    Gui::EndScrollView();
    Gui::EndArea();
    window = Gui::BeginWindow(1, window, "Console");
    flag = Gui::Toggle(flag, "Flag");
    Gui::Label("A line that is long enough to be wrapped at the edge of the window it is in");
    Gui::EndWindow();
  });
  RunFrames(3);
  RunScript("tap 100,20\ntap 400,20\ntap 400,300\ntap 100,275\nwheel 100,275 -30");
  RunFrames(3);
  RunScript("tap 100,390");
  EXPECT_EQ(log, "left right game 1 19 ");
  RunScript("tap 58,632\ndrag 300,610 320,560");
  EXPECT_TRUE(flag);
  // The drag of 20, -50 script pixels moves the window by 40, -100.
  EXPECT_EQ(window, (Rect{140, 1100, 800, 500}));
}

TEST_F(GuiTest, AMenuThatThrowsIsLoggedAndTheNextPassWorks) {
  int passes = 0;
  Gui::Pass().Add([&] {
    Gui::BeginArea({0, 0, 100, 100});
    Gui::BeginHorizontal();
    // Throws with an area and a row still open, which must not upset the passes after it.
    if (passes++ == 0) throw Exception("broken");
    Gui::EndHorizontal();
    Gui::EndArea();
  });
  RunFrames(3);
  EXPECT_EQ(TakeErrors().size(), 1u);
  EXPECT_THROW(Gui::Button("Outside"), InvalidOperationException);
}

TEST_F(GuiTest, ATextOutsideTheBuiltInFontGetsItsGlyphsFromTheFallbackFont) {
  OpenCanvas(R"(<Object name="Game" stretch="both"/>)");
  ImWchar seen = 0;
  Gui::Pass().Add([&] {
    Gui::Label("切换成");
    // 0x5207 is the first character of the label.
    seen = ImGui::GetFont()->FindGlyphNoFallback(0x5207) ? 0x5207 : 0;
  });
  RunFrames(1);
  EXPECT_EQ(seen, 0) << "the first pass meets the text";
  RunFrames(1);
  EXPECT_EQ(seen, 0x5207) << "and the next has its glyphs";
}

}  // namespace
